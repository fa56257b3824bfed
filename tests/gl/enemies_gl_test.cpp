// Enemies from the game's own files on the real GL device: the first boss turning with a gun
// pod on each turret, a knight holding its sword out from its gun arm and a keeper behind its
// shield, checked where their parts must show.
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <memory>
#include <string>

#include "engine/core/angle.h"
#include "gameplay/attack/attack.h"
#include "gameplay/attack/attack_manager.h"
#include "gameplay/collision/collide_world.h"
#include "gameplay/enemy/enemy.h"
#include "gameplay/enemy/enemy_data.h"
#include "gameplay/enemy/enemy_host.h"
#include "gameplay/enemy/enemy_resource.h"
#include "gameplay/enemy/enemy_script.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/resource/resource_manager.h"
#include "tests/gl/screen_capture.h"
#include "tests/gl/still_enemy_play.h"

namespace {

// How much redder than blue the warmest pixel within half of the point is.
int WarmthAround(const platform::ImageArgb& screen, Vec2 at, int half)
{
    // warmest starts at -255, the lowest red minus blue a pixel can give, so any pixel on the
    // screen replaces it. If the whole square lies off the screen, -255 comes back, which fails
    // every warmth check made with it.
    int warmest = -255;
    // The square runs from the truncated point minus half to plus half on each axis, so a half of
    // 4 covers 9 by 9 pixels; pixels off the screen are skipped.
    for (int y = static_cast<int>(at.y) - half; y <= static_cast<int>(at.y) + half; ++y)
        for (int x = static_cast<int>(at.x) - half; x <= static_cast<int>(at.x) + half; ++x)
            if (x >= 0 && y >= 0 && x < screen.width && y < screen.height) {
                const std::uint32_t rgb = PixelRgb(screen, x, y);
                // Red is the value shifted down 16 bits and blue its low byte, so an amber pixel
                // with red 255 and blue 64 scores 191, and a white or grey one scores near 0.
                warmest = std::max(warmest, static_cast<int>(rgb >> 16) - static_cast<int>(rgb & 0xFF));
            }
    return warmest;
}

// The sword's blade is 56 pixels along its attack's +y from the attack's centre, 6 in radius:
// a white-hot core in an amber rim all along its line, and nothing past its end.
void ExpectSwordAlong(const platform::ImageArgb& screen, Vec2 from, Vec2 along)
{
    // The reaches sample the blade from near its centre up to 54, just short of the 56 where the
    // blade's line ends. The last check at 84 lies well past the end and its radius.
    for (const float reach : {8.0f, 20.0f, 32.0f, 44.0f, 54.0f}) {
        const Vec2 at(from.x + along.x * reach, from.y + along.y * reach);
        // A half of 2 spans a 5 by 5 square, 25 pixels, so each of them must count for the blade
        // to be as wide as expected there.
        EXPECT_EQ(LitAround(screen, at, 2), 25) << "the sword's blade " << reach << " pixels along it";
        // Only the pixel on the line is read for the core: its low byte must be high, which an
        // amber rim alone would not give.
        const std::uint32_t core = PixelRgb(screen, static_cast<int>(at.x), static_cast<int>(at.y));
        EXPECT_GE(core & 0xFF, 200u) << "the blade's core " << reach << " pixels along it is " << std::hex << core;
        // The wider window of 4 reaches past the white core, whose own warmth is near 0, into the
        // amber band around it.
        EXPECT_GT(WarmthAround(screen, at, 4), 120) << "the blade's amber rim " << reach << " pixels along it";
    }
    const Vec2 beyond(from.x + along.x * 84, from.y + along.y * 84);
    EXPECT_EQ(LitAround(screen, beyond, 3), 0) << "nothing past the sword's end";
}

// Spawns a boss, a knight and a keeper, runs 24 frames with the boss turning, and copies out the
// positions the checks need before drawing and capturing one frame. The checks then run after
// every enemy, attack and resource is gone.
TEST(EnemiesOnScreen, ABossCarriesItsPodsWhileTurningAndMeleeAttacksShowOnTheirOwners)
{
    GlScreen gl("Quillomant enemies test");
    ASSERT_TRUE(gl.IsReady());
    GraphicsDevice& device = gl.Device();
    platform::ImageArgb screen;
    // These are filled inside the scopes below, so that they outlive the enemies and bones they
    // are read from.
    Vec2 pods[2];
    Vec2 turrets[2];
    Vec2 knight_at, keeper_at;
    Vec2 sword_from, sword_along;
    {
        // The collision world is created before anything is spawned, and destroyed only after the
        // files are released.
        CollideWorld::Create();
        ResourceManager cache(&device);
        EnemyResource* warden_file = cache.LoadOrShare<EnemyResource>("Data/Enemy/Warden.xml");
        EnemyResource* knight_file = cache.LoadOrShare<EnemyResource>("Data/Enemy/Knight.xml");
        EnemyResource* keeper_file = cache.LoadOrShare<EnemyResource>("Data/Enemy/Keeper.xml");
        ASSERT_TRUE(warden_file && knight_file && keeper_file);
        EffectManager effects(nullptr);
        {
            // The play and the attack manager live in their own scope, so they end before the
            // effects are cleared and the files released.
            StillPlay play(effects);
            AttackManager attacks(play);
            Enemy& warden = *play.Spawn(*warden_file->Get(), Matrix::FromPosAngle({320, 150}, 0), "Warden");
            warden.Update();
            // The pods become the warden's children in this order, PodL on Turret and then PodR on
            // Turret2; the read-back below takes child 0 with Turret and child 1 with Turret2.
            warden.SummonChild("Pod", "Turret", Matrix(), true, "PodL");
            warden.SummonChild("Pod", "Turret2", Matrix(), true, "PodR");
            // The knight is turned by 0.5, so its sword runs at a slant and is checked along the
            // blade's own axis.
            Enemy& knight = *play.Spawn(*knight_file->Get(), Matrix::FromPosAngle({150, 350}, 0.5f), "Knight");
            Enemy& keeper = *play.Spawn(*keeper_file->Get(), Matrix::FromPosAngle({500, 350}, 0), "Keeper");
            knight.Update();
            keeper.Update();
            Attack* held = nullptr;
            // Each attack fired is held by the knight on its Gun bone. held keeps the last one, so
            // the blade's transform can be read after the frames have run.
            for (Attack* sword : attacks.Fire(knight.GetData()->FindAttack("Sword"), knight.GetBoneMatrix("Gun"))) {
                knight.AddAttack(sword, "Sword", "Gun", true);
                held = sword;
            }
            ASSERT_NE(held, nullptr) << "the knight's sword";
            for (Attack* guard : attacks.Fire(keeper.GetData()->FindAttack("Guard"), keeper.GetTransform()))
                keeper.AddAttack(guard, "Guard", ShortKey(), true);
            // The warden turns by 0.01 each frame, 0.24 in all over 24 frames. Each frame updates
            // all enemies first, then the attacks, then the effects.
            for (int frame = 0; frame < 24; ++frame) {
                warden.SetAngle(warden.GetAngle() + 0.01f);
                for (auto& enemy : play.enemies)
                    enemy->Update();
                attacks.Update();
                effects.Update();
            }
            for (int side = 0; side < 2; ++side) {
                // at() throws if the warden has fewer than two children.
                Enemy* pod = warden.GetChildren().at(static_cast<std::size_t>(side));
                pods[side] = pod->GetPosition();
                const Matrix bone = warden.GetBoneMatrix(side == 0 ? "Turret" : "Turret2");
                // A bone's translation is m[6] and m[7]; the blade below takes its +y axis from
                // m[3] and m[4].
                turrets[side] = Vec2(bone.m[6], bone.m[7]);
            }
            knight_at = knight.GetPosition();
            // The blade is read after the last frame, so it matches the pose that is drawn.
            const Matrix& blade = held->Transform();
            sword_from = Vec2(blade.m[6], blade.m[7]);
            sword_along = Vec2(blade.m[3], blade.m[4]);
            keeper_at = keeper.GetPosition();
            device.SetClearColor(0xFF000000 | kBackground);
            for (auto& enemy : play.enemies)
                enemy->Draw();
            effects.Draw();
            ASSERT_TRUE(CaptureFrame(gl.GetGraphics(), device, "quill_enemies_gl_test", screen));
            // The enemies are cleared while the play and the attack manager still exist.
            play.enemies.clear();
        }
        // The effects are cleared first, then the files are released in the reverse of their load
        // order.
        effects.Clear();
        keeper_file->Release();
        knight_file->Release();
        warden_file->Release();
        CollideWorld::Destroy();
    }
    for (int side = 0; side < 2; ++side) {
        // Within half a pixel, each pod has followed its turret's bone through the turn.
        EXPECT_NEAR(pods[side].x, turrets[side].x, 0.5f) << "pod " << side << " rides its turret";
        EXPECT_NEAR(pods[side].y, turrets[side].y, 0.5f) << "pod " << side << " rides its turret";
        EXPECT_GT(LitAround(screen, pods[side], 6), 100) << "pod " << side << " shows";
    }
    // The boss turns in place, so its hull stays at its spawn point.
    EXPECT_GT(LitAround(screen, {320, 150}, 20), 1000) << "the boss's hull";
    EXPECT_GT(LitAround(screen, knight_at, 10), 200) << "the knight";
    EXPECT_GT(LitAround(screen, keeper_at, 10), 200) << "the keeper";
    ExpectSwordAlong(screen, sword_from, sword_along);
    // The keeper's angle is 0, so its guard lies along +x: lit 60 pixels out, clear at 80.
    EXPECT_GT(LitAround(screen, {keeper_at.x + 60, keeper_at.y}, 3), 10) << "the keeper's guard beside its hull";
    EXPECT_EQ(LitAround(screen, {keeper_at.x + 80, keeper_at.y}, 3), 0) << "nothing beyond the guard";
    // This point lies below the knight and the keeper, at (150, 350) and (500, 350), where nothing
    // is drawn.
    EXPECT_LT(LitAround(screen, {320, 420}, 20), 20) << "nothing between the two";
}

}  // namespace
