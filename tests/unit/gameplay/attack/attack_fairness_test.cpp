// What a player can count on from every attack of the game, whatever area it belongs to:
// each file under Data/Attack is fired from an enemy's place straight at a fighter standing
// still, and played to its end through the real attack runtime.
// - No shot appears within kClearance of the fighter.
// - A beam that can hurt burns only after a harmless warning has shown for kWarning frames.
// - The pattern always leaves the fighter's hit circle a way out: the places the fighter can
//   reach at its normal speed without touching a shot that hurts, walked frame by frame from
//   where it stood when the attack was fired, never run out.
// An attack that rises where the fighter stands (a diver surfacing under it, a mine bursting
// beside it) keeps the same rules for a fighter standing anywhere on its warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/text_parse.h"
#include "gameplay/attack/attack_resource.h"
#include "gameplay/item/ground_data.h"
#include "gameplay/stage/stage_data.h"
#include "gameplay/stage/stage_resource.h"
#include "presentation/effect/effect_appear.h"
#include "presentation/effect/effect_file.h"
#include "presentation/effect/effect_particle_def.h"
#include "presentation/effect/effect_resource.h"
#include "presentation/sprite_frame/sprite_frame_file.h"
#include "gameplay/collision/collide_shape_line.h"
#include "gameplay/collision/collide_shape_point.h"
#include "tests/support/temporary_folder.h"
#include "tests/unit/gameplay/attack/attack_fixture.h"

namespace {

constexpr float kClearance = 48;
constexpr int kWarning = 30;
// The fighter's hit circle and its walk in one frame (Data/Player/Player.xml).
constexpr float kHitRadius = 4;
constexpr float kMoveSpeed = 4;
// Where the fighter stands and where the enemy fires from, straight above it.
constexpr Vec2 kFighter{320, 360};
constexpr Vec2 kMuzzle{320, 200};
// Long enough for any pattern to pass the fighter by.
constexpr int kLongestPattern = 20 * 60;

// The places of the field the fighter's centre can be in, on a grid of kCell pixels.
class Places {
public:
    static constexpr int kCell = 2;
    static constexpr int kColumns = 640 / kCell;
    static constexpr int kRows = 480 / kCell;
    static constexpr int kWords = (kColumns + 63) / 64;

    void Set(const Vec2& at) { Set(Column(at.x), Row(at.y)); }
    bool Any() const
    {
        return std::any_of(bits_.begin(), bits_.end(), [](std::uint64_t word) { return word != 0; });
    }
    int Count() const
    {
        int count = 0;
        for (std::uint64_t word : bits_)
            count += __builtin_popcountll(word);
        return count;
    }

    // Every place one frame's walk away from one of these.
    Places Walked() const
    {
        // Cells within the walk's length: |dx|² + |dy|² <= (speed / cell)².
        const int reach = static_cast<int>(kMoveSpeed / kCell);
        Places out;
        for (int dy = -reach; dy <= reach; ++dy) {
            const int span = static_cast<int>(std::sqrt(static_cast<float>(reach * reach - dy * dy)));
            for (int row = 0; row < kRows; ++row) {
                const int from = row - dy;
                if (from < 0 || from >= kRows)
                    continue;
                for (int dx = -span; dx <= span; ++dx)
                    out.OrShifted(row, *this, from, dx);
            }
        }
        return out;
    }

    // Takes out every place whose hit circle touches the shot.
    void RemoveNear(const Attack& attack)
    {
        const CollideShape* shape = attack.Probe() ? attack.Probe()->GetShape() : nullptr;
        if (const auto* point = dynamic_cast<const CollideShapePoint*>(shape)) {
            RemoveNearSegment(point->GetPosition(), point->GetPosition(), point->GetRadius() + kHitRadius);
        } else if (const auto* line = dynamic_cast<const CollideShapeLine*>(shape)) {
            RemoveNearSegment(line->GetStartPoint(), line->GetEndPoint(), line->GetRadius() + kHitRadius);
        }
    }

private:
    static int Column(float x) { return std::clamp(static_cast<int>(x / kCell), 0, kColumns - 1); }
    static int Row(float y) { return std::clamp(static_cast<int>(y / kCell), 0, kRows - 1); }
    void Set(int column, int row) { bits_[Index(row, column / 64)] |= std::uint64_t{1} << (column % 64); }
    void Clear(int column, int row) { bits_[Index(row, column / 64)] &= ~(std::uint64_t{1} << (column % 64)); }
    static std::size_t Index(int row, int word) { return static_cast<std::size_t>(row * kWords + word); }

