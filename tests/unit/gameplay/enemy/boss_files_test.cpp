// The bosses' files, loaded through the cache like a stage loads them: every key
// their scripts and attacks use finds its file, every bone they name is on their sprite, and
// every animation they play is in it, down through their parts and the attacks' own attacks.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "gameplay/attack/attack_data.h"
#include "gameplay/enemy/enemy_data.h"
#include "gameplay/enemy/enemy_resource.h"
#include "tests/unit/presentation/sprite_frame/sprite_frame_fixture.h"

namespace {

// Walks a loaded boss down every name it uses: CheckEnemy calls CheckAction for each action of
// each state, and CheckAction goes on to CheckAttack for the attacks it fires and back into
// CheckEnemy for the parts it summons. Each failure carries a where-string built from the file and
// state, so a fault deep in a part's attack still says where it came from.
class BossFilesTest : public SpriteFrameTest {
protected:
    // The sprite is checked first because every bone and animation lookup below goes through it.
    // ASSERT_NE returns from this function only, so a part without a sprite skips its own checks
    // while its parent goes on.
    void CheckEnemy(const EnemyData& data, const std::string& file)
    {
        const SpriteFrameFile* sprite = data.FindSprite(data.sprite);
        ASSERT_NE(sprite, nullptr) << file << ": its sprite frame";
        for (const auto& [alias, state] : data.Aliases()) {
            EXPECT_NE(data.FindState(state), nullptr) << file << ": alias " << alias.Text() << " names " << state.Text();
        }
        // The names of every summon, over all states, are gathered before any notify is checked,
        // so a notify in one state may name a part mounted in another.
        std::set<std::string> appear_names;
        for (const auto& [name, state] : data.States())
            for (const auto& action : state)
                if (action->type == ENEMY_ACTION_SUMMON)
                    appear_names.insert(action->appear_name.Text());
        for (const auto& [name, state] : data.States())
            for (const auto& action : state)
                CheckAction(data, *sprite, *action, file + ", state " + name.Text());
        for (const auto& [name, state] : data.States())
            for (const auto& action : state)
                if (action->type == ENEMY_ACTION_CHILD_NOTIFY && !action->appear_name.IsZero()) {
                    // A set holds each name once, so the count is 1 exactly when the notified name
                    // belongs to some summon of this enemy.
                    EXPECT_EQ(appear_names.count(action->appear_name.Text()), 1u)
                        << file << ": it tells " << action->appear_name.Text() << ", a part it never mounts";
                }
    }

    // The attack and summon blocks are checked whatever the action's type. The switch that follows
    // then checks the single name that the type itself refers to.
    void CheckAction(const EnemyData& data, const SpriteFrameFile& sprite, const EnemyActionData& action,
                     const std::string& where)
    {
        if (const EnemyAttackData* attack = action.BlockOf<EnemyAttackData>()) {
            const AttackData* fired = data.FindAttack(attack->attack);
            EXPECT_NE(fired, nullptr) << where << ": attack " << attack->attack.Text();
            if (fired)
                CheckAttack(*fired, attack->attack.Text());
            // Only a bone position names a bone, so other positions are not looked up on the
            // sprite.
            if (attack->pos == ENEMY_ATTACK_POS_BONE) {
                EXPECT_GE(sprite.FindBone(attack->bone), 0) << where << ": bone " << attack->bone.Text();
            }
        }
        if (const EnemySummonData* summon = action.BlockOf<EnemySummonData>()) {
            const EnemyData* child = data.FindChild(summon->child);
            EXPECT_NE(child, nullptr) << where << ": part " << summon->child.Text();
            // The mount bone is looked up on the parent's sprite, and this is done even when the
            // part's own file is not found.
            EXPECT_GE(sprite.FindBone(summon->bone), 0) << where << ": mount " << summon->bone.Text();
            if (child)
                CheckEnemy(*child, summon->child.Text());
        }
        const std::string name = action.name.Text();
        switch (action.type) {
        case ENEMY_ACTION_EFFECT:
            EXPECT_NE(data.FindEffect(action.name), nullptr) << where << ": effect " << name;
            break;
        case ENEMY_ACTION_SOUND:
            EXPECT_NE(data.FindSound(action.name), nullptr) << where << ": sound " << name;
            break;
        case ENEMY_ACTION_ANIME:
            EXPECT_NE(sprite.FindAnime(action.name), nullptr) << where << ": animation " << name;
            break;
        case ENEMY_ACTION_STATE:
            EXPECT_NE(data.FindState(action.name), nullptr) << where << ": state " << name;
            break;
        case ENEMY_ACTION_END_ATTACK:
            // An EndAttack with a zero name is let through without any lookup.
            if (!action.name.IsZero()) {
                EXPECT_NE(data.FindAttack(action.name), nullptr) << where << ": ends attack " << name;
            }
            break;
        default:
            // Types the switch does not name pass as long as they are not negative.
            EXPECT_GE(action.type, 0) << where << ": an action of an unknown name";
        }
    }

