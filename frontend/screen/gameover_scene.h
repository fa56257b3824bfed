#pragma once

#include <vector>

#include "frontend/scene/scene.h"
#include "frontend/screen/screen_menu.h"
#include "gameplay/score/area_result.h"
#include "gameplay/score/play_record.h"

// The screen after a normal play, centred on the window: the page "Clear" after a play that
// cleared the whole game, else "GameOver", so that a clear never reads as a loss. Once its
// menu has closed it hands the play's record and area results on to the play result.
// Without its menu file, or without a page in it, the game ends through the fatal-error
// report (ScreenMenu).
class GameoverScene final : public Scene {
public:
    static constexpr const char* kMenuPath = "Data/Menu/GameOver.xml";

    GameoverScene(const ShortKey& name, const PlayRecord& record, std::vector<AreaResult> results);

    void Start() override;
    void Update() override;

    // Null without its menu file.
    MenuController* GetMenu() const { return menu_.GetController(); }

private:
    void Leave();

    ScreenMenu menu_;
    PlayRecord record_;
    std::vector<AreaResult> results_;
};
