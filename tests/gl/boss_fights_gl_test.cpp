// The bosses in each phase of their fights on the real GL device, posed as their
// scripts pose them: the parts mounted and firing, the body bared with its second weapon, the
// core spun up, and the fall amid its blasts. Each picture is checked where the parts and the
// hull must show; QUILL_KEEP_SHOT keeps them for a look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/attack/attack.h"
#include "gameplay/attack/attack_manager.h"
#include "gameplay/collision/collide_world.h"
#include "gameplay/enemy/enemy.h"
#include "gameplay/enemy/enemy_data.h"
#include "gameplay/enemy/enemy_resource.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/resource/resource_manager.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "tests/gl/screen_capture.h"
#include "tests/gl/still_enemy_play.h"

namespace {

// A part summoned onto the boss in a mounted pose: the child's name, the bone passed to
// SummonChild, and `at`, built into a matrix at angle 0. The Gigas bastions name no bone and rely
// on their offsets of ±205 alone.
struct Mount {
    const char* child;
    const char* bone;
    Vec2 at = {};  // from the bone
};

// An attack fired at the start of the pose, from a bone or (empty) the centre.
struct Volley {
    const char* attack;
    const char* bone;
};

// Each pose is shot separately. The anime is played from frame 0, the volleys are fired once, and
// the whole scene is updated `frames` times before the capture. `mounted` both summons the parts
// and turns on the part checks, and a non-null `effect` turns on the blast count.
struct Pose {
    const char* name;
    const char* anime;
    bool mounted;
    std::vector<Volley> volleys;
    const char* effect;  // started at the boss, or null
    int frames;
};

struct BossShow {
    const char* path;
    std::vector<Mount> mounts;
    std::vector<Pose> poses;
};

// TakePose spawns a fresh boss for every pose, so nothing a pose fires or summons carries over
// into the next one.
const BossShow kShows[] = {
    {"Data/Enemy/JetKnight.xml",
     {{"JetLWin", "WingL"}, {"JetRWin", "WingR"}},
     {{"Wings", "Open", true, {{"JetLanc", ""}}, nullptr, 40},
      {"Sword", "Draw", false, {{"JetBlad", "ArmourR"}, {"JetRing", ""}}, nullptr, 34},
      {"Fury", "Fury", false, {{"JetSpir", ""}}, nullptr, 90},
      {"Fall", "Fall", false, {}, "ExpBoss", 60}}},
    {"Data/Enemy/Autha.xml",
     {{"AuthaGu", "Turret"}, {"AuthaGu", "Turret2"}, {"AuthaGu", "Turret3"}, {"AuthaGu", "Turret4"}},
     {{"Court", "Open", true, {{"AuthaCr", ""}}, nullptr, 50},
      {"Veil", "Draw", false, {{"AuthaVe", ""}, {"AuthaBe", "WingL"}, {"AuthaBe", "WingR"}}, nullptr, 34},
      {"Storm", "Fury", false, {{"AuthaRo", ""}, {"AuthaCr", ""}}, nullptr, 90},
      {"Fall", "Fall", false, {}, "ExpBoss", 60}}},
    // Area 2 (Arsenal)
    {"Data/Enemy/Gigas.xml",
     {{"Bastion", "", {-205, -14}}, {"Bastion", "", {205, -14}}},
     {{"Wall", "Open", true, {{"Shrapne", ""}, {"Curtain", ""}}, nullptr, 50},
      {"Guns", "Draw", false, {{"SiegeMa", ""}, {"Harpoon", ""}}, nullptr, 40},
      {"Core", "Fury", false, {{"Rake", ""}, {"Curtain", ""}}, nullptr, 40},
      {"Fall", "Fall", false, {}, "ExpBoss", 60}}},
    {"Data/Enemy/Atis.xml",
     {{"AtisGun", "Turret"}, {"AtisGun", "Turret2"}, {"AtisGun", "Turret3"}, {"AtisGun", "Turret4"}},
     {{"Guns", "Open", true, {{"Flak", ""}, {"AtisGat", ""}}, nullptr, 50},
      {"Beam", "Draw", false, {{"AtisBea", ""}}, nullptr, 34},
      {"Swarm", "Draw", false, {{"AtisSwa", ""}, {"Shrapne", ""}}, nullptr, 60},
      {"Storm", "Fury", false, {{"AtisHel", ""}, {"AtisGat", ""}}, nullptr, 90},
      {"Fall", "Fall", false, {}, "ExpBoss", 60}}},
};

// Where every boss is spawned. The hull check counts lit pixels within 20 of this point.
constexpr Vec2 kAt{320, 170};

// The positions are gathered before drawing, so the test knows where to look in the captured
// picture.
struct Shot {
    platform::ImageArgb screen;
    std::vector<Vec2> parts;
    std::vector<Vec2> held;  // 30 pixels along each weapon the boss holds
};

// `effects` lives outside the inner block, so it outlives the StillPlay and AttackManager built on
// it. It is cleared only once both have been destroyed.
Shot TakePose(GlScreen& gl, const EnemyData& boss_file, const BossShow& show, const Pose& pose, const std::string& name)
{
    Shot shot;
    EffectManager effects(nullptr);
    {
        StillPlay play(effects);
        AttackManager attacks(play);
        Enemy& boss = *play.Spawn(boss_file, Matrix::FromPosAngle(kAt, 0), "Boss");
        boss.Update();
        if (pose.mounted)
            for (const Mount& mount : show.mounts)
                boss.SummonChild(mount.child, mount.bone, Matrix::FromPosAngle(mount.at, 0), true, mount.bone);
        boss.GetSprite()->Play(pose.anime, 0);
        for (const Volley& volley : pose.volleys) {
            const ShortKey bone = volley.bone;
            // A volley whose bone key IsZero leaves from the boss's own transform; any other
            // leaves from that bone's matrix.
            const Matrix from = bone.IsZero() ? boss.GetTransform() : boss.GetBoneMatrix(bone);
            // Only attacks that follow their owner are attached to the boss, under the attack's
            // name and bone. These same attacks become the held points below.
            for (Attack* attack : attacks.Fire(boss_file.FindAttack(volley.attack), from))
                if (attack->FollowsOwner())
                    boss.AddAttack(attack, volley.attack, bone, true);
        }
        if (pose.effect)
            effects.Create(boss_file.FindEffect(pose.effect), boss.GetTransform());
        // Each frame updates every enemy in the play, then the attacks, then the effects.
        for (int frame = 0; frame < pose.frames; ++frame) {
            for (auto& enemy : play.enemies)
                enemy->Update();
            attacks.Update();
            effects.Update();
        }
        for (Enemy* part : boss.GetChildren())
            shot.parts.push_back(part->GetPosition());
        for (const auto& attack : attacks.Attacks())
            if (attack->FollowsOwner()) {
                const Matrix& at = attack->Transform();
                // m[6] and m[7] hold the translation, as the centre matrix in the effect test sets
                // them, and m[3] and m[4] the second axis. A weapon at (300, 200) whose axis is
                // (0, 1) therefore gives (300, 230).
                shot.held.push_back(Vec2(at.m[6] + at.m[3] * 30, at.m[7] + at.m[4] * 30));
            }
        // The background colour is made opaque by setting the top alpha byte.
        gl.Device().SetClearColor(0xFF000000 | kBackground);
        for (auto& enemy : play.enemies)
            enemy->Draw();
        effects.Draw();
        EXPECT_TRUE(CaptureFrame(gl.GetGraphics(), gl.Device(), name, shot.screen)) << name;
        play.enemies.clear();
    }
    effects.Clear();
    return shot;
}

TEST(BossFightsOnScreen, EachPhaseShowsItsPartsItsHullAndItsWeaponsAndTheFallBlazes)
{
    GlScreen gl("Quillomant boss fights test");
    ASSERT_TRUE(gl.IsReady());
    // The collision world is created before the cache scope opens and destroyed after it closes,
    // so every resource and enemy is gone before it.
    CollideWorld::Create();
    {
        ResourceManager cache(&gl.Device());
        for (const BossShow& show : kShows) {
            SCOPED_TRACE(show.path);
            EnemyResource* file = cache.LoadOrShare<EnemyResource>(show.path);
            ASSERT_NE(file, nullptr);
            for (const Pose& pose : show.poses) {
                SCOPED_TRACE(pose.name);
                // The first five characters of the preview name name the picture; substr returns
                // the whole name if it is shorter. Example: quill_boss_Jet…_Fall.
                const std::string name = "quill_boss_" + file->Get()->preview_name.substr(0, 5) + "_" + pose.name;
                const Shot shot = TakePose(gl, *file->Get(), show, pose, name);
                EXPECT_GT(LitAround(shot.screen, kAt, 20), 1000) << "the hull";
                for (const Vec2& weapon : shot.held) {
                    EXPECT_GT(LitAround(shot.screen, weapon, 2), 20) << "a held weapon at " << weapon.x << "," << weapon.y;
                }
                if (pose.effect) {
                    EXPECT_GT(CountBrightPixels(shot.screen, 220, 70, 420, 270), 150) << "the blasts";
                }
                if (pose.mounted) {
                    // An ASSERT here ends the test, because each lit check below expects exactly
                    // one part per mount.
                    ASSERT_EQ(shot.parts.size(), show.mounts.size());
                    for (const Vec2& part : shot.parts) {
                        EXPECT_GT(LitAround(shot.screen, part, 6), 120) << "a part at " << part.x << "," << part.y;
                    }
                }
            }
            file->Release();
        }
    }
    CollideWorld::Destroy();
}

}  // namespace
