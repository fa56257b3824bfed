// The first area's enemy kinds and attack patterns from the game's own files, played by their
// own scripts over the area's ground on the real GL device: every kind shows its ship where it
// flies, with its shield or sickle out, and every pattern shows a bright body on each of its
// shots. QUILL_KEEP_SHOT keeps the pictures for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/angle.h"
#include "gameplay/attack/attack.h"
#include "gameplay/attack/attack_manager.h"
#include "gameplay/attack/attack_resource.h"
#include "gameplay/collision/collide_world.h"
#include "gameplay/enemy/enemy.h"
#include "gameplay/enemy/enemy_manager.h"
#include "gameplay/enemy/enemy_player_view.h"
#include "gameplay/enemy/enemy_resource.h"
#include "presentation/effect/effect_manager.h"
#include "tests/gl/bright_pixels.h"
#include "tests/gl/data_gl_screen.h"
#include "tests/gl/ground_tiles.h"
#include "tests/gl/screen_capture.h"
#include "tests/support/quiet_attack_world.h"
#include "tests/support/quiet_enemy_world.h"

namespace {

constexpr Vec2 kFighter{320, 440};

class StillFighter final : public EnemyPlayerView {
public:
    Vec2 GetPosition() const override { return kFighter; }
    bool IsState(const ShortKey& name) const override { return name == ShortKey("Normal"); }
    int GetStateFrame() const override { return 0; }
};

// The whole screen is the field; the fighter stands at the bottom, never hit, so the enemies
// aim and steer at it.
class ScreenPlay final : public QuietEnemyWorld, public QuietAttackWorld {
public:
    explicit ScreenPlay(EffectManager& effects) : effects_(effects) {}

    const Rect& GetFieldRect() const override { return field_; }
    EffectManager* GetEffectManager() override { return &effects_; }
    SoundManager* GetSoundManager() override { return nullptr; }
    void DropItems(int, const Vec2&, float) override {}
    void ScoreEvent(SCORE_EVENT, float) override {}
    bool IsPlayerInvincible(const CollideInfo&) const override { return true; }
    const EnemyPlayerView* FirstPlayer() const override { return &fighter_; }
    std::vector<Attack*> FireAttack(const AttackData& data, const Matrix& transform) override
    {
        return attacks.Fire(&data, transform);
    }
    bool FindTarget(Vec2& position) const override
    {
        position = kFighter;
        return true;
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            effects_.Update();
            enemies.Update();
            attacks.Update();
        }
    }

    AttackManager attacks{*this};
    EnemyManager enemies{*this};

private:
    StillFighter fighter_;
    EffectManager& effects_;
};

struct Placed {
    const char* kind;
    Vec2 at;
};

// Spread over the screen so that each is seen alone; the carrier's pods carry their turrets.
const Placed kKinds[] = {
    {"Ember", {60, 60}},     {"Cinder", {180, 50}},   {"Cantor", {320, 90}},  {"Stele", {470, 70}},
    {"Menhir", {580, 80}},   {"Templar", {70, 230}},  {"Bulwark", {210, 250}}, {"Ossuary", {400, 250}},
    {"Lictor", {570, 230}},  {"Votary", {90, 380}},
};

struct Volley {
    const char* pattern;
    Vec2 at;
    float heading;  // degrees, 0 down the screen
};

const Volley kVolleys[] = {
    {"Needle", {40, 40}, -30},  {"Triad", {110, 40}, 0},   {"Chorus", {220, 30}, 0},  {"Halo", {380, 120}, 0},
    {"Rosary", {520, 40}, 20},  {"Vortex", {580, 300}, 0}, {"Cascade", {60, 200}, 0}, {"Wraith", {620, 460}, 180},
    {"Gleam", {320, 20}, 0},    {"Glint", {470, 20}, 0},   {"Crown", {160, 330}, 0},  {"Ashes", {300, 250}, 90},
};

// The pixels within `half` of the point that differ from the ground alone.
int ChangedAround(const platform::ImageArgb& play, const platform::ImageArgb& ground, Vec2 at, int half)
{
    int count = 0;
    for (int y = static_cast<int>(at.y) - half; y <= static_cast<int>(at.y) + half; ++y)
        for (int x = static_cast<int>(at.x) - half; x <= static_cast<int>(at.x) + half; ++x)
            if (x >= 0 && y >= 0 && x < play.width && y < play.height)
                count += PixelRgb(play, x, y) != PixelRgb(ground, x, y) ? 1 : 0;
    return count;
}

// The real device with a cache on it and the first area's ground to draw things over.
class AncientFoesOnScreen : public DataGlScreen {
protected:
    AncientFoesOnScreen() : DataGlScreen("Quillomant first area foes test")
    {
        CollideWorld::Create();
        if (!created_)
            return;
        cache_ = std::make_unique<ResourceManager>(graphics_.GetDevice());
        ground_ = std::make_unique<GroundTiles>(*cache_, "Ancient");
    }
    ~AncientFoesOnScreen() override { CollideWorld::Destroy(); }

    bool IsReady() const { return ground_ && ground_->IsReady(); }
    GraphicsDevice& Device() { return *graphics_.GetDevice(); }

    std::unique_ptr<ResourceManager> cache_;
    std::unique_ptr<GroundTiles> ground_;  // released before the cache
};

