/*
 * Checks Tov::SpriteRuns, which gathers rect sprites into runs so the draw list holds fewer
 * entries. Each case draws the same steps twice in fresh Scenes: once with every sprite queued by
 * itself, and once through the runs. Every device call, vertex bits included, must match, while
 * the draw list's entry count must shrink to the expected number. Scene owns a FakeGraphics, its
 * textures, the sprites of one frame and one SpriteRuns. Queue adds the steps, and Flush records
 * the list size, ends the frame and collects the device calls.
 */
#include "engine/graphics/draw_list.h"
#include "engine/graphics/piece.h"
#include "engine/graphics/sprite_runs.h"
#include "engine/graphics/rect_sprite.h"
#include "engine/graphics/texture.h"
#include "tests/support/graphics_test_support.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using Record = platform::RecordingDrawDevice::Record;

enum Picture { kTexels, kOddSize, kNoPicture, kNoTexture };

// A sprite queued through the runs, or an item queued by itself in between.
struct Step {
    // True sends the sprite through SpriteRuns. False queues it directly as its own draw-list
    // entry.
    bool through_runs;
    int priority;
    BLEND_MODE blend = BLEND_ADD;
    Picture picture = kTexels;
};

Step InRun(int priority, BLEND_MODE blend = BLEND_ADD, Picture picture = kTexels)
{
    return {true, priority, blend, picture};
}

Step Other(int priority)
{
    // Items queued by themselves use alpha blending and the odd-size texture, so they differ from
    // the default run sprites in both blend mode and texture.
    return {false, priority, BLEND_ALPHA, kOddSize};
}

// What a frame asked the device (its draws also alone), and how many entries its draw list held.
struct Frame {
    std::vector<std::string> calls;
    std::vector<std::string> draws;
    std::size_t entries = 0;
};

// Every field of a record, the vertices' bits included, as one line.
std::string Describe(const Record& record)
{
    // Float fields are written as their bit patterns, so two frames compare equal only if every
    // vertex is identical to the bit, not merely close.
    std::string line = std::to_string(static_cast<int>(record.call)) + " " +
                       std::to_string(static_cast<int>(record.source)) + "/" +
                       std::to_string(static_cast<int>(record.destination)) + " tex " +
                       std::to_string(record.texture);
    for (const platform::DrawVertex& vertex : record.vertices) {
        for (float value : {vertex.x, vertex.y, vertex.u, vertex.v})
            line += " " + std::to_string(std::bit_cast<std::uint32_t>(value));
        line += " " + std::to_string(vertex.argb);
    }
    return line;
}

// Steps drawn, each sprite at a place and colour of its own; with alone, the sprites too are
// queued by themselves, as each particle once queued its own.
class Scene {
public:
    // Both textures load into fake_'s device. fake_ is declared first, so it is constructed before
    // these loads and destroyed after the textures.
    Scene()
    {
        texels_.Load(fake_.Device(), GraphicsFixture("unique_texels.png"));
        odd_size_.Load(fake_.Device(), GraphicsFixture("odd_size.png"));
    }

    Frame Draw(const std::vector<Step>& steps, bool alone)
    {
        Queue(steps, alone);
        return Flush();
    }

    void Queue(const std::vector<Step>& steps, bool alone)
    {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const Step& step = steps[i];
            // Sprites are held by unique_ptr so each one stays at a fixed address while queued,
            // even as the vector grows. They live until Flush has drawn the frame.
            auto& sprite = *sprites_.emplace_back(std::make_unique<Tov::RectSprite>());
            sprite.SetPiece(&piece_, TextureOf(step.picture));
            sprite.SetPriority(step.priority);
            sprite.SetBlendMode(step.blend);
            // Green carries the step index and the place grows with i, so every sprite's vertices
            // differ and any reordering would show in the calls.
            sprite.SetColor(Color(255, static_cast<std::uint8_t>(i), 128, 200));
            const Matrix place = Matrix::FromPosAngle(Vec2(10.3f * i, 7.6f * i), 0.1f * i);
            // Through the runs, the sprite is placed without queuing itself and handed to runs_.
            // Otherwise QueueTransformed puts it in the list alone.
            if (step.through_runs && !alone) {
                sprite.PlaceTransformed(place);
                runs_.Queue(sprite);
            } else {
                sprite.QueueTransformed(place);
            }
        }
    }

    Frame Flush()
    {
        Frame frame;
        // The size is read before EndFrame, which draws and empties the list.
        frame.entries = fake_.graphics->GetDrawList()->Size();
        fake_.device->records.clear();
        fake_.graphics->EndFrame();
        for (const Record& record : fake_.device->records) {
            frame.calls.push_back(Describe(record));
            if (record.call == platform::RecordingDrawDevice::Call::Draw)
                frame.draws.push_back(frame.calls.back());
        }
        // Sprites are released only after the frame has been drawn from them.
        sprites_.clear();
        return frame;
    }

    // Emptied undrawn, as a frame queued only to be measured is.
    void ClearList() { fake_.graphics->GetDrawList()->Clear(); }

    Tov::SpriteRuns& Runs() { return runs_; }

