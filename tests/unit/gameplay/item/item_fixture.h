#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/rect.h"
#include "engine/core/vec2.h"
#include "engine/core/xml_element.h"
#include "engine/core/xml_reader.h"
#include "gameplay/collision/collide_world.h"
#include "gameplay/item/item_data.h"
#include "gameplay/item/item_world.h"
#include "gameplay/score/score.h"
#include "gameplay/score/score_data.h"
#include "presentation/effect/effect_manager.h"
#include "tests/unit/gameplay/score/score_fixture.h"
#include "tests/unit/presentation/sprite_frame/sprite_frame_fixture.h"

// The play around the items: a field of 0,0 to 400,480, one fighter that a test places and
// kills, a score that counts lost items, the effect manager and the recording sound output
// of the sprite-frame world, and a collision world.
class ItemPlay : public SpriteFrameTest, public ItemWorld {
protected:
    ItemPlay()
    {
        CollideWorld::Create();
        ReadScoreText(score_data_, PlainRules("<LostItem />"));
    }
    ~ItemPlay() override
    {
        effects_manager_.Clear();
        CollideWorld::Destroy();
    }

    const Rect& GetFieldRect() const override { return field_; }
    bool FindLivingFighter(Vec2& position) const override
    {
        position = fighter_;
        return fighter_alive_;
    }
    Score* GetScore() override { return &score_; }
    EffectManager* GetEffectManager() override { return &effects_manager_; }
    SoundManager* GetSoundManager() override { return &sounds_; }

    // Item rules from the attributes of an Item element (every other number 0).
    std::unique_ptr<ItemData> Rules(const std::string& attributes, const std::string& lists = "")
    {
        XmlElement document;
        XmlReader reader(document);
        reader.Feed("<Items>" + lists + "<Item " + attributes + " /></Items>");
        auto data = std::make_unique<ItemData>();
        data->Read(document, cache_);
        return data;
    }

    int CountPlays() const
    {
        return static_cast<int>(std::count_if(shared_->calls.begin(), shared_->calls.end(), [](const std::string& call) {
            return call.size() >= 4 && call.compare(call.size() - 4, 4, "Play") == 0;
        }));
    }

    Rect field_{0, 0, 400, 480};
    Vec2 fighter_{200, 400};
    bool fighter_alive_ = true;
    ScoreData score_data_;
    Score score_{&score_data_, nullptr};
    EffectManager effects_manager_{&sounds_};
};
