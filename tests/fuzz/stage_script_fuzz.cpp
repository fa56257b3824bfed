// A stage file from any bytes, run for two seconds of play: its script spawns enemies and
// grounds, opens telops, steers a fighter that stands still and changes states, with the
// real enemy manager, ground list and collision world around it, and a menu key pressed
// every seventh frame.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/xml_element.h"
#include "gameplay/enemy/enemy_manager.h"
#include "gameplay/item/ground_list.h"
#include "gameplay/stage/stage_data.h"
#include "gameplay/stage/stage_instance.h"
#include "gameplay/stage/stage_script.h"
#include "gameplay/stage/stage_world.h"
#include "presentation/resource/resource_manager.h"
#include "tests/fuzz/game_file_input.h"
#include "tests/support/idle_stage_fighter.h"
#include "tests/support/quiet_enemy_world.h"

namespace {

constexpr int kFrames = 120;

class QuietEnemies final : public QuietEnemyWorld {};

// A play that keeps its enemies and grounds and forgets every other request.
class FuzzPlay final : public StageWorld {
public:
    const Rect& GetFieldRect() const override { return field_; }
    int GetMode() const override { return 0; }
    StageFighter* FirstFighter() override { return &fighter_; }
    EnemyManager* GetEnemyManager() override { return &enemies_; }
    GroundList* GetGroundList() override { return &grounds_; }
    EffectManager* GetEffectManager() override { return nullptr; }
    SpriteFrameServices GetSpriteServices() const override { return SpriteFrameServices(); }
    void DropItems(int count, const Vec2&, float) override
    {
        if (count > StageScript::kMaxDrop)
            __builtin_trap();
    }
    void LockScore(int) override {}
    void Arrive(int) override {}
    void PlayMusic(const std::string&, float) override {}
    void FadeOutMusic(int) override {}
    void StopMusic() override {}
    bool IsMenuKeyPressed() const override { return frame_ % 7 == 0; }
    void Reseed(int) override {}
    void OpenResult() override {}
    void ChangePlayer(const ShortKey&) override {}

    void Run(const StageData& data)
    {
        StageInstance stage(*this);
        stage.Start(data, ShortKey());
        for (frame_ = 0; frame_ < kFrames && !stage.IsFinished(); ++frame_) {
            stage.Update();
            grounds_.Update();
            enemies_.Update();
            stage.Draw();
        }
    }

private:
    Rect field_{0, 0, 640, 480};
    IdleStageFighter fighter_;
    QuietEnemies enemy_world_;
    EnemyManager enemies_{enemy_world_};
    GroundList grounds_{nullptr, SpriteFrameServices()};
    int frame_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::LoadEnemyFiles();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz::UseGameFile(data, size, [](XmlElement& document, ResourceManager& resources) {
        StageData stage;
        stage.Read(document, resources);
        FuzzPlay play;
        play.Run(stage);
    });
}
