// An item file from any bytes, read with the effects and sound it names through the cache,
// then a few drops played for a few hundred frames: attracted, auto-collected, collected
// and lost, so that hostile speeds, radii and times reach the items too.
#include <cstddef>
#include <cstdint>

#include "engine/core/rect.h"
#include "engine/core/vec2.h"
#include "engine/core/xml_element.h"
#include "gameplay/collision/collide_world.h"
#include "gameplay/item/item.h"
#include "gameplay/item/item_data.h"
#include "gameplay/item/item_manager.h"
#include "gameplay/item/item_world.h"
#include "gameplay/score/score.h"
#include "gameplay/score/score_data.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/resource/resource_manager.h"
#include "tests/fuzz/game_file_input.h"
#include "tests/support/graphics_test_support.h"

namespace {

constexpr int kFrames = 200;

// An item world with a fixed 400 by 480 field and a fighter at (200, 400). After Kill,
// FindLivingFighter still fills in the position but returns false.
class FuzzPlay final : public ItemWorld {
public:
    const Rect& GetFieldRect() const override { return field_; }
    bool FindLivingFighter(Vec2& position) const override
    {
        position = fighter_;
        return alive_;
    }
    Score* GetScore() override { return &score_; }
    EffectManager* GetEffectManager() override { return &effects_; }
    SoundManager* GetSoundManager() override { return nullptr; }

    EffectManager& Effects() { return effects_; }
    void Kill() { alive_ = false; }

private:
    Rect field_{0, 0, 400, 480};
    Vec2 fighter_{200, 400};
    bool alive_ = true;
    ScoreData score_rules_;
    // Members are built in declaration order, so score_rules_ already exists when score_ takes its
    // address.
    Score score_{&score_rules_, nullptr};
    EffectManager effects_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz::UseGameFile(data, size, [](XmlElement& document, ResourceManager& resources) {
        ItemData rules;
        rules.Read(document, resources);
        FuzzPlay play;
        {
            // The manager sits in an inner scope so it and its items are destroyed before the
            // effects are cleared, while play and rules, which it refers to, still live.
            ItemManager items(play, &rules);
            items.Spawn(4, 200, 100, 1.5f);
            // Over the 200 frames, batches of two spawn at frames 0, 40, 80, 120 and 160 at x
            // equal to the frame. Auto-collect starts at 30, attraction at 60, a direct collect at
            // 90, and the fighter dies at 120. Items spawned after that meet a fighter that is
            // gone.
            for (int frame = 0; frame < kFrames; ++frame) {
                if (frame == 30)
                    items.StartAutoCollect();
                if (frame == 60)
                    items.AttractAll();
                // By frame 90 every item may already be collected or lost, so the front is taken
                // only when one is left.
                if (frame == 90 && !items.Items().empty())
                    items.Items().front()->Collect();
                if (frame == 120)
                    play.Kill();
                if (frame % 40 == 0)
                    items.Spawn(2, static_cast<float>(frame), 50, 1.0f);
                // The result is thrown away. The call runs every frame so its computation sees the
                // rates read from the input.
                items.AutoCollectRate();
                items.Update();
                play.Effects().Update();
            }
        }
        // Clears the effects the items left behind before play, and with it the effect manager,
        // goes out of scope.
        play.Effects().Clear();
    });
}
