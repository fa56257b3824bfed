// The boss fights with parts that break, from the game's own files, played headless against a
// fighter that never moves: their phases come in order as they are damaged, a broken part is
// gone with its pattern, and each falls with its end sequence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "gameplay/enemy/enemy_life_gauge.h"
#include "gameplay/enemy/enemy_resource.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "tests/unit/gameplay/enemy/script_fixture.h"

namespace {

struct BossFightCase {
    const char* path;
    const char* name;
    std::vector<std::string> parts;  // the AppearNames of the parts that break off
    const char* part_attack;         // the attack every part fires
    const char* revenge;             // the attack that answers a broken part at once
    std::vector<std::string> phases;         // a state of each phase, in the order they come
    std::vector<std::string> phase_attacks;  // an attack each phase fires
    // The life below which each phase after the first begins; the first phase also ends there
    // with its parts still standing.
    std::vector<int> phase_lives;
    const char* on_notice;   // told to the stage when the boss can be hurt
    const char* end_notice;  // told to the stage as it falls
};

const BossFightCase kFights[] = {
    {"Data/Enemy/JetKnight.xml", "Jet", {"WingL", "WingR"}, "JetFan", "JetFan",
     {"Guard", "Charge", "Fury"}, {"JetLanc", "JetBlad", "JetSpir"}, {1600, 700}, "JetOn", "JetEnd"},
    {"Data/Enemy/Autha.xml", "Autha", {"Gun1", "Gun2", "Gun3", "Gun4"}, "AuthaSh", "AuthaCr",
     {"Court", "Sweep", "Storm"}, {"AuthaCr", "AuthaBe", "AuthaRo"}, {2200, 1000}, "AuthaOn", "AuthEnd"},
    {"Data/Enemy/Esperanza.xml", "Ark", {"WingL", "WingR"}, "Gaff", "Squall",
     {"Broadside", "CrossL", "Sweep", "Gale"}, {"Tide", "Geyser", "Keel", "Sirocco"}, {4600, 3700, 1600},
     "EspOn", "EspEnd"},
};

class BossFightTest : public ScriptPlay {
protected:
    struct Shot {
        std::string attack;
        Vec2 at;
    };

    std::vector<Attack*> FireAttack(const AttackData& data, const Matrix& transform) override
    {
        shots_.push_back({KeyOf(data), Vec2(transform.m[6], transform.m[7])});
        return ScriptPlay::FireAttack(data, transform);
    }

    // The key the boss files know an attack by.
    std::string KeyOf(const AttackData& data) const
    {
        for (const auto& [key, file] : attack_keys_)
            if (file == &data)
                return key;
        return "";
    }

    const EnemyData& Load(const std::string& path)
    {
        EnemyResource* file = cache_.LoadOrShare<EnemyResource>(path);
        EXPECT_NE(file, nullptr) << path;
        loaded_.push_back(file);
        Learn(*file->Get());
        return *file->Get();
    }

    void Learn(const EnemyData& data)
    {
        for (const auto& [name, state] : data.States())
            for (const auto& action : state)
                if (const EnemyAttackData* attack = action->BlockOf<EnemyAttackData>())
                    attack_keys_.push_back({attack->attack.Text(), data.FindAttack(attack->attack)});
        for (const auto& [name, state] : data.States())
            for (const auto& action : state)
                if (const EnemySummonData* summon = action->BlockOf<EnemySummonData>())
                    if (const EnemyData* child = data.FindChild(summon->child))
                        Learn(*child);
    }

    Enemy* Boss() const { return enemies_->Find(fight_->name); }

    std::string State() const
    {
        Enemy* boss = Boss();
        return boss ? ScriptOf(*boss).CurrentState().Text() : "";
    }

    // A state's name as the boss's script keeps it: its first 7 characters.
    static std::string Key(const std::string& state) { return ShortKey(state.c_str()).Text(); }

    void Frame()
    {
        enemies_->Update();
        manager_->Update();
        effects_manager_.Update();
        if (states_.empty() || states_.back() != State())
            states_.push_back(State());
    }

    // Frames until the boss is in the state; false when `limit` frames pass first.
    bool RunUntil(const std::string& state, int limit)
    {
        for (int i = 0; i < limit && State() != Key(state); ++i)
            Frame();
        return State() == Key(state);
    }

    // Frames until the boss has spent `frames` frames in the state; false when `limit` pass first.
    bool RunUntilFrameOf(const std::string& state, int frames, int limit)
    {
        for (int i = 0; i < limit; ++i) {
            if (State() == Key(state) && ScriptOf(*Boss()).Frame() == frames)
                return true;
            Frame();
        }
        return false;
    }

    bool RunUntilFired(const std::string& attack, int limit)
    {
        const std::size_t from = shots_.size();
        for (int i = 0; i < limit; ++i) {
            Frame();
            for (std::size_t k = from; k < shots_.size(); ++k)
                if (shots_[k].attack == attack)
                    return true;
        }
        return false;
    }

