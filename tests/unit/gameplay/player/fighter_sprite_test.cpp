// The game's fighter sprite frame holds every animation the fighter's states play, and each
// raises the notifications its move is timed by, in the order the move needs them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/player/player.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "tests/unit/presentation/sprite_frame/sprite_frame_fixture.h"

namespace {

class FighterSprite : public SpriteFrameTest {
protected:
    // Each notification of the animation as "Key=Value", in the order raised, each once.
    std::vector<std::string> Notifies(const ShortKey& anime)
    {
        SpriteFrame frame(Services());
        frame.Init(file_, Matrix());
        frame.Play(anime);
        std::vector<std::string> seen;
        for (int i = 0; i < 200 && !frame.IsAnimeEnd(); ++i) {
            frame.Update(nullptr);
            for (const char* key : {"Invincible", "Warp", "Exec", "Blade", "End"}) {
                const std::string* value = frame.GetNotify(key);
                const std::string text = value ? std::string(key) + "=" + *value : "";
                if (value && (seen.empty() || seen.back() != text))
                    seen.push_back(text);
            }
        }
        EXPECT_TRUE(frame.IsAnimeEnd()) << anime.Text() << " never ends";
        return seen;
    }

    const SpriteFrameFile* file_ = Load("Data/Sprite/Fighter.xml");
};

TEST_F(FighterSprite, HoldsEveryAnimationTheStatesPlayAndTheBonesTheyRead)
{
    ASSERT_NE(file_, nullptr);
    for (const ShortKey& name : Player::kAnimeNames)
        EXPECT_NE(file_->FindAnime(name), nullptr) << name.Text();
    EXPECT_GE(file_->FindBone("Body"), 0);
    EXPECT_GE(file_->FindBone("Blade"), 0);
}

TEST_F(FighterSprite, MovesRaiseTheirNotificationsInOrder)
{
    ASSERT_NE(file_, nullptr);
    struct Case {
        const char* anime;
        std::vector<std::string> notifies;
    };
    const std::vector<std::string> dash = {"Invincible=true", "Warp=", "Invincible=false", "End="};
    const std::vector<std::string> swing = {"Blade=Invisible", "Blade=Visible", "End="};
    const std::vector<std::string> special = {"Invincible=true", "Exec=", "Invincible=false"};
    const Case cases[] = {
        {"DashN", dash},    {"DashS", dash},    {"SplashN", dash},  {"SplashS", dash},   {"BladeF", swing},
        {"BladeS", swing},  {"BladeB", swing},  {"SmashF", swing},  {"SmashS", swing},   {"SmashB", swing},
        {"Spear", special}, {"Ruler", special}, {"Reload", {}},     {"Cancel", {}},      {"Knock", {}},
        {"Dead", {}},       {"Revive", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Notifies(c.anime), c.notifies) << c.anime;
}

TEST_F(FighterSprite, WalkingAndChargingLoop)
{
    ASSERT_NE(file_, nullptr);
    for (const char* name : {"Wait", "MoveF", "MoveS", "MoveB", "ChargeF", "ChargeS", "ChargeB"})
        EXPECT_TRUE(file_->FindAnime(name)->IsLoop()) << name;
}

}  // namespace
