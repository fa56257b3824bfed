#pragma once

#include "tests/support/temporary_folder.h"

#include <filesystem>
#include <string>

// A temporary folder that is also the working directory while the test runs, for code that
// names its files relative to it.
class ScratchDirectory {
public:
    ScratchDirectory() : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder_.Path());
    }

    ~ScratchDirectory() { std::filesystem::current_path(previous_); }

    const std::filesystem::path& Path() const { return folder_.Path(); }

    static std::string Read(const std::filesystem::path& path) { return ReadFile(path); }

private:
    std::filesystem::path previous_;
    TemporaryFolder folder_;
};