TEST_F(AncientFoesOnScreen, EveryKindShowsItsShipAndWhatItHoldsOut)
{
    ASSERT_TRUE(IsReady());
    GraphicsDevice& device = Device();
    ResourceManager& cache = *cache_;
    GroundTiles& ground = *ground_;
    platform::ImageArgb alone, play;
    ground.Queue();
    ASSERT_TRUE(CaptureFrame(graphics_, device, "ancient_ground", alone));
    std::vector<EnemyResource*> files;
    {
        EffectManager effects(nullptr);
        ScreenPlay world(effects);
        std::vector<Enemy*> placed;
        for (const Placed& kind : kKinds) {
            files.push_back(cache.LoadOrShare<EnemyResource>(std::string("Data/Enemy/") + kind.kind + ".xml"));
            ASSERT_NE(files.back(), nullptr) << kind.kind;
            placed.push_back(world.enemies.Spawn(*files.back()->Get(), Matrix::FromPosAngle(kind.at, 0), kind.kind));
            ASSERT_NE(placed.back(), nullptr) << kind.kind;
        }
        // The swordsman's sickle out at its arm and the snarer's ring laid beside it, as their
        // scripts do later on.
        Enemy& swordsman = *placed[5];
        for (Attack* sickle : world.attacks.Fire(swordsman.GetData()->FindAttack("Sickle"), swordsman.GetBoneMatrix("Arm")))
            swordsman.AddAttack(sickle, "Sickle", "Arm", true);
        const Vec2 ring{500, 330};
        world.attacks.Fire(placed[8]->GetData()->FindAttack("Fetter"), Matrix::FromPosAngle(ring, 0));
        // Short enough for the divers and the sweepers to stay near where they were placed.
        world.Frames(12);
        ground.Queue();
        world.enemies.Draw();
        effects.Draw();
        ASSERT_TRUE(CaptureFrame(graphics_, device, "ancient_foes", play));
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const Vec2 at = placed[i]->GetPosition();
            // Above its centre, clear of what it holds out ahead of it.
            EXPECT_GT(ChangedAround(play, alone, {at.x, at.y - 6}, 5), 80) << kKinds[i].kind << " at " << at.x << "," << at.y;
            EXPECT_GE(BrightestNear(play, at, 24), 200) << kKinds[i].kind << "'s lights";
        }
        int turrets = 0;
        for (Enemy* child : placed[7]->GetChildren()) {
            EXPECT_GT(ChangedAround(play, alone, child->GetPosition(), 5), 50) << "the carrier's turret";
            ++turrets;
        }
        EXPECT_EQ(turrets, 2);
        // The sickle hangs from the hand on the swordsman's right, 17 pixels out.
        const Vec2 sword_at = swordsman.GetPosition();
        EXPECT_GE(BrightestNear(play, {sword_at.x + 17, sword_at.y + 44}, 1), 200) << "the sickle's blade";
        EXPECT_EQ(ChangedAround(play, alone, {sword_at.x - 17, sword_at.y + 44}, 2), 0) << "nothing on its left";
        EXPECT_GT(ChangedAround(play, alone, {ring.x + 40, ring.y}, 4), 10) << "the snare's ring";
        const Vec2 bearer = placed[6]->GetPosition();
        EXPECT_GT(ChangedAround(play, alone, {bearer.x + 58, bearer.y}, 3), 10) << "the shield-bearer's ring";
        EXPECT_EQ(ChangedAround(play, alone, {bearer.x, bearer.y + 90}, 3), 0) << "nothing past the ring";
    }
    for (EnemyResource* file : files)
        file->Release();
}

TEST_F(AncientFoesOnScreen, EveryPatternShowsABrightBodyOnEachShot)
{
    ASSERT_TRUE(IsReady());
    GraphicsDevice& device = Device();
    ResourceManager& cache = *cache_;
    GroundTiles& ground = *ground_;
    std::vector<AttackResource*> files;
    for (const Volley& volley : kVolleys) {
        files.push_back(cache.LoadOrShare<AttackResource>(std::string("Data/Attack/") + volley.pattern + ".xml"));
        ASSERT_NE(files.back(), nullptr) << volley.pattern;
    }
    // Early, the warnings and the first shots; late, the beads burst, the star, the spiral
    // and the beam, which burns once its half second of warning is over.
    const struct Moment {
        const char* name;
        int frames;
        bool beam_burns;
    } moments[] = {{"ancient_patterns_early", 16, false}, {"ancient_patterns_late", 56, true}};
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.name);
        EffectManager effects(nullptr);
        ScreenPlay world(effects);
        for (std::size_t i = 0; i < files.size(); ++i)
            world.attacks.Fire(files[i]->Get(), Matrix::FromPosAngle(kVolleys[i].at, kVolleys[i].heading * kDegreesToRadians));
        world.Frames(moment.frames);
        platform::ImageArgb play;
        ground.Queue();
        effects.Draw();
        ASSERT_TRUE(CaptureFrame(graphics_, device, moment.name, play));
        int shots = 0;
        for (const auto& attack : world.attacks.Attacks()) {
            const AttackData& data = *attack->Data();
            const Vec2 at = attack->Position();
            // Emitters and warnings are meant to be faint; lasers are checked along their line.
            if (data.effect.IsZero() || data.not_player_hit || data.kind == ATTACK_KIND_LASER || at.x < 8 || at.x > 632 ||
                at.y < 8 || at.y > 472)
                continue;
            ++shots;
            EXPECT_GE(BrightestNear(play, at, 2), 200) << "no bright body at the shot at " << at.x << "," << at.y;
        }
        EXPECT_GE(shots, 30) << "the shots on the screen";
        for (const float y : {80.0f, 200.0f, 320.0f}) {
            if (moment.beam_burns)
                EXPECT_GE(BrightestNear(play, {320, y}, 1), 200) << "the beam's core at y " << y;
            else
                EXPECT_LT(BrightestNear(play, {320, y}, 1), 200) << "the beam's warning is faint at y " << y;
        }
    }
    for (AttackResource* file : files)
        file->Release();
}

}  // namespace