    // This row |= that row moved right by dx cells.
    void OrShifted(int row, const Places& that, int from, int dx)
    {
        for (int word = 0; word < kWords; ++word) {
            const auto source = [&](int w) { return w >= 0 && w < kWords ? that.bits_[Index(from, w)] : 0; };
            std::uint64_t value = 0;
            if (dx == 0)
                value = source(word);
            else if (dx > 0)
                value = (source(word) << dx) | (source(word - 1) >> (64 - dx));
            else
                value = (source(word) >> -dx) | (source(word + 1) << (64 + dx));
            bits_[Index(row, word)] |= value;
        }
        // The cells past the last column stay empty.
        const int spare = kWords * 64 - kColumns;
        if (spare > 0)
            bits_[Index(row, kWords - 1)] &= ~std::uint64_t{0} >> spare;
    }

    void RemoveNearSegment(const Vec2& a, const Vec2& b, float radius)
    {
        const int left = Column(std::min(a.x, b.x) - radius), right = Column(std::max(a.x, b.x) + radius);
        const int top = Row(std::min(a.y, b.y) - radius), bottom = Row(std::max(a.y, b.y) + radius);
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float length2 = dx * dx + dy * dy;
        for (int row = top; row <= bottom; ++row)
            for (int column = left; column <= right; ++column) {
                const float x = (column + 0.5f) * kCell, y = (row + 0.5f) * kCell;
                const float t = length2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / length2, 0.0f, 1.0f) : 0;
                const float ex = a.x + t * dx - x, ey = a.y + t * dy - y;
                if (ex * ex + ey * ey < radius * radius)
                    Clear(column, row);
            }
    }

    std::array<std::uint64_t, static_cast<std::size_t>(kRows * kWords)> bits_{};
};

bool Hurts(const Attack& attack)
{
    return !attack.IsEnded() && !attack.Data()->not_player_hit && attack.Probe() && attack.Probe()->IsEnabled();
}

bool IsShot(const Attack& attack)
{
    const int kind = attack.Data()->kind;
    return kind == ATTACK_KIND_BULLET || kind == ATTACK_KIND_HOMING || kind == ATTACK_KIND_RULER;
}

// How near the shot's body comes to a point.
float BodyDistance(const Attack& attack, const Vec2& at)
{
    const CollideShape* shape = attack.Probe() ? attack.Probe()->GetShape() : nullptr;
    const auto* point = dynamic_cast<const CollideShapePoint*>(shape);
    const Vec2 centre = point ? point->GetPosition() : attack.Position();
    const float radius = point ? point->GetRadius() : 0;
    return std::hypot(centre.x - at.x, centre.y - at.y) - radius;
}

// What one file's pattern did to a fighter standing at kFighter.
struct PatternVerdict {
    std::string path;
    // The nearest a shot appeared, and the frame.
    float nearest_appearance = 1e9f;
    int nearest_frame = -1;
    // The first frame a beam could hurt, and the frames a harmless beam had shown before it.
    int first_burn = -1;
    int warned_frames = 0;
    // The first frame the fighter had nowhere left to be; -1 for none.
    int closed_at = -1;
    int frames = 0;
};

class AttackFairness : public AttackPlay {
protected:
    AttackFairness()
    {
        field_ = Rect{0, 0, 640, 480};
        target_ = kFighter;
        // The fighter takes no hit, so the pattern plays out whole.
        invincible_ = true;
        takes_damage_ = false;
    }
    ~AttackFairness() override
    {
        manager_.reset();
        for (AttackResource* resource : loaded_attacks_)
            resource->Release();
        for (Resource* resource : loaded_others_)
            resource->Release();
    }

    template <typename Kind>
    const auto* LoadOther(const std::string& path)
    {
        Kind* resource = cache_.LoadOrShare<Kind>(path);
        if (resource)
            loaded_others_.push_back(resource);
        return resource ? resource->Get() : nullptr;
    }

