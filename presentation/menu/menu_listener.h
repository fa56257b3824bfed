#pragma once

#include "engine/core/short_key.h"

class MenuController;
class MenuLayer;
class MenuObject;

// What a menu tells its owner, at once, from inside MenuController::Init or Update. The owner
// may call back into the controller from any of these (open or close layers, set values).
class MenuListener {
public:
    virtual ~MenuListener() = default;

    // Pushed or added as overlay, opened, and its InitAction has run.
    virtual void OnLayerOpen(MenuLayer*) {}
    // Finished and about to be deleted.
    virtual void OnLayerClose(MenuLayer*) {}
    // Notify commands of the menu's, a layer's and an object's lists: the Name and Param
    // written in the file.
    virtual void OnMenuNotify(MenuController*, const ShortKey&, float) {}
    virtual void OnLayerNotify(MenuLayer*, const ShortKey&, float) {}
    virtual void OnObjectNotify(MenuObject*, const ShortKey&, float) {}
    // A list, selector or slider changed by input.
    virtual void OnValueChanged(MenuObject*) {}
    // A cursor selected another object; before is null when a layer opens with its cursor.
    virtual void OnCursorMoved(MenuObject* /*now*/, MenuObject* /*before*/) {}
};
