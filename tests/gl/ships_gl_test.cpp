// Draws every ship's sprite frame over its area's ground on the real GL device and reads the
// picture back: a dark outline round each ship, a bright core at its origin, and the ground
// untouched beyond its parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/xml_element.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/graphics_device.h"
#include "engine/graphics/piece.h"
#include "engine/graphics/rect_sprite.h"
#include "engine/system/window.h"
#include "presentation/resource/resource_lists.h"
#include "presentation/resource/resource_manager.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "presentation/sprite_frame/sprite_frame_resource.h"
#include "tests/gl/data_gl_screen.h"
#include "tests/gl/ground_tiles.h"
#include "tests/gl/screen_capture.h"

namespace {

struct ShipOverGround {
    const char* ship;
    const char* area;
};

const ShipOverGround kShips[] = {
    {"Fighter", "Ancient"}, {"Fighter", "Relict"},
    {"Wisp", "Ancient"},    {"Censer", "Ancient"}, {"Obelisk", "Ancient"}, {"Ark", "Ancient"},
    {"Drone", "Arsenal"},   {"Gunbird", "Arsenal"}, {"Bunker", "Arsenal"}, {"Hauler", "Arsenal"},
    {"Skate", "Eschata"},   {"Manta", "Eschata"},  {"Buoy", "Eschata"},    {"Whale", "Eschata"},
    {"Mote", "Relict"},     {"Lancer", "Relict"},  {"Prism", "Relict"},    {"Vault", "Relict"},
    {"Boss11", "Ancient"},  {"Boss12", "Ancient"}, {"Boss21", "Arsenal"},  {"Boss22", "Arsenal"},
    {"Boss31", "Eschata"},  {"Boss41", "Relict"},  {"Boss42", "Relict"},
    // Area 2 (Arsenal)
    {"Trolley", "Arsenal"}, {"Strider", "Arsenal"}, {"Gunpod", "Arsenal"}, {"Warhead", "Arsenal"},
    {"Cutter", "Arsenal"},  {"Bastion", "Arsenal"},
    // The third area's swarm, diver, mine and skiff.
    {"Fry", "Eschata"},     {"Lurker", "Eschata"}, {"Urchin", "Eschata"},  {"Skiff", "Eschata"},
};

constexpr int kOriginX = 320, kOriginY = 240;

int Channel(std::uint32_t rgb, int channel)
{
    return static_cast<int>((rgb >> (8 * channel)) & 0xFFu);
}

int Brightest(std::uint32_t rgb)
{
    return std::max({Channel(rgb, 0), Channel(rgb, 1), Channel(rgb, 2)});
}

int Dimmest(std::uint32_t rgb)
{
    return std::min({Channel(rgb, 0), Channel(rgb, 1), Channel(rgb, 2)});
}

bool Differs(std::uint32_t a, std::uint32_t b)
{
    for (int channel = 0; channel < 3; ++channel)
        if (std::abs(Channel(a, channel) - Channel(b, channel)) > 6)
            return true;
    return false;
}

// The screen rectangle the ship's parts may cover: every bone's piece centred on its bone, with
// a pixel more each way for the snapping of corners.
struct Box {
    int left = kOriginX, top = kOriginY, right = kOriginX, bottom = kOriginY;
    bool Holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

Box PartsBox(const SpriteFrameFile& file)
{
    Box box;
    for (int i = 0; i < file.GetBoneCount(); ++i) {
        const SpriteFrameBoneDef& bone = *file.GetBoneDef(i);
        const Tov::Piece* piece = bone.type == SPRITE_FRAME_BONE_RECT ? file.FindPiece(bone.piece) : nullptr;
        if (!piece)
            continue;
        const Rect r = piece->GetRect(0);
        const float half_w = (r.right - r.left) / 2.0f, half_h = (r.bottom - r.top) / 2.0f;
        box.left = std::min(box.left, kOriginX + static_cast<int>(bone.pos.x - half_w) - 1);
        box.right = std::max(box.right, kOriginX + static_cast<int>(bone.pos.x + half_w) + 1);
        box.top = std::min(box.top, kOriginY + static_cast<int>(bone.pos.y - half_h) - 1);
        box.bottom = std::max(box.bottom, kOriginY + static_cast<int>(bone.pos.y + half_h) + 1);
    }
    return box;
}

class ShipsOnScreen : public DataGlScreen {
protected:
    ShipsOnScreen() : DataGlScreen("Quillomant ships test") {}
};

// Walking in from the edge of the box along a ray, the first pixel the ship changes is its
// edge or the halo of an engine; a dark pixel, its outline, lies from just outside that pixel
// (over a dark ground the outline may change nothing) to past the halo and the flame within.
bool OutlineOnRay(const platform::ImageArgb& ground, const platform::ImageArgb& ship, const Box& box, int dx, int dy)
{
    constexpr int kOutside = 2, kInside = 28;
    int x = kOriginX, y = kOriginY;
    while (box.Holds(x + dx, y + dy)) {
        x += dx;
        y += dy;
    }
    for (; x != kOriginX || y != kOriginY; x -= dx, y -= dy) {
        if (!Differs(PixelRgb(ground, x, y), PixelRgb(ship, x, y)))
            continue;
        for (int step = -kOutside; step < kInside; ++step) {
            const int px = x - dx * step, py = y - dy * step;
            if (box.Holds(px, py) && Brightest(PixelRgb(ship, px, py)) <= 40)
                return true;
        }
        return false;
    }
    return false;
}

TEST_F(ShipsOnScreen, EveryShipShowsADarkOutlineABrightCoreAndLeavesTheGroundAroundItAlone)
{
    ASSERT_TRUE(created_);
    GraphicsDevice& device = *graphics_.GetDevice();
    device.SetClearColor(0xFF000000);
    ResourceManager cache(&device);
    for (const ShipOverGround& c : kShips) {
        SCOPED_TRACE(std::string(c.ship) + " over " + c.area);
        GroundTiles ground(cache, c.area);
        ASSERT_TRUE(ground.IsReady());
        SpriteFrameResource* resource = cache.LoadOrShare<SpriteFrameResource>(std::string("Data/Sprite/") + c.ship + ".xml");
        ASSERT_NE(resource, nullptr);
        platform::ImageArgb alone, with_ship;
        ground.Queue();
        ASSERT_TRUE(CaptureFrame(graphics_, device, "ground", alone));
        {
            SpriteFrame frame{SpriteFrameServices()};
            Matrix root;
            root.m[6] = kOriginX;
            root.m[7] = kOriginY;
            frame.Init(resource->Get(), root);
            ground.Queue();
            frame.Draw(Matrix());
            ASSERT_TRUE(CaptureFrame(graphics_, device, c.ship, with_ship));
        }
        const Box box = PartsBox(*resource->Get());
        resource->Release();

        int changed_beyond = 0, changed_within = 0;
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                const bool changed = PixelRgb(alone, x, y) != PixelRgb(with_ship, x, y);
                (box.Holds(x, y) ? changed_within : changed_beyond) += changed ? 1 : 0;
            }
        }
        EXPECT_EQ(changed_beyond, 0) << "ground pixels changed beyond the ship's parts";
        EXPECT_GT(changed_within, 200) << "the ship hardly shows";

