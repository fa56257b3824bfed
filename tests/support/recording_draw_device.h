#pragma once

#include "platform/draw_device.h"

#include <deque>
#include <string>
#include <vector>

namespace platform {

// The draw device of the tests: it draws nothing, records every call in order with the
// state it was made in, and answers with scripted results.
class RecordingDrawDevice : public DrawDevice {
public:
    enum class Call { BeginFrame, Present, IsReadyForReset, Reset, SetBlend, CreateTexture, DestroyTexture,
                      BindTexture, Draw, ReadScreen };

    struct Record {
        Call call;
        BlendFactor source = BlendFactor::One;  // SetBlend, and the factors in force at Draw
        BlendFactor destination = BlendFactor::Zero;
        TextureId texture = 0;                  // the texture named, or bound at Draw
        Primitive primitive = Primitive::TriangleStrip;
        std::vector<DrawVertex> vertices;       // Draw
        std::uint32_t clear_argb = 0;           // BeginFrame
    };

    // Scripted answers.
    ScreenFormat windowed_format{60, 1, 2, 3};
    ScreenFormat full_screen_format{60, 1, 2, 3};
    bool formats_known = true;
    bool vsync = true;
    std::string renderer = "Recording renderer";
    bool begin_frame_result = true;
    std::deque<PresentResult> present_results;  // then Presented
    std::deque<bool> ready_for_reset;           // then false
    ScreenImage screen;
    bool read_screen_result = true;
    int max_texture_size = 16384;

    std::vector<Record> records;

    std::vector<Record> Draws() const;
    int Count(Call call) const;

    bool QueryWindowedFormat(ScreenFormat& format) override;
    bool QueryFullScreenFormat(ScreenFormat& format) override;
    bool IsVsyncActive() override { return vsync; }
    std::string RendererName() override { return renderer; }
    bool BeginFrame(std::uint32_t clear_argb) override;
    PresentResult Present() override;
    bool IsReadyForReset() override;
    void Reset() override;
    void SetBlend(BlendFactor source, BlendFactor destination) override;
    int MaxTextureSize() override { return max_texture_size; }
    TextureId CreateTexture(int width, int height, const std::uint32_t* argb) override;
    void DestroyTexture(TextureId texture) override;
    void BindTexture(TextureId texture) override;
    void Draw(Primitive primitive, const void* vertices, int count) override;
    bool ReadScreen(ScreenImage& image) override;

    // Size and pixels of each texture made so far, by id - 1.
    struct TextureRecord {
        int width;
        int height;
        std::vector<std::uint32_t> argb;
    };
    std::vector<TextureRecord> textures;
    bool refuse_textures = false;  // CreateTexture then makes none, as a device out of memory

private:
    Record& Add(Call call);

    BlendFactor source_ = BlendFactor::One;
    BlendFactor destination_ = BlendFactor::Zero;
    TextureId bound_ = 0;
};

}  // namespace platform
