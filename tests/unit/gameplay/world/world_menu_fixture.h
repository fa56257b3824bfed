#pragma once

#include <string>
#include <vector>

#include "engine/core/rect.h"
#include "gameplay/world/world_menu.h"
#include "gameplay/world/world_menu_host.h"
#include "presentation/menu/menu_controller.h"
#include "presentation/menu/menu_layer.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "presentation/sprite_frame/sprite_frame_bone_font.h"
#include "tests/unit/presentation/menu/menu_fixture.h"

// The play as its menus see it: a field, the fade and playback switches, a score, and a
// line per call ("Finish Dead", "Revive", "TakeOver", "OpenReplayMenu 1"). The frame-skip
// divisor keeps the last value written; -1 until one is.
class RecordingMenuHost final : public WorldMenuHost {
public:
    const Rect& GetFieldRect() const override { return field; }
    MenuServices GetMenuServices() const override { return services; }
    bool IsFading() const override { return fading; }
    bool IsReplayPlayback() const override { return playback; }
    const Score* GetScore() const override { return score; }
    const ScoreData* GetScoreData() const override { return score_data; }

    void Finish(const ShortKey& result) override { calls.push_back("Finish " + result.Text()); }
    void RevivePlayer() override { calls.push_back("Revive"); }
    void TakeOver() override { calls.push_back("TakeOver"); }
    void OpenReplayMenu(bool cancel_allowed) override
    {
        calls.push_back(std::string("OpenReplayMenu ") + (cancel_allowed ? "1" : "0"));
    }
    void SetFrameSkipDivisor(int value) override { divisor = value; }

    Rect field{0, 0, 640, 480};
    MenuServices services;
    bool fading = false;
    bool playback = false;
    const Score* score = nullptr;
    const ScoreData* score_data = nullptr;
    std::vector<std::string> calls;
    int divisor = -1;
};

// The menu world of the presentation tests (scripted keys on the default bindings, the
// recording sound device, the music player and the effect runtime) behind the recording
// host.
class WorldMenuTest : public MenuTest {
protected:
    WorldMenuTest() { host_.services = Services(); }

    // One frame of the play for this menu: the keys are held (all others let go), sampled,
    // the menu updated, then the sounds.
    template <typename Menu>
    void Step(Menu& menu, std::initializer_list<int> keys = {})
    {
        input_.keys = {};
        for (int key : keys)
            input_.keys[static_cast<std::size_t>(key)] = true;
        input_.Step();
        menu.Update();
        sounds_.Update();
    }

    template <typename Menu>
    void Steps(Menu& menu, int count)
    {
        for (int i = 0; i < count; ++i)
            Step(menu);
    }

    // A key pressed in one frame and let go in the next.
    template <typename Menu>
    void Press(Menu& menu, int key)
    {
        Step(menu, {key});
        Step(menu);
    }

    static MenuLayer* Page(const WorldMenu& menu, const char* name = "Main")
    {
        return menu.GetController() ? menu.GetController()->FindLayer(name) : nullptr;
    }

    static std::string BoneText(const MenuLayer* layer, const char* bone)
    {
        if (layer == nullptr || layer->GetSprite() == nullptr)
            return "<no page>";
        SpriteFrame& sprite = *layer->GetSprite();
        const int index = sprite.FindBone(bone);
        if (index < 0)
            return "<no bone>";
        auto* font = dynamic_cast<SpriteFrameBoneFont*>(sprite.GetBone(index));
        return font && font->GetSprite() ? font->GetSprite()->text : "<no text>";
    }

    static Color BoneColor(const MenuLayer* layer, const char* bone)
    {
        return layer && layer->GetSprite() ? layer->GetSprite()->GetBoneColor(bone) : Color();
    }

    bool EffectsRun() const { return effect_manager_.IsUpdateEnable(); }

    RecordingMenuHost host_;
};