    const AttackData* LoadAttack(const std::string& path)
    {
        AttackResource* resource = cache_.LoadOrShare<AttackResource>(path);
        if (!resource)
            return nullptr;
        loaded_attacks_.push_back(resource);
        return resource->Get();
    }

    PatternVerdict Play(const std::string& path, const AttackData* data, const Vec2& muzzle = kMuzzle)
    {
        PatternVerdict verdict;
        verdict.path = path;
        manager_ = std::make_unique<AttackManager>(*this);
        if (!data)
            return verdict;
        Fire(data, At(muzzle, 0));
        Places places;
        places.Set(kFighter);
        std::set<const Attack*> seen;
        for (int frame = 0; frame < kLongestPattern && LiveCount() > 0; ++frame) {
            manager_->Update();
            bool burning = false, warning = false;
            for (const auto& attack : manager_->Attacks()) {
                if (attack->IsEnded())
                    continue;
                if (seen.insert(attack.get()).second && IsShot(*attack) && !attack->Data()->not_player_hit) {
                    const float distance = BodyDistance(*attack, kFighter);
                    if (distance < verdict.nearest_appearance) {
                        verdict.nearest_appearance = distance;
                        verdict.nearest_frame = frame;
                    }
                }
                if (attack->Data()->kind == ATTACK_KIND_LASER) {
                    const bool hurts = Hurts(*attack);
                    burning = burning || hurts;
                    warning = warning || (!hurts && attack->AttachedEffect());
                }
            }
            if (burning && verdict.first_burn < 0)
                verdict.first_burn = frame;
            if (warning && verdict.first_burn < 0)
                ++verdict.warned_frames;
            places = places.Walked();
            for (const auto& attack : manager_->Attacks())
                if (Hurts(*attack))
                    places.RemoveNear(*attack);
            if (!places.Any() && verdict.closed_at < 0)
                verdict.closed_at = frame;
            verdict.frames = frame + 1;
        }
        manager_.reset();
        return verdict;
    }

    // The farthest from where it was fired that anything of a harmless pattern (a warning's
    // marks) goes, while it lasts.
    float Reach(const AttackData* data)
    {
        manager_ = std::make_unique<AttackManager>(*this);
        float reach = 0;
        if (data) {
            Fire(data, At(kFighter, 0));
            for (int frame = 0; frame < kLongestPattern && LiveCount() > 0; ++frame) {
                manager_->Update();
                for (const auto& attack : manager_->Attacks())
                    if (!attack->IsEnded())
                        reach = std::max(reach, std::hypot(attack->Position().x - kFighter.x,
                                                           attack->Position().y - kFighter.y));
            }
        }
        manager_.reset();
        return reach;
    }

    // Every attack file of the game, each fired as an enemy fires it. A file that only other
    // attack files fire (the burn after a beam's warning, the shots a shell lets go) plays
    // as part of theirs, where it is fired.
    std::vector<PatternVerdict> PlayEveryGameAttack()
    {
        const std::set<std::string> by_enemies = NamedIn("Data/Enemy", std::regex("\"(Data/Attack/[^\"]+)\""));
        const std::set<std::string> by_attacks =
            NamedIn("Data/Attack", std::regex("(?:Attack|Appear)=\"(Data/Attack/[^\"]+)\""));
        std::vector<std::string> paths;
        for (const std::string& path : FilesIn("Data/Attack"))
            if (by_enemies.count(path) || !by_attacks.count(path))
                paths.push_back(path);
        std::vector<PatternVerdict> verdicts;
        for (const std::string& path : paths)
            verdicts.push_back(Play(path, LoadAttack(path)));
        return verdicts;
    }

    static std::vector<std::string> FilesIn(const std::string& folder)
    {
        std::vector<std::string> paths;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".xml")
                paths.push_back(entry.path().generic_string());
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    // The attack files the files of a folder name.
    static std::set<std::string> NamedIn(const std::string& folder, const std::regex& reference)
    {
        std::set<std::string> named;
        for (const std::string& path : FilesIn(folder)) {
            const std::string text = ReadFile(path);
            for (auto it = std::sregex_iterator(text.begin(), text.end(), reference); it != std::sregex_iterator(); ++it)
                named.insert((*it)[1].str());
        }
        return named;
    }

