/*
 * Opens a sound file with the decoder chosen by its path's extension, ignoring case. Create makes
 * the Wave or Ogg kind and calls Open, which records the path and a key made from the base name
 * before the kind's Load reads the data.
 */
#include "engine/sound_file.h"

#include "engine/sound_file_ogg.h"
#include "engine/sound_file_wave.h"
#include "engine/text_buffer.h"

#include <algorithm>
#include <cctype>

namespace Tov {
namespace {

std::string Lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

SoundFile::Kind SoundFile::KindOf(const std::string& path)
{
    // Only the last dot counts, so "a.b.ogg" gives "ogg"; a path with no dot has no kind.
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return Kind::None;
    // Lowering lets "Sound.WAV" match "wav".
    std::string extension = Lowered(path.substr(dot + 1));
    if (extension == "wav" || extension == "wave")
        return Kind::Wave;
    if (extension == "ogg")
        return Kind::Ogg;
    return Kind::None;
}

std::unique_ptr<SoundFile> SoundFile::Create(const std::string& path)
{
    std::unique_ptr<SoundFile> file;
    switch (KindOf(path)) {
    case Kind::Wave:
        file = std::make_unique<SoundFileWave>();
        break;
    case Kind::Ogg:
        file = std::make_unique<SoundFileOgg>();
        break;
    case Kind::None:
        return nullptr;
    }
    // A file that fails to open gives null, the same as an unknown kind.
    if (!file->Open(path))
        return nullptr;
    return file;
}

bool SoundFile::Open(const std::string& path)
{
    path_ = path;
    TextBuffer base_name;
    key_ = ShortKey(BaseName(base_name, path.c_str()));
    return Load();
}

}  // namespace Tov
