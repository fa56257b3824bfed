#pragma once

#include <cstdio>

// Closes the file stream it holds when it goes out of scope.
class ScopedFile {
public:
    explicit ScopedFile(std::FILE* file) : file_(file) {}
    ~ScopedFile()
    {
        if (file_ != nullptr)
            std::fclose(file_);
    }
    ScopedFile(const ScopedFile&) = delete;
    ScopedFile& operator=(const ScopedFile&) = delete;

    std::FILE* Get() const { return file_; }
    explicit operator bool() const { return file_ != nullptr; }
    // Closes now; false when the close reported an error (data not written).
    bool Close()
    {
        std::FILE* file = file_;
        file_ = nullptr;
        return file == nullptr || std::fclose(file) == 0;
    }

private:
    std::FILE* file_;
};
