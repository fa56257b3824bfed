/*
 * Gives the fuzz targets one folder per process, named from the process id under the system
 * temporary directory, made on first use and removed with everything in it when static objects are
 * destroyed at exit. Building that folder also points the log at /dev/null, so the first call to
 * either reader silences logging. WriteInput puts each input in that folder, ReadXmlInput parses
 * the bytes in memory, and Check aborts on a broken invariant.
 */
#include "tests/fuzz/fuzz_input.h"

#include "engine/core/log.h"
#include "engine/core/xml_element.h"
#include "engine/core/xml_reader.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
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
        // The error_code overload keeps a failed removal at exit from throwing out of a
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

InputFolder& Folder()
{
    static InputFolder folder;
    return folder;
}

}  // namespace

std::string WriteInput(const std::uint8_t* data, std::size_t size, const std::string& name)
{
    std::filesystem::path path = Folder().Path() / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path.string();
}

bool ReadXmlInput(const std::uint8_t* data, std::size_t size, XmlElement& document)
{
    // Called only for the folder's construction, which sends the log to /dev/null before the
    // reader runs, even though nothing is written to disk here.
    Folder();
    XmlReader reader(document);
    return reader.Feed(std::string_view(reinterpret_cast<const char*>(data), size));
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace fuzz
