#pragma once

#include <string>

#include "frontend/scene/scene.h"
#include "frontend/screen/screen_menu.h"
#include "presentation/menu/menu_listener.h"

class IndicateBase;

// The stage select: practice plays of the areas the player has reached. The page shows the
// name, caption and picture of the item under the cursor; leaving it without a practice
// goes back to the title.
class StageSelectScene final : public Scene, public MenuListener {
public:
    static constexpr const char* kMenuPath = "Data/Menu/AreaSelect.xml";

    // The cursor starts on the practice of that stage and start key (a zero key: none).
    StageSelectScene(const ShortKey& name, std::string world_path, int stage, const ShortKey& start_key);

    void Start() override;
    void Update() override;

    void OnLayerOpen(MenuLayer* layer) override;
    void OnLayerNotify(MenuLayer* layer, const ShortKey& key, float value) override;
    void OnObjectNotify(MenuObject* object, const ShortKey& key, float value) override;
    void OnCursorMoved(MenuObject* now, MenuObject* before) override;

    // Null without its menu file.
    MenuController* GetMenu() const { return menu_.GetController(); }

private:
    void Leave();

    ScreenMenu menu_;
    std::string world_path_;
    ShortKey decided_;
    int stage_;
    ShortKey start_key_;
};

// Enables and shows the items whose progress the Arrival has reached; disables and hides
// the others.
void ShowOpenPracticeItems(MenuLayer& layer, int arrival);
// Fills the bones "Name", "Caption" and "Pict" from the practice of that item key; without
// one the texts are emptied and the picture hidden.
void ShowPracticeDetails(IndicateBase& page, const ShortKey& item_key);
// The key of the object under the layer's cursor, or the zero key.
ShortKey CurrentItemKey(const MenuLayer& layer);
