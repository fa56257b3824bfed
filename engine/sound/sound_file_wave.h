#pragma once

#include "engine/sound/sound_file.h"

#include <vector>

namespace Tov {

// A WAV file read whole into memory (the layout and what is refused: engine/wave_reader.h).
class SoundFileWave final : public SoundFile {
public:
    const std::uint8_t* GetData() const override { return data_.data(); }
    std::size_t GetSize() const override { return data_.size(); }
    const SoundFormat* GetFormat() const override { return &format_; }
    const std::int16_t* GetSamples16() const override { return samples16_.data(); }

protected:
    bool Load() override;

private:
    SoundFormat format_;
    std::vector<std::uint8_t> data_;
    std::vector<std::int16_t> samples16_;
};

}  // namespace Tov
