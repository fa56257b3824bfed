#pragma once

#include <memory>

#include "frontend/scene/scene.h"
#include "frontend/screen/result_sheet.h"
#include "gameplay/score/score_resource.h"
#include "presentation/menu/menu_listener.h"

class MenuController;
class MenuResource;
class ScoreData;
class SaveData;

// A screen that shows figures on one menu page: it fills the page once, when it starts, and
// goes back to the title menu (with its own name as the title's cursor) once the menu has no
// page left open. Without its menu file, or without a page in it, it reports that as fatal
// (ScreenMenu) and goes back at its first update.
// It reads the save data and never changes it.
class ResultScreenScene : public Scene, public MenuListener {
public:
    static constexpr const char* kScorePath = "Data/Score/Score.xml";

    ResultScreenScene(const ShortKey& name, const char* menu_path);
    ~ResultScreenScene() override;

    void Start() override;
    void Update() override;

protected:
    // The page's contents; the save data and the rules are empty ones when missing.
    virtual ResultSheet MakeSheet(const SaveData& save, const ScoreData& rules) const = 0;

private:
    void Fill();
    void LeaveToTitle();

    const char* menu_path_;
    MenuResource* menu_file_ = nullptr;
    ScoreResource* score_file_ = nullptr;
    std::unique_ptr<MenuController> menu_;
    bool leaving_ = false;
};
