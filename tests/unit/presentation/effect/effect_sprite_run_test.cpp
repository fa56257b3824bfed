/*
 * Checks that queuing an effect's sprites to the draw list in runs still sends the device exactly
 * the draws it would get from one queued item per particle. Each frame queues a priority-2 sprite
 * before the effects and an additive sprite after them, flushes the list, then replays a reference
 * list built from the particles' own sprites and trails, stable-sorted by priority. The two draw
 * sequences are compared call by call: texture, source, destination, primitive and the raw vertex
 * bytes. New instances are added every five frames so several effects overlap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/graphics/rect_sprite.h"
#include "presentation/effect/effect_draw_obj_line.h"
#include "presentation/effect/effect_draw_obj_sprite.h"
#include "tests/support/recording_draw_device.h"
#include "tests/unit/presentation/effect/effect_fixture.h"

namespace {

using EffectSpriteRuns = EffectFixture;
using platform::RecordingDrawDevice;

// Sprites of two priorities, two blend modes and two textures, and a trail between them,
// emitted in an order that mixes them all.
constexpr const char* kMixedEffect =
    "<Tex><T Path=\"Data/Texture/Particle.png\" /><S Path=\"Data/Texture/Smoke.png\" /></Tex>"
    "<Piece><Rect Name=\"Dot\" Tex=\"Particl\" Rect=\"0,0,32,32\" /><Rect Name=\"Puff\" Tex=\"Smoke\" Rect=\"0,0,16,16\" />"
    "</Piece><Particle>"
    "<Sprite Name=\"Low\" Piece=\"Dot\" End=\"9\" Center=\"16,16\" />"
    "<Sprite Name=\"High\" Piece=\"Dot\" End=\"7\" Phase=\"5\" Blend=\"ADD\" />"
    "<Line Name=\"Trail\" Piece=\"Dot\" Num=\"3\" End=\"8\" />"
    "<Sprite Name=\"Smoke\" Piece=\"Puff\" End=\"6\" />"
    "<Sprite Name=\"Glow\" Piece=\"Dot\" End=\"5\" Blend=\"ADD\" />"
    "</Particle><Appear>"
    "<A Particle=\"Low\" Num=\"2\" Frame=\"0,12\" Interval=\"2\"><Velocity Dir=\"0,180\" Speed=\"2,1\" /></A>"
    "<B Particle=\"High\" Frame=\"0,12\" Interval=\"3\"><Velocity Dir=\"0,180\" Speed=\"1\" /></B>"
    "<C Particle=\"Smoke\" Num=\"2\" Frame=\"0,12\"><Velocity Dir=\"0,180\" Speed=\"1,1\" /></C>"
    "<D Particle=\"Trail\" Frame=\"1,12\" Interval=\"4\"><Velocity Dir=\"0,180\" Speed=\"3\" /></D>"
    "<E Particle=\"Low\" Frame=\"0,12\"><Velocity Dir=\"0,90\" Speed=\"1\" /></E>"
    "<F Particle=\"Glow\" Num=\"3\" Frame=\"0,12\" Interval=\"2\"><Velocity Dir=\"0,180\" Speed=\"2\" /></F>"
    "</Appear>";

// What each particle's own sprite or trail would queue, in the order the manager draws them.
std::vector<Tov::DrawItem*> OneItemPerParticle(const EffectManager& effects)
{
    // Walks instances and particles in the manager's order; a trail counts only while its sprite
    // is queued, and a sprite only when it exists.
    std::vector<Tov::DrawItem*> items;
    for (const EffectInstance* instance : effects.GetInstances()) {
        for (int i = 0; i < instance->GetParticleCount(); ++i) {
            EffectDrawObj* draw = instance->GetParticle(i)->GetDrawObj();
            if (auto* sprite = dynamic_cast<EffectDrawObjSprite*>(draw); sprite && sprite->GetSprite())
                items.push_back(const_cast<Tov::RectSprite*>(sprite->GetSprite()));
            else if (auto* line = dynamic_cast<EffectDrawObjLine*>(draw); line && line->GetSprite() && line->GetSprite()->IsQueued())
                items.push_back(const_cast<Tov::LineSprite*>(line->GetSprite()));
        }
    }
    return items;
}

std::vector<RecordingDrawDevice::Record> DrawsSince(const RecordingDrawDevice& device, std::size_t first)
{
    // Keeps only the Draw calls recorded from index first onward, so earlier records do not mix
    // in.
    std::vector<RecordingDrawDevice::Record> draws;
    for (std::size_t i = first; i < device.records.size(); ++i)
        if (device.records[i].call == RecordingDrawDevice::Call::Draw)
            draws.push_back(device.records[i]);
    return draws;
}

bool SameBits(const std::vector<platform::DrawVertex>& a, const std::vector<platform::DrawVertex>& b)
{
    // Compares the vertex arrays byte for byte, so even values that compare equal as floats but
    // differ in bits fail.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(platform::DrawVertex)) == 0;
}

// An effect's sprites go to the draw list in runs, one entry per run of one priority and
// blend mode; the device must still be sent, bit for bit and in the same order, what one
// entry per sprite sent, sorted with the other items of the frame.
TEST_F(EffectSpriteRuns, DrawExactlyWhatOneEntryPerSpriteDrew)
{
    const EffectFile* file = Load("Mixed", kMixedEffect);
    ASSERT_NE(file, nullptr);
    std::vector<TrackingPtr<EffectInstance>> held;
    Tov::RectSprite before;
    Tov::RectSprite after;
    // Sprites outside the effects: a higher priority before them and an additive blend after them,
    // which test the sorting and the run breaks.
    before.SetPriority(2);
    after.SetBlendMode(BLEND_ADD);
    RecordingDrawDevice& device = *fake.device;
    for (int frame = 0; frame < 14; ++frame) {
        // A new instance at frames 0, 5 and 10, each further to the right.
        if (frame % 5 == 0)
            held.emplace_back(effects.Create(file, At(100.0f + 40.0f * frame, 200.0f)));
        effects.Update();
        before.QueueRect(Rect{1, 2, 30, 40});
        effects.Draw();
        after.QueueRect(Rect{5, 6, 70, 80});
        std::vector<Tov::DrawItem*> reference = {&before};
        const std::vector<Tov::DrawItem*> particles = OneItemPerParticle(effects);
        reference.insert(reference.end(), particles.begin(), particles.end());
        reference.push_back(&after);
        // stable_sort keeps queue order among equal priorities, which is the order the reference
        // expects the list to keep.
        std::stable_sort(reference.begin(), reference.end(),
                         [](const Tov::DrawItem* a, const Tov::DrawItem* b) { return a->GetPriority() < b->GetPriority(); });

        DrawList& list = *DrawList::Current();
        ASSERT_FALSE(particles.empty()) << "frame " << frame;
        // With more than four particles, batching must leave fewer list entries than one per item.
        if (particles.size() > 4)
            EXPECT_LT(list.Size(), reference.size()) << "frame " << frame << ": the sprites were queued in runs";
        const std::size_t drawn_from = device.records.size();
        // The list's draws are recorded first; the reference then replays the same items with
        // DrawQueued, so they must still hold their queued data after the flush.
        list.Flush(fake.Device());
        const auto drawn = DrawsSince(device, drawn_from);
        const std::size_t expected_from = device.records.size();
        for (Tov::DrawItem* item : reference)
            item->DrawQueued(fake.Device());
        const auto expected = DrawsSince(device, expected_from);

        ASSERT_EQ(drawn.size(), expected.size()) << "frame " << frame;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].texture, expected[i].texture) << "frame " << frame << ", draw " << i;
            EXPECT_EQ(drawn[i].source, expected[i].source) << "frame " << frame << ", draw " << i;
            EXPECT_EQ(drawn[i].destination, expected[i].destination) << "frame " << frame << ", draw " << i;
            EXPECT_EQ(drawn[i].primitive, expected[i].primitive) << "frame " << frame << ", draw " << i;
            EXPECT_TRUE(SameBits(drawn[i].vertices, expected[i].vertices)) << "frame " << frame << ", draw " << i;
        }
        // Cleared each frame so the next frame's record indices start from zero.
        device.records.clear();
    }
}

}  // namespace
