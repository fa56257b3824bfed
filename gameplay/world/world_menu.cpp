/*
 * Holds what the in-stage menus share. InitController builds a controller centred on the host's
 * play field, and OpenLayer marks the menu open and freezes effects. Each subclass calls
 * UpdateController and then CloseWhenIdle every frame, so the open flag and the effect freeze end
 * together.
 */
#include "gameplay/world/world_menu.h"

#include "engine/core/matrix.h"
#include "gameplay/world/world_menu_host.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/menu/menu_controller.h"
#include "presentation/menu/menu_layer.h"

WorldMenu::WorldMenu(WorldMenuHost& host) : host_(host) {}

WorldMenu::~WorldMenu()
{
    // Effects are turned back on even when the menu is destroyed while open, so the freeze never
    // outlasts the menu.
    SetEffectsUpdate(true);
    controller_.reset();
}

void WorldMenu::InitController(const MenuData* data)
{
    controller_.reset();
    if (data == nullptr)
        return;
    const Rect& field = host_.GetFieldRect();
    Matrix root;
    // Elements 6 and 7 take the field's centre: a field of 0,0,640,480 places the menu root at
    // 320,240.
    root.m[6] = (field.left + field.right) * 0.5f;
    root.m[7] = (field.top + field.bottom) * 0.5f;
    controller_ = std::make_unique<MenuController>(this, host_.GetMenuServices());
    controller_->Init(data, root);
}

void WorldMenu::Draw()
{
    if (controller_)
        controller_->Draw(Matrix::kIdentity);
}

void WorldMenu::OpenLayer(const ShortKey& layer)
{
    open_ = true;
    if (controller_)
        controller_->OpenLayer(layer);
    SetEffectsUpdate(false);
}

void WorldMenu::UpdateController()
{
    if (controller_)
        controller_->Update();
}

void WorldMenu::CloseWhenIdle()
{
    // A menu without a controller closes at its first check; one with a controller stays open
    // until the controller is idle.
    if (!open_ || (controller_ && !controller_->IsIdle()))
        return;
    open_ = false;
    SetEffectsUpdate(true);
}

MenuLayer* WorldMenu::TopLayerNamed(const ShortKey& name) const
{
    MenuLayer* top = controller_ ? controller_->TopLayer() : nullptr;
    return top && top->GetName() == name ? top : nullptr;
}

bool WorldMenu::MenuKey(int key, int query) const
{
    return AnyPlayerMenuKey(key, query, host_.GetMenuServices().input);
}

void WorldMenu::SetEffectsUpdate(bool enable)
{
    if (EffectManager* effects = host_.GetMenuServices().effects)
        effects->SetUpdateEnable(enable);
}
