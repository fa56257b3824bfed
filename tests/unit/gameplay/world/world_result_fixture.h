#pragma once

// The result page of an area behind a recording play with a score of its own rules, on a
// page whose sprite names one step, or on the game's own result page.
#include "tests/unit/gameplay/world/world_menu_fixture.h"

#include <memory>
#include <string>

#include "engine/core/xml_element.h"
#include "engine/core/xml_reader.h"
#include "gameplay/score/score.h"
#include "gameplay/score/score_data.h"
#include "gameplay/world/world_result.h"
#include "presentation/resource/sound_resource.h"

// A page of the result's text bones whose opening names one step at one frame, and then
// the step None.
inline std::string StepPage(const char* state, int frame)
{
    return std::string(R"(<SpriteFrame><Font><Small Path="Data/Font/Small.xml" /></Font><Bone><Bone Name="Root">)") +
           R"(<Bone Name="Score" Font="Small" /><Bone Name="Item" Font="Small" /><Bone Name="Destroy" Font="Small" />)" +
           R"(<Bone Name="Time" Font="Small" /><Bone Name="Rate" Font="Small" /><Bone Name="Heat" Font="Small" />)" +
           R"(<Bone Name="Damage" Font="Small" /><Bone Name="Total" Font="Small" /></Bone></Bone>)" +
           R"(<Anime><Step Name="Step" End="400"><Track Name="Root"><Notify Frame=")" + std::to_string(frame) +
           R"(" Key="State" Value=")" + state + R"(" /><Notify Frame=")" + std::to_string(frame + 5) +
           R"(" Key="State" Value="None" /></Track></Step></Anime></SpriteFrame>)";
}

inline std::string StepMenu(const std::string& page_path)
{
    return R"(<Menu><Sprite><Page Path=")" + page_path + R"(" /></Sprite><Layer>)" +
           R"(<Main Name="Main" Sprite=")" + page_path + R"(" OpenAnime="Step" /></Layer></Menu>)";
}

// Rate 1 to 8 and heat 0.2 to 1; items are worth Base at rate 1 and the listed events count.
inline constexpr const char* kResultRules = R"(<Score Base="100" Max="999999999">
  <Rate Min="1" Max="8" /><Heat Min="0.2" Max="1" /></Score>
  <Event><Damage /><Break /></Event>)";

class WorldResultTest : public WorldMenuTest {
protected:
    WorldResultTest()
    {
        XmlElement document;
        XmlReader(document).Feed(kResultRules);
        rules_.Read(document);
        score_ = std::make_unique<Score>(&rules_, nullptr);
        host_.score = score_.get();
        host_.score_data = &rules_;
    }

    // The area's score is points: items worth that much, or for a negative one, twice as
    // much in an earlier area and a continue that halved it since.
    void ScoreArea(int points)
    {
        rules_.base = points < 0 ? -2 * points : points;
        rules_.rate_min = 1;
        if (points != 0)
            score_->AddHit();
        if (points < 0) {
            PlayFrames(60);
            score_->PushAreaResult();
            score_->Continue();
        }
    }

    void PlayFrames(int count)
    {
        for (int i = 0; i < count; ++i)
            score_->Update();
    }

    WorldResult& Start(const MenuData* data, const Tov::SoundFile* tick = nullptr)
    {
        menu_ = std::make_unique<WorldResult>(host_);
        menu_->Init(data, tick);
        return *menu_;
    }

    // The page that names the step at the frame, opened. Its files are named after the step
    // (the cache knows a file by its name's first seven characters), so each step is a page
    // of its own.
    WorldResult& OpenAt(const char* state, int frame = 0, const Tov::SoundFile* tick = nullptr)
    {
        const std::string page = (folder_.Path() / (std::string(state) + "Page.xml")).string();
        WriteFile(page, StepPage(state, frame));
        WorldResult& menu = Start(LoadMenuText(std::string(state) + "Menu.xml", StepMenu(page)), tick);
        menu.Open();
        return menu;
    }

    WorldResult& OpenGamePage(const Tov::SoundFile* tick = nullptr)
    {
        WorldResult& menu = Start(LoadMenu("Data/Menu/Result.xml"), tick);
        menu.Open();
        return menu;
    }

    const Tov::SoundFile* Tick()
    {
        SoundResource* tick = cache_.LoadOrShare<SoundResource>("Data/Sound/ResultTick.wav");
        loaded_.push_back(tick);
        return tick ? tick->Get() : nullptr;
    }

    void Skip(WorldResult& menu) { menu.OnLayerNotify(Page(menu), "Skip", 0); }

    ScoreData rules_;
    std::unique_ptr<Score> score_;
    std::unique_ptr<WorldResult> menu_;
};
