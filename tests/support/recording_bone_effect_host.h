#pragma once

#include "engine/core/color.h"
#include "engine/core/matrix.h"
#include "engine/core/short_key.h"
#include "presentation/sprite_frame/bone_effect_host.h"

#include <memory>
#include <vector>

// An effect host that runs nothing and keeps a record of every effect the bones start and
// of what they are told, for as long as the host lives. A test ends an effect by itself
// with Finish.
class RecordingBoneEffectHost final : public BoneEffectHost {
public:
    struct Record {
        ShortKey effect;
        Matrix placement;  // where it was made
        Color color;
        Matrix root;       // where it was last placed
        int follows = 0;
        bool alive = true;
        bool stopped = false;
        bool ended = false;
        bool visible = true;
        bool paused = false;
        bool released = false;  // its holder let go of it
    };

    std::unique_ptr<BoneEffect> Spawn(const SpriteFrameFile&, const ShortKey& effect, const Matrix& placement,
                                      const Color& color) override
    {
        if (refuse)
            return nullptr;
        auto record = std::make_shared<Record>();
        record->effect = effect;
        record->placement = placement;
        record->root = placement;
        record->color = color;
        records.push_back(record);
        return std::make_unique<Handle>(record);
    }

    // Effects of that key in the order they were made.
    std::vector<std::shared_ptr<Record>> Of(const ShortKey& effect) const
    {
        std::vector<std::shared_ptr<Record>> found;
        for (const auto& record : records)
            if (record->effect == effect)
                found.push_back(record);
        return found;
    }

    std::vector<std::shared_ptr<Record>> records;
    bool refuse = false;

private:
    class Handle final : public BoneEffect {
    public:
        explicit Handle(std::shared_ptr<Record> record) : record_(std::move(record)) {}
        ~Handle() override { record_->released = true; }

        bool IsAlive() const override { return record_->alive; }
        void Follow(const Matrix& placement) override
        {
            record_->root = placement;
            ++record_->follows;
        }
        void Stop() override
        {
            record_->stopped = true;
            record_->alive = false;
        }
        void End() override
        {
            record_->ended = true;
            record_->alive = false;
        }
        void SetVisible(bool visible) override { record_->visible = visible; }
        void SetPause(bool pause) override { record_->paused = pause; }

    private:
        std::shared_ptr<Record> record_;
    };
};