    std::vector<AttackResource*> loaded_attacks_;
    std::vector<Resource*> loaded_others_;
};

// Which of the three rules the pattern breaks: "clearance", "warning", "closed"; empty when fair.
std::vector<std::string> BrokenRules(const PatternVerdict& verdict)
{
    std::vector<std::string> broken;
    if (verdict.nearest_appearance < kClearance)
        broken.push_back("clearance");
    if (verdict.first_burn >= 0 && verdict.warned_frames < kWarning)
        broken.push_back("warning");
    if (verdict.closed_at >= 0)
        broken.push_back("closed");
    return broken;
}

TEST_F(AttackFairness, EveryAttackOfTheGameIsFairToAFighterThatWatchesIt)
{
    const std::vector<PatternVerdict> verdicts = PlayEveryGameAttack();
    ASSERT_GT(verdicts.size(), 0u);
    for (const PatternVerdict& verdict : verdicts) {
        SCOPED_TRACE(verdict.path);
        EXPECT_GT(verdict.frames, 0) << "the attack was fired and played";
        EXPECT_GE(verdict.nearest_appearance, kClearance)
            << "a shot appeared " << verdict.nearest_appearance << " px from the fighter at frame " << verdict.nearest_frame;
        if (verdict.first_burn >= 0)
            EXPECT_GE(verdict.warned_frames, kWarning)
                << "a beam burns at frame " << verdict.first_burn << " after " << verdict.warned_frames
                << " frames of warning";
        EXPECT_EQ(verdict.closed_at, -1) << "the fighter's hit circle had nowhere to go at frame " << verdict.closed_at;
    }
}

// The radius an enemy file gives its body.
float BodyRadius(const std::string& enemy_path)
{
    std::smatch found;
    const std::string text = ReadFile(enemy_path);
    if (!std::regex_search(text, found, std::regex("CollideRadius=\"([0-9.]+)\"")))
        return 0;
    return ParseFloat(found[1].str());
}

// A diver surfaces where its ring of marks shows, under a fighter that stood still; a mine
// bursts with the fighter on top of it. Wherever on the marks, or on the mine's body, the
// fighter stands, no shot of theirs appears near it and it is never closed in.
TEST_F(AttackFairness, ShotsThatRiseWhereTheFighterStandsStartClearOfAnyPlaceOnTheirWarning)
{
    struct Case {
        const char* attack;
        const char* marks;  // the harmless marks shown first, whose spread is the place warned of
        const char* body;   // or the enemy whose body, touched by the fighter's, is that place
    } cases[] = {
        {"Data/Attack/Breach.xml", "Data/Attack/Ripple.xml", nullptr},  // the diver, Lurker
        {"Data/Attack/Spine.xml", nullptr, "Data/Enemy/Urchin.xml"},   // the mine, Urchin
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attack);
        const float warned = c.marks ? Reach(LoadAttack(c.marks)) : BodyRadius(c.body) + kHitRadius;
        ASSERT_GT(warned, 8.0f) << "the warning covers a place";
        const AttackData* data = LoadAttack(c.attack);
        ASSERT_NE(data, nullptr);
        std::vector<Vec2> muzzles{kFighter};
        for (int step = 0; step < 8; ++step) {
            const float angle = static_cast<float>(step) * 45.0f * kDeg;
            muzzles.push_back(Vec2(kFighter.x + warned * std::cos(angle), kFighter.y + warned * std::sin(angle)));
        }
        for (const Vec2& muzzle : muzzles) {
            SCOPED_TRACE(testing::Message() << "risen " << std::hypot(muzzle.x - kFighter.x, muzzle.y - kFighter.y)
                                            << " px from the fighter");
            const PatternVerdict verdict = Play(c.attack, data, muzzle);
            EXPECT_GT(verdict.frames, 0);
            EXPECT_EQ(BrokenRules(verdict), std::vector<std::string>{})
                << "the nearest shot appeared " << verdict.nearest_appearance << " px away at frame " << verdict.nearest_frame;
        }
    }
}

