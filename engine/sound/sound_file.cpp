/*
 * Picks the SoundFile subclass from the path's extension. Open records the path and key and lets
 * the subclass Load the data; Create returns the file only if that load succeeds.
 */
#include "engine/sound/sound_file.h"

#include "engine/core/log.h"
#include "engine/sound/sound_file_ogg.h"
#include "engine/sound/sound_file_wave.h"
#include "engine/core/text_buffer.h"
#include "engine/core/text_parse.h"


namespace Tov {
SoundFile::Kind SoundFile::KindOf(const std::string& path)
{
    // The last dot anywhere counts, so a path such as "a.b/c" gives the extension "b/c", which
    // matches nothing.
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return Kind::None;
    std::string_view extension = std::string_view(path).substr(dot + 1);
    if (EqualsIgnoreCase(extension, "wav") || EqualsIgnoreCase(extension, "wave"))
        return Kind::Wave;
    if (EqualsIgnoreCase(extension, "ogg"))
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
        if (!path.empty())
            Log::Write("×サウンドファイル読み込み失敗 [%s]: not a .wav, .wave or .ogg file", path.c_str());
        return nullptr;
    }
    if (!file->Open(path))
        return nullptr;
    return file;
}

bool SoundFile::Open(const std::string& path)
{
    path_ = path;
    TextBuffer base_name;
    // The key is made before Load, so a file that fails to load still has its path and key set.
    key_ = ShortKey(BaseName(base_name, path.c_str()));
    return Load();
}

}  // namespace Tov