    void Hit(Enemy& enemy, float amount) { enemy.Damage(amount, Vec2(), 0, false, true); }

    // Hits the boss with the life it has above the given one until it is at most that; a low
    // defense takes more hits.
    void WearDownTo(int life)
    {
        for (int i = 0; i < 100 && Boss() && Boss()->GetLife() > life; ++i) {
            Hit(*Boss(), static_cast<float>(Boss()->GetLife() - life) + 8.0f);
            Frame();
            Frame();
            Frame();
        }
        ASSERT_TRUE(Boss() && Boss()->GetLife() > 0) << "worn down, not killed";
    }

    void Begin(const BossFightCase& fight)
    {
        fight_ = &fight;
        enemies_->Spawn(Load(fight.path), Matrix::FromPosAngle({200, -40}, 0), fight.name);
        const auto& gauges = enemies_->Gauge().Entries();
        EXPECT_TRUE(std::any_of(gauges.begin(), gauges.end(),
                                [this](const EnemyLifeGaugeEntry& e) { return e.boss && e.enemy.Get() == Boss(); }))
            << "a boss's life gauge from its spawn";
        ASSERT_TRUE(RunUntil(fight.phases[0], 900)) << "the first phase begins";
        EXPECT_EQ(stage_notices_, std::vector<std::string>{fight.on_notice});
    }

    // The order in which the states of the phases were first entered matches the table.
    void ExpectPhasesInOrder() const
    {
        std::size_t last = 0;
        for (std::size_t p = 0; p < fight_->phases.size(); ++p) {
            const auto at = std::find(states_.begin(), states_.end(), Key(fight_->phases[p]));
            ASSERT_NE(at, states_.end()) << "phase " << p + 1 << " was reached";
            const std::size_t index = static_cast<std::size_t>(at - states_.begin());
            EXPECT_GE(index, last) << "phase " << p + 1 << " came after phase " << p;
            last = index;
        }
    }

