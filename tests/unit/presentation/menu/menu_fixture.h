#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/config.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/menu/menu_controller.h"
#include "presentation/menu/menu_data.h"
#include "presentation/menu/menu_layer.h"
#include "presentation/menu/menu_listener.h"
#include "presentation/menu/menu_object.h"
#include "presentation/menu/menu_resource.h"
#include "presentation/menu/menu_services.h"
#include "presentation/screen/bgm_player.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "presentation/sprite_frame/sprite_frame_bone_font.h"
#include "tests/support/default_keys.h"
#include "tests/support/scripted_input.h"
#include "tests/unit/presentation/sprite_frame/sprite_frame_fixture.h"

// The text a page's font bone shows, or what is missing on the way to it.
inline std::string LayerBoneText(const MenuLayer* layer, const char* bone)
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

inline std::string ValueText(float value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

// Writes down every call, one line each, e.g. "CursorMoved Option Start" or
// "LayerNotify Main Opened 0".
class RecordingMenuListener : public MenuListener {
public:
    void OnLayerOpen(MenuLayer* layer) override { Add("LayerOpen " + layer->GetName().Text()); }
    void OnLayerClose(MenuLayer* layer) override { Add("LayerClose " + layer->GetName().Text()); }
    void OnMenuNotify(MenuController*, const ShortKey& key, float value) override
    {
        Add("MenuNotify " + key.Text() + " " + ValueText(value));
    }
    void OnLayerNotify(MenuLayer* layer, const ShortKey& key, float value) override
    {
        Add("LayerNotify " + layer->GetName().Text() + " " + key.Text() + " " + ValueText(value));
    }
    void OnObjectNotify(MenuObject* object, const ShortKey& key, float value) override
    {
        Add("ObjectNotify " + object->GetKey().Text() + " " + key.Text() + " " + ValueText(value));
    }
    void OnValueChanged(MenuObject* object) override
    {
        Add("ValueChanged " + object->GetKey().Text() + " " + ValueText(object->GetValue()) + " " +
            std::to_string(object->GetIndex()));
    }
    void OnCursorMoved(MenuObject* now, MenuObject* before) override
    {
        Add("CursorMoved " + now->GetKey().Text() + " " + (before ? before->GetKey().Text() : "-"));
    }

    void Add(const std::string& line) { lines.push_back(line); }

    std::vector<std::string> lines;
};

// The sprite-frame world (the project folder as working directory, a cache on the recording
// draw device, a sound manager on the recording sound device) plus what a menu reaches: the
// effect runtime, the music player and scripted keys on the default bindings. Menus are
// loaded from Data/ or from XML texts written to the temporary folder.
class MenuTest : public SpriteFrameTest {
protected:
    MenuTest() { config_.ResetDefaults(); }
    ~MenuTest() override
    {
        controller_.reset();
        effect_manager_.Clear();
        music_.Stop();
    }

    MenuServices Services()
    {
        MenuServices services;
        services.sounds = &sounds_;
        services.effects = &effect_manager_;
        services.music = &music_;
        services.input = InputDevices{&config_, input_.manager.get()};
        services.sprites.sounds = &sounds_;
        return services;
    }

    const MenuData* LoadMenu(const std::string& path)
    {
        MenuResource* resource = cache_.LoadOrShare<MenuResource>(path);
        if (!resource)
            return nullptr;
        loaded_.push_back(resource);
        return resource->Get();
    }

    // The text as a menu file of the temporary folder, loaded. Paths inside it name Data/.
    const MenuData* LoadMenuText(const std::string& name, const std::string& xml)
    {
        const std::filesystem::path path = folder_.Path() / name;
        WriteFile(path, xml);
        return LoadMenu(path.string());
    }

    // A controller with the recording listener, started on the menu.
    MenuController& Start(const MenuData* data, MenuListener* listener = nullptr)
    {
        controller_ = std::make_unique<MenuController>(listener ? listener : &listener_, Services());
        controller_->Init(data, Matrix());
        return *controller_;
    }

    // One frame: the keys are held (all others let go), sampled, the menu updated, then the
    // sounds.
    void Frame(std::initializer_list<int> keys = {})
    {
        input_.keys = {};
        for (int key : keys)
            input_.keys[static_cast<std::size_t>(key)] = true;
        input_.Step();
        controller_->Update();
        sounds_.Update();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    int SoundsStarted() const { return shared_->voices_made; }

    EffectManager effect_manager_{&sounds_};
    BgmPlayer music_{cache_, &sounds_};
    Config config_;
    ScriptedInput input_;
    RecordingMenuListener listener_;
    std::unique_ptr<MenuController> controller_;
};