// The highest phase an effect's particles draw at; INT_MIN for none.
int TopPhase(const EffectFile& effect)
{
    int top = std::numeric_limits<int>::min();
    for (int i = 0; i < effect.GetAppearCount(); ++i)
        if (const EffectParticleDef* particle = effect.FindParticleDef(effect.GetAppear(i)->particle))
            top = std::max(top, particle->phase);
    return top;
}

int TopPhase(const SpriteFrameFile& sprite)
{
    int top = std::numeric_limits<int>::min();
    for (int bone = 0; bone < sprite.GetBoneCount(); ++bone)
        top = std::max(top, sprite.GetBonePhase(bone));
    return top;
}

// What hurts is drawn above what does not: the body of every attack that can hurt the
// fighter shows over every ground of every stage, every item and every other effect.
TEST_F(AttackFairness, WhatHurtsIsDrawnAboveGroundsItemsAndHarmlessEffects)
{
    // The bodies that hurt, with the attack file that shows each and its top phase.
    std::map<const EffectFile*, std::pair<std::string, int>> bodies;
    for (const std::string& path : FilesIn("Data/Attack")) {
        const AttackData* data = LoadAttack(path);
        ASSERT_NE(data, nullptr) << path;
        const EffectFile* body = data->FindEffect(data->effect);
        if (body && !data->not_player_hit && data->kind != ATTACK_KIND_SHIELD)
            bodies[body] = {path, TopPhase(*body)};
    }
    ASSERT_FALSE(bodies.empty());
    // Everything else that draws, with its top phase.
    std::vector<std::pair<std::string, int>> harmless;
    for (const std::string& path : FilesIn("Data/Effect"))
        if (const EffectFile* effect = LoadOther<EffectResource>(path); effect && !bodies.count(effect))
            harmless.push_back({path, TopPhase(*effect)});
    for (const std::string& path : FilesIn("Data/Stage")) {
        const StageData* stage = LoadOther<StageResource>(path);
        ASSERT_NE(stage, nullptr) << path;
        for (const auto& [name, ground] : stage->Grounds())
            if (const SpriteFrameFile* sprite = ground->FindSprite(ground->sprite))
                harmless.push_back({path + " ground " + name.Text(), TopPhase(*sprite)});
    }
    ASSERT_FALSE(harmless.empty());
    for (const auto& [body, shown] : bodies)
        for (const auto& [other, other_phase] : harmless)
            EXPECT_GT(shown.second, other_phase) << "the body of " << shown.first << " draws under " << other;
}

// Each rule catches the pattern made to break it, and only that one.
TEST_F(AttackFairness, EachRuleCatchesAPatternThatBreaksIt)
{
    struct Case {
        const char* what;
        const char* body;
        std::vector<std::string> broken;
    } cases[] = {
        {"a slow ring with gaps", "<Attack Damage=\"5\"><Concurrent Num=\"12\" Offset=\"30\" /><Bullet Speed=\"2\" Radius=\"4\" /></Attack>", {}},
        {"a shot that lands beside the fighter in its first frame",
         "<Attack Damage=\"5\"><Bullet Speed=\"150\" Radius=\"4\" /></Attack>", {"clearance"}},
        {"a beam that burns at once, short of the fighter",
         "<Attack Damage=\"5\" End=\"60\"><Laser Radius=\"4\" Length=\"100\" /></Attack>",
         {"warning"}},
        {"a beam that burns after a warning shorter than half a second",
         "<TimeKey><Attack Frame=\"20\" Intp=\"Fix\" Attack=\"tests/fixtures/attack/Burn.xml\" Rot=\"0\" /></TimeKey>"
         "<Attack End=\"21\" NotPlayerHit=\"true\" Effect=\"Data/Effect/Laser.xml\"><Laser Radius=\"2\" Length=\"400\" /></Attack>",
         {"warning"}},
        {"a ring without a gap the fighter fits through",
         "<Attack Damage=\"5\"><Concurrent Num=\"64\" Offset=\"5.625\" /><Bullet Speed=\"2\" Radius=\"18\" /></Attack>",
         {"closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PatternVerdict verdict = Play(c.what, Rules(c.body));
        EXPECT_GT(verdict.frames, 0);
        EXPECT_EQ(BrokenRules(verdict), c.broken);
    }
}

}  // namespace
