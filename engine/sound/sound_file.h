#pragma once

#include "engine/core/short_key.h"
#include "engine/sound/sound_format.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Tov {

// A loaded sound file, shared by every sound that plays it. The kind comes from the
// extension, the text after the last '.' of the path: "wav" and "wave" are read whole into
// memory, "ogg" is streamed by each voice from the file; case is ignored, any other
// extension (or none) is no sound file. The key is the first seven characters of the file
// name without directory and extension.
class SoundFile {
public:
    enum class Kind { None, Wave, Ogg };

    static Kind KindOf(const std::string& path);
    // Null for an unknown extension or a file that does not load, either logged with the
    // path (an empty path is not).
    static std::unique_ptr<SoundFile> Create(const std::string& path);

    virtual ~SoundFile() = default;

    virtual const std::uint8_t* GetData() const { return nullptr; }
    virtual std::size_t GetSize() const { return 0; }
    virtual const SoundFormat* GetFormat() const { return nullptr; }
    // The sample data as interleaved 16-bit samples, converted once at load; null for a stream.
    virtual const std::int16_t* GetSamples16() const { return nullptr; }
    virtual bool IsStream() const { return false; }

    bool Open(const std::string& path);
    const std::string& GetPath() const { return path_; }
    const ShortKey& GetKey() const { return key_; }

protected:
    virtual bool Load() = 0;

private:
    std::string path_;
    ShortKey key_;
};

}  // namespace Tov
