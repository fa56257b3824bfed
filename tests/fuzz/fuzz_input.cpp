#include "tests/fuzz/fuzz_input.h"

#include "engine/core/log.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fuzz {
namespace {

class InputFolder {
public:
    InputFolder()
        : path_(std::filesystem::temp_directory_path() / ("quill_fuzz_" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(path_);
        Log::Open("/dev/null");
    }

    ~InputFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace

std::string WriteInput(const std::uint8_t* data, std::size_t size, const std::string& name)
{
    static InputFolder folder;
    std::filesystem::path path = folder.Path() / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path.string();
}

}  // namespace fuzz