    // Collects the effect and attack keys an attack may use, from its bullet, blade and shield
    // blocks and from its effect and attack time tracks. Zero keys are skipped. It then recurses
    // into every attack it can fire, keyed by that attack's own name.
    void CheckAttack(const AttackData& attack, const std::string& file)
    {
        for (const ShortKey& effect : {attack.effect, attack.hit_effect, attack.appear_effect})
            if (!effect.IsZero()) {
                EXPECT_NE(attack.FindEffect(effect), nullptr) << file << ": effect " << effect.Text();
            }
        if (!attack.appear_sound.IsZero()) {
            EXPECT_NE(attack.FindSound(attack.appear_sound), nullptr) << file << ": sound " << attack.appear_sound.Text();
        }
        std::vector<ShortKey> effects, attacks;
        if (const AttackBulletData* bullet = attack.KindBlock<AttackBulletData>()) {
            effects.push_back(bullet->end_effect);
            attacks.push_back(bullet->appear);
        }
        if (const AttackBladeData* blade = attack.KindBlock<AttackBladeData>())
            effects.insert(effects.end(), {blade->crash_effect, blade->repulse_effect});
        if (const AttackShieldData* shield = attack.KindBlock<AttackShieldData>())
            effects.push_back(shield->break_effect);
        for (const AttackTimeKey& key : attack.Track(ATTACK_TIME_KEY_EFFECT))
            effects.push_back(key.value.Name());
        for (const AttackTimeKey& key : attack.Track(ATTACK_TIME_KEY_ATTACK))
            attacks.push_back(key.value.Name());
        for (const ShortKey& effect : effects)
            if (!effect.IsZero()) {
                EXPECT_NE(attack.FindEffect(effect), nullptr) << file << ": effect " << effect.Text();
            }
        for (const ShortKey& key : attacks)
            if (!key.IsZero()) {
                const AttackData* next = attack.FindAttack(key);
                EXPECT_NE(next, nullptr) << file << ": attack " << key.Text();
                // An attack that names itself is checked only once instead of recursing into
                // itself again.
                if (next && next != &attack)
                    CheckAttack(*next, key.Text());
            }
    }
};

TEST_F(BossFilesTest, EveryNameTheBossesUseFindsItsFileBoneOrAnimation)
{
    for (const char* path : {"Data/Enemy/JetKnight.xml", "Data/Enemy/Autha.xml", "Data/Enemy/Esperanza.xml"}) {
        SCOPED_TRACE(path);
        EnemyResource* file = cache_.LoadOrShare<EnemyResource>(path);
        ASSERT_NE(file, nullptr);
        loaded_.push_back(file);
        const EnemyData& boss = *file->Get();
        // Unlike the next test, only these three bosses are walked down every name.
        EXPECT_TRUE(boss.boss) << "a boss's life gauge";
        EXPECT_FALSE(boss.preview_name.empty()) << "its name on the gauge";
        CheckEnemy(boss, path);
    }
}

// A part a boss mounts shows a gauge of its own under the boss's once it is hit: the part's
// name labels it, so the bars under the boss's say what they are.
TEST_F(BossFilesTest, TheGaugeOfEveryPartABossMountsIsLabelledWithThePartsName)
{
    // Only summons marked attach count as mounted parts. A child that FindChild cannot resolve is
    // skipped here rather than failed, and each boss must mount at least one part.
    for (const char* path : {"Data/Enemy/Warden.xml", "Data/Enemy/JetKnight.xml", "Data/Enemy/Autha.xml",
                             "Data/Enemy/Gigas.xml", "Data/Enemy/Atis.xml", "Data/Enemy/Esperanza.xml",
                             "Data/Enemy/Sacred.xml", "Data/Enemy/Erase.xml"}) {
        SCOPED_TRACE(path);
        EnemyResource* file = cache_.LoadOrShare<EnemyResource>(path);
        ASSERT_NE(file, nullptr);
        loaded_.push_back(file);
        const EnemyData& boss = *file->Get();
        int parts = 0;
        for (const auto& [name, state] : boss.States())
            for (const auto& action : state)
                if (const EnemySummonData* summon = action->BlockOf<EnemySummonData>(); summon && summon->attach)
                    if (const EnemyData* part = boss.FindChild(summon->child)) {
                        EXPECT_FALSE(part->preview_name.empty()) << summon->child.Text() << " has no name on its gauge";
                        ++parts;
                    }
        EXPECT_GT(parts, 0) << "it mounts parts";
    }
}

}  // namespace