        // White-hot: its dimmest channel high, whatever the hue of its rim.
        int core = 0;
        for (int y = kOriginY - 1; y <= kOriginY + 1; ++y)
            for (int x = kOriginX - 1; x <= kOriginX + 1; ++x)
                core = std::max(core, Dimmest(PixelRgb(with_ship, x, y)));
        EXPECT_GE(core, 200) << "the core at the origin is not bright";

        const int rays[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
        for (const auto& ray : rays) {
            EXPECT_TRUE(OutlineOnRay(alone, with_ship, box, ray[0], ray[1]))
                << "no dark outline along the ray " << ray[0] << "," << ray[1];
        }
    }
}

// The fighter's looks, each an animation of its sprite frame that shows one frame of every part:
// no two alike, the damage tint redder than the plain look and the shield flash brighter.
TEST_F(ShipsOnScreen, EachOfTheFightersLooksShowsAPictureOfItsOwn)
{
    ASSERT_TRUE(created_);
    GraphicsDevice& device = *graphics_.GetDevice();
    device.SetClearColor(0xFF000000);
    ResourceManager cache(&device);
    SpriteFrameResource* fighter = cache.LoadOrShare<SpriteFrameResource>("Data/Sprite/Fighter.xml");
    ASSERT_NE(fighter, nullptr);
    const char* const looks[] = {"Normal", "Charge", "Dash", "Shield", "Damage"};
    platform::ImageArgb shots[5];
    for (int look = 0; look < 5; ++look) {
        SpriteFrame frame{SpriteFrameServices()};
        Matrix root;
        root.m[6] = kOriginX;
        root.m[7] = kOriginY;
        frame.Init(fighter->Get(), root);
        frame.Play(looks[look]);
        frame.Update(nullptr);
        frame.Draw(Matrix());
        ASSERT_TRUE(CaptureFrame(graphics_, device, looks[look], shots[look])) << looks[look];
    }
    const Box box = PartsBox(*fighter->Get());
    fighter->Release();

    struct Sums {
        long red = 0, blue = 0, light = 0;
    };
    auto sums = [&](const platform::ImageArgb& shot) {
        Sums s;
        for (int y = box.top; y <= box.bottom; ++y)
            for (int x = box.left; x <= box.right; ++x) {
                const std::uint32_t rgb = PixelRgb(shot, x, y);
                s.red += Channel(rgb, 2);
                s.blue += Channel(rgb, 0);
                s.light += Channel(rgb, 0) + Channel(rgb, 1) + Channel(rgb, 2);
            }
        return s;
    };
    for (int a = 0; a < 5; ++a) {
        for (int b = a + 1; b < 5; ++b) {
            int differing = 0;
            for (int y = box.top; y <= box.bottom; ++y)
                for (int x = box.left; x <= box.right; ++x)
                    differing += Differs(PixelRgb(shots[a], x, y), PixelRgb(shots[b], x, y)) ? 1 : 0;
            EXPECT_GT(differing, 100) << looks[a] << " and " << looks[b] << " look alike";
        }
    }
    const Sums plain = sums(shots[0]), shield = sums(shots[3]), damage = sums(shots[4]);
    EXPECT_GT(damage.red - damage.blue, plain.red - plain.blue) << "the damage tint is no redder";
    EXPECT_GT(shield.light, plain.light) << "the shield flash is no brighter";
}

}  // namespace
