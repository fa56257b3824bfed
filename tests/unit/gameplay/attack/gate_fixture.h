#pragma once

#include <memory>
#include <string>

#include "gameplay/item/ground_data.h"
#include "gameplay/item/ground_list.h"
#include "tests/unit/gameplay/attack/attack_fixture.h"

// The attacks' play with one solid gate of Data/ (two panels about its origin, 32 high) that
// plays its hit effect through the play's effect manager.
class GatePlay : public AttackPlay {
protected:
    ~GatePlay() override
    {
        grounds_.reset();
        effects_manager_.Clear();
    }

    // A new gate at the point with the flags, in place of the last one.
    void Gate(Vec2 at, const std::string& flags)
    {
        XmlElement document;
        XmlReader reader(document);
        reader.Feed(R"(<G Sprite="Data/Sprite/Gate.xml" Anime="Idle" HitEffect="Data/Effect/GroundHit.xml" Hit="true" )" + flags +
                    " />");
        ground_data_ = std::make_unique<GroundData>();
        ground_data_->Read(*document.Children().front(), cache_);
        grounds_ = std::make_unique<GroundList>(&effects_manager_, Services());
        grounds_->Create(ground_data_.get(), At(at), "", true);
        grounds_->Update();
    }

    std::unique_ptr<GroundData> ground_data_;
    std::unique_ptr<GroundList> grounds_;
};
