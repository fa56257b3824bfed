/*
 * Keeps every call as a Record in order, stamped with the blend factors and bound texture current
 * at that moment, and answers from fields the test sets: queued results for Present and
 * IsReadyForReset, and fixed results for the format, frame and screen queries. Textures live in
 * textures and are named by their position counted from 1, so 0 stands for no texture or a refused
 * creation.
 */
#include "tests/support/recording_draw_device.h"

#include <algorithm>
#include <cstring>

namespace platform {

std::vector<RecordingDrawDevice::Record> RecordingDrawDevice::Draws() const
{
    std::vector<Record> draws;
    std::copy_if(records.begin(), records.end(), std::back_inserter(draws),
                 [](const Record& record) { return record.call == Call::Draw; });
    return draws;
}

int RecordingDrawDevice::Count(Call call) const
{
    return static_cast<int>(std::count_if(records.begin(), records.end(),
                                          [call](const Record& record) { return record.call == call; }));
}

// Copies source_, destination_ and bound_ into the record, so a later SetBlend or BindTexture
// leaves earlier records as they were.
RecordingDrawDevice::Record& RecordingDrawDevice::Add(Call call)
{
    Record& record = records.emplace_back();
    record.call = call;
    record.source = source_;
    record.destination = destination_;
    record.texture = bound_;
    return record;
}

bool RecordingDrawDevice::QueryWindowedFormat(ScreenFormat& format)
{
    format = windowed_format;
    return formats_known;
}

bool RecordingDrawDevice::QueryFullScreenFormat(ScreenFormat& format)
{
    format = full_screen_format;
    return formats_known;
}

bool RecordingDrawDevice::BeginFrame(std::uint32_t clear_argb)
{
    Add(Call::BeginFrame).clear_argb = clear_argb;
    return begin_frame_result;
}

PresentResult RecordingDrawDevice::Present()
{
    Add(Call::Present);
    // An empty queue means every further Present succeeds.
    if (present_results.empty())
        return PresentResult::Presented;
    PresentResult result = present_results.front();
    present_results.pop_front();
    return result;
}

bool RecordingDrawDevice::IsReadyForReset()
{
    Add(Call::IsReadyForReset);
    if (ready_for_reset.empty())
        return false;
    bool ready = ready_for_reset.front();
    ready_for_reset.pop_front();
    return ready;
}

void RecordingDrawDevice::Reset()
{
    // State returns to One/Zero and no texture before Add, so the Reset record shows the state
    // after the reset.
    source_ = BlendFactor::One;
    destination_ = BlendFactor::Zero;
    bound_ = 0;
    Add(Call::Reset);
}

void RecordingDrawDevice::SetBlend(BlendFactor source, BlendFactor destination)
{
    source_ = source;
    destination_ = destination;
    Add(Call::SetBlend);
}

TextureId RecordingDrawDevice::CreateTexture(int width, int height, const std::uint32_t* argb)
{
    Record& record = Add(Call::CreateTexture);
    // The call is recorded even when refused; that record then keeps the bound texture rather than
    // 0.
    if (width <= 0 || height <= 0 || !argb || refuse_textures)
        return 0;
    textures.push_back({width, height, std::vector<std::uint32_t>(argb, argb + width * height)});
    // The id is the new size: the first texture made is 1, the second 2.
    record.texture = static_cast<TextureId>(textures.size());
    return record.texture;
}

void RecordingDrawDevice::DestroyTexture(TextureId texture)
{
    // Destroying the bound texture unbinds it, so later draws record texture 0.
    if (texture == bound_)
        bound_ = 0;
    Add(Call::DestroyTexture).texture = texture;
}

void RecordingDrawDevice::BindTexture(TextureId texture)
{
    bound_ = texture;
    Add(Call::BindTexture);
}

void RecordingDrawDevice::Draw(Primitive primitive, const void* vertices, int count)
{
    Record& record = Add(Call::Draw);
    record.primitive = primitive;
    record.vertices.resize(static_cast<std::size_t>(std::max(count, 0)));
    if (vertices && count > 0)
        std::memcpy(record.vertices.data(), vertices, record.vertices.size() * sizeof(DrawVertex));
}

bool RecordingDrawDevice::ReadScreen(ScreenImage& image)
{
    Add(Call::ReadScreen);
    image = screen;
    return read_screen_result;
}

}  // namespace platform
