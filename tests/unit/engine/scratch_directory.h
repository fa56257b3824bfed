/*
 * Makes a fresh temporary directory and switches the working directory into it for the object's
 * lifetime. On destruction it switches back and deletes the directory with everything inside. Read
 * returns a whole file as a string, byte for byte.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A temporary directory that is also the working directory while the test runs, for code
// that names its files relative to it.
class ScratchDirectory {
public:
    ScratchDirectory() : previous_(std::filesystem::current_path())
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillomant-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the buffer in place, which is why MakeUnique takes the
        // pattern by value and returns the changed copy.
        path_ = MakeUnique(pattern);
        std::filesystem::current_path(path_);
    }

    ~ScratchDirectory()
    {
        // The old working directory is restored before removal, and any error from remove_all is
        // dropped so the destructor does not throw.
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& Path() const { return path_; }

    static std::string Read(const std::filesystem::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream contents;
        contents << file.rdbuf();
        return contents.str();
    }

private:
    static std::filesystem::path MakeUnique(std::string pattern)
    {
        return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
    }

    std::filesystem::path previous_;
    std::filesystem::path path_;
};