    const BossFightCase* fight_ = nullptr;
    std::vector<std::pair<std::string, const AttackData*>> attack_keys_;
    std::vector<Shot> shots_;
    std::vector<std::string> states_;
};

TEST_F(BossFightTest, EachPhaseFollowsTheLastAsThePartsBreakAndTheLifeFallsAndTheBossFallsWithItsEnd)
{
    for (const BossFightCase& fight : kFights) {
        SCOPED_TRACE(fight.path);
        Begin(fight);
        for (const std::string& part : fight.parts)
            ASSERT_NE(enemies_->Find(part.c_str()), nullptr) << part << " is mounted";
        EXPECT_TRUE(RunUntilFired(fight.phase_attacks[0], 400)) << "the first phase fires " << fight.phase_attacks[0];
        EXPECT_TRUE(RunUntilFired(fight.part_attack, 200)) << "the parts fire";

        // Every part but the last breaks; its shots stop while the others go on.
        std::vector<Vec2> broken;
        for (std::size_t i = 0; i + 1 < fight.parts.size(); ++i) {
            // Late in the first phase's round the parts and the body are quiet but for answers.
            ASSERT_TRUE(RunUntilFrameOf(fight.phases[0], 160, 450));
            Enemy* part = enemies_->Find(fight.parts[i].c_str());
            ASSERT_NE(part, nullptr);
            broken.push_back(part->GetPosition());
            Hit(*part, 10000);
            EXPECT_TRUE(RunUntilFired(fight.revenge, 4)) << "a broken part is answered at once";
            EXPECT_EQ(enemies_->Find(fight.parts[i].c_str()), nullptr) << fight.parts[i] << " is gone once broken";
        }
        const std::size_t from = shots_.size();
        for (int i = 0; i < 400; ++i)
            Frame();
        int part_shots = 0;
        for (std::size_t k = from; k < shots_.size(); ++k)
            if (shots_[k].attack == fight.part_attack) {
                ++part_shots;
                for (const Vec2& at : broken)
                    EXPECT_GT(std::hypot(shots_[k].at.x - at.x, shots_[k].at.y - at.y), 12.0f)
                        << "a shot from where a broken part was";
            }
        EXPECT_GT(part_shots, 0) << "the last part still fires";
        for (const std::string& state : states_)
            EXPECT_NE(state, Key(fight.phases[1])) << "the second phase waits for the last part";

        Enemy* last = enemies_->Find(fight.parts.back().c_str());
        ASSERT_NE(last, nullptr);
        Hit(*last, 10000);
        ASSERT_TRUE(RunUntil(fight.phases[1], 400)) << "with every part broken the second phase begins";
        EXPECT_TRUE(RunUntilFired(fight.phase_attacks[1], 400)) << "the second phase fires " << fight.phase_attacks[1];

        for (std::size_t p = 2; p < fight.phases.size(); ++p) {
            SCOPED_TRACE("phase " + std::to_string(p + 1));
            WearDownTo(fight.phase_lives[p - 1] - 100);
            ASSERT_TRUE(RunUntil(fight.phases[p], 300)) << "it begins below " << fight.phase_lives[p - 1];
            EXPECT_TRUE(RunUntilFired(fight.phase_attacks[p], 100)) << "it fires " << fight.phase_attacks[p];
        }
        ExpectPhasesInOrder();

        const std::size_t effects = effects_manager_.GetInstanceCount();
        const std::size_t destroyed = score_events_.size();
        Hit(*Boss(), 100000);
        ASSERT_TRUE(RunUntil("Fall", 3)) << "a dead boss falls";
        Frame();
        EXPECT_GT(effects_manager_.GetInstanceCount(), effects) << "its blasts go off";
        EXPECT_EQ(Boss()->GetSprite()->GetAnimeName(), ShortKey("Fall")) << "its last pose";
        int frames = 0;
        while (Boss() && frames < 200) {
            Frame();
            ++frames;
        }
        EXPECT_EQ(Boss(), nullptr) << "it is gone after its end";
        EXPECT_GE(frames, 80) << "its end takes its time";
        EXPECT_EQ(stage_notices_, (std::vector<std::string>{fight.on_notice, fight.end_notice}));
        const bool scored = std::any_of(score_events_.begin() + static_cast<std::ptrdiff_t>(destroyed), score_events_.end(),
                                        [](const Event& e) { return e.event == SCORE_EVENT_ENEMY_DESTROY && e.factor >= 10; });
        EXPECT_TRUE(scored) << "its destruction scores";

        enemies_->EraseAll();
        Frame();
        stage_notices_.clear();
        states_.clear();
    }
}

TEST_F(BossFightTest, TheFirstPhaseEndsByLifeAndShedsThePartsLeft)
{
    for (const BossFightCase& fight : kFights) {
        SCOPED_TRACE(fight.path);
        Begin(fight);
        WearDownTo(fight.phase_lives[0] - 50);
        ASSERT_TRUE(RunUntil(fight.phases[1], 400)) << "the second phase begins below " << fight.phase_lives[0];
        for (const std::string& part : fight.parts)
            EXPECT_EQ(enemies_->Find(part.c_str()), nullptr) << part << " was shed";
        enemies_->EraseAll();
        Frame();
        stage_notices_.clear();
        states_.clear();
    }
}

TEST_F(BossFightTest, TheKnightReelsWhenItsSwordMeetsTheBlade)
{
    const BossFightCase& knight = kFights[0];
    Begin(knight);
    for (const std::string& part : knight.parts)
        Hit(*enemies_->Find(part.c_str()), 10000);
    ASSERT_TRUE(RunUntil("Swing", 400));
    Frame();
    const Attack* sword = nullptr;
    for (const auto& attack : manager_->Attacks())
        if (KeyOf(*attack->Data()) == "JetBlad")
            sword = attack.get();
    ASSERT_NE(sword, nullptr) << "the sword is drawn";
    const Matrix& line = sword->Transform();
    Body(COLLISION_KIND_PLAYER_BLADE, COLLISION_GROUP_PLAYER_BLADE, {line.m[6] + line.m[3] * 30, line.m[7] + line.m[4] * 30}, 8);
    Frame();
    Frame();
    bodies_.clear();
    EXPECT_EQ(State(), "Reel") << "a sword met by the blade staggers the knight";
    EXPECT_TRUE(RunUntil(knight.phases[1], 100)) << "and it comes on again";
}

TEST_F(BossFightTest, AuthasVeilHidesHerUntilASmashBreaksItAndStunsHer)
{
    const BossFightCase& autha = kFights[1];
    Begin(autha);
    WearDownTo(autha.phase_lives[0] - 50);
    ASSERT_TRUE(RunUntilFired("AuthaVe", 200)) << "the veil is raised";
    Frame();
    const int life = Boss()->GetLife();
    EXPECT_LT(Boss()->Damage(50, Vec2(), 0, false, false), 0.0f) << "a hit on the veiled empress is refused";
    EXPECT_EQ(Boss()->GetLife(), life);
    smashing_ = true;
    Body(COLLISION_KIND_PLAYER_BLADE, COLLISION_GROUP_PLAYER_BLADE, Boss()->GetPosition(), 8);
    Frame();
    Frame();
    bodies_.clear();
    EXPECT_EQ(State(), "Stun") << "a smash breaks the veil";
    Frame();
    EXPECT_GE(Boss()->Damage(50, Vec2(), 0, false, false), 0.0f) << "the stunned empress can be hurt";
    EXPECT_LT(Boss()->GetLife(), life);
    EXPECT_TRUE(RunUntilFired("AuthaVe", 200)) << "she raises a new veil";
}

}  // namespace