private:
    const Texture* TextureOf(Picture picture) const
    {
        // kNoTexture falls out of the switch to nullptr: the sprite is drawn with its colour
        // alone.
        switch (picture) {
        case kTexels:
            return &texels_;
        case kOddSize:
            return &odd_size_;
        case kNoPicture:
            return &never_loaded_;
        case kNoTexture:
            break;
        }
        return nullptr;
    }

    // Destroyed last of all members, after every texture and sprite that refers to its device.
    FakeGraphics fake_;
    std::vector<std::unique_ptr<Tov::RectSprite>> sprites_;
    Texture texels_;
    Texture odd_size_;
    Texture never_loaded_;
    Tov::RectPiece piece_{"tex", Rect(0, 0, 12, 9)};
    Tov::SpriteRuns runs_;
};

TEST(SpriteRuns, DrawEverySpriteAsItWouldHaveDrawnItselfInFewerEntries)
{
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::size_t entries;
    };
    // Expected counts: run sprites of one priority share one entry. An item of the same priority
    // in between splits that priority's run, while items of other priorities do not. For example,
    // 1, 2, Other(1), 2, 1 gives run 1, item, run 1 again and run 2, so 4 entries. The last case
    // has four items, two priority-3 runs split by Other(3), and one priority -1 run, for 7.
    const Case cases[] = {
        {"one priority", {InRun(0), InRun(0), InRun(0), InRun(0)}, 1},
        {"two priorities in turn", {InRun(1), InRun(2), InRun(1), InRun(2), InRun(1)}, 2},
        {"an item of the same priority in between", {InRun(1), Other(1), InRun(1), InRun(1)}, 3},
        {"an item of another priority in between", {InRun(1), Other(2), InRun(1), Other(0), InRun(1)}, 3},
        {"an item of the same priority after the other run", {InRun(1), InRun(2), Other(1), InRun(2), InRun(1)}, 4},
        {"blend modes and textures changing within a run",
         {InRun(0, BLEND_ADD), InRun(0, BLEND_ALPHA), InRun(0, BLEND_ALPHA, kOddSize), InRun(0, BLEND_ADD, kNoPicture),
          InRun(0, BLEND_SUB, kNoTexture), InRun(0, BLEND_ADD)},
         1},
        {"sorted before and after other items",
         {Other(5), InRun(3, BLEND_ALPHA), Other(-1), InRun(3, BLEND_MUL), Other(3), InRun(-1), InRun(3), Other(4)}, 7},
    };
    for (const Case& c : cases) {
        Scene alone;
        const Frame expected = alone.Draw(c.steps, true);
        Scene runs;
        const Frame drawn = runs.Draw(c.steps, false);
        // Calls must match exactly, so runs may change only how many entries the list holds, never
        // what reaches the device or in what order.
        EXPECT_EQ(drawn.calls, expected.calls) << c.what;
        EXPECT_EQ(drawn.entries, c.entries) << c.what;
    }
}

TEST(SpriteRuns, EachFrameStartsItsRunsAfresh)
{
    Scene fresh;
    const Frame expected = fresh.Draw({InRun(1), InRun(1)}, true);
    Scene drawn;
    drawn.Draw({InRun(0), InRun(1), InRun(0)}, false);
    // The runs left by a drawn frame must not carry over. Only the draw records are compared
    // against a Scene that never drew before.
    EXPECT_EQ(drawn.Draw({InRun(1), InRun(1)}, false).draws, expected.draws) << "after a flush";
    Scene cleared;
    cleared.Queue({InRun(1), InRun(0), InRun(1)}, false);
    cleared.ClearList();
    // Emptying the list undrawn must also reset the runs. Otherwise new sprites would join runs
    // whose entries are no longer in the list.
    EXPECT_EQ(cleared.Draw({InRun(1), InRun(1)}, false).draws, expected.draws) << "after the list was emptied";
}

TEST(SpriteRuns, ClearTakesTheQueuedRunsOutOfTheList)
{
    Scene scene;
    Tov::RectPiece piece("tex", Rect(0, 0, 4, 4));
    Tov::RectSprite sprite;
    sprite.SetPiece(&piece, nullptr);
    sprite.PlaceTransformed(Matrix::kIdentity);
    scene.Runs().Queue(sprite);
    sprite.SetPriority(3);
    scene.Runs().Queue(sprite);
    // Queuing one sprite at priority 0 and again at priority 3 opens two runs.
    ASSERT_EQ(scene.Runs().QueuedRunCount(), 2u);
    scene.Runs().Clear();
    EXPECT_EQ(scene.Runs().QueuedRunCount(), 0u);
    const Frame frame = scene.Flush();
    EXPECT_EQ(frame.entries, 0u);
    // Each description starts with the call number and a space, so no call may be a Draw once the
    // runs are cleared.
    for (const std::string& call : frame.calls)
        EXPECT_NE(call.substr(0, 2), std::to_string(static_cast<int>(platform::RecordingDrawDevice::Call::Draw)) + " ");
}

}  // namespace
