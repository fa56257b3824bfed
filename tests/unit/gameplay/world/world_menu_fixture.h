#pragma once

#include <string>
#include <vector>

#include "gameplay/world/world_menu.h"
#include "presentation/menu/menu_controller.h"
#include "presentation/menu/menu_layer.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "presentation/sprite_frame/sprite_frame_bone_font.h"
#include "tests/unit/gameplay/world/recording_menu_host.h"
#include "tests/unit/presentation/menu/menu_fixture.h"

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

    // The cursor moves down one line, then Ok.
    template <typename Menu>
    void ChooseNextLine(Menu& menu)
    {
        Press(menu, kKeyDown);
        Steps(menu, 5);
        Press(menu, kKeyOk);
    }

    // The page left by its Exit key, or by choosing its next line.
    template <typename Menu>
    void Leave(Menu& menu, bool by_exit_key)
    {
        if (by_exit_key)
            Press(menu, kKeyExit);
        else
            ChooseNextLine(menu);
    }

    static MenuLayer* Page(const WorldMenu& menu, const char* name = "Main")
    {
        return menu.GetController() ? menu.GetController()->FindLayer(name) : nullptr;
    }

    static std::string BoneText(const MenuLayer* layer, const char* bone)
    {
        return LayerBoneText(layer, bone);
    }

    static Color BoneColor(const MenuLayer* layer, const char* bone)
    {
        return layer && layer->GetSprite() ? layer->GetSprite()->GetBoneColor(bone) : Color();
    }

    bool EffectsRun() const { return effect_manager_.IsUpdateEnable(); }

    RecordingMenuHost host_;
};
