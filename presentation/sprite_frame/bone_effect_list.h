#pragma once

#include <memory>
#include <vector>

#include "engine/core/matrix.h"
#include "engine/core/short_key.h"
#include "presentation/sprite_frame/bone_effect_host.h"
#include "presentation/sprite_frame/sprite_frame_records.h"

// The effects a bone keeps, each with the attachment that places it relative to the bone.
// An effect that was not made, or that ended, leaves an entry that every call skips;
// entries stay until the list is cleared.
class BoneEffectList {
public:
    struct Entry {
        std::unique_ptr<BoneEffect> effect;
        const SpriteFrameEffectParam* param = nullptr;

        bool IsAlive() const { return effect && effect->IsAlive(); }
    };

    void Add(std::unique_ptr<BoneEffect> effect, const SpriteFrameEffectParam& param);
    void SetVisible(bool visible);
    void SetPause(bool pause);
    // Every live effect placed by its attachment under the bone's world transform.
    void Follow(const Matrix& world);
    // Stops the live effects of that key and lets go of them.
    void StopKey(const ShortKey& key);
    // Stops every live effect and lets go of it.
    void StopAll();
    // Removes every live effect at once.
    void EndAll();
    void Clear() { entries_.clear(); }

    const std::vector<Entry>& Entries() const { return entries_; }

    // The attachment's local transform under the bone's world transform.
    static Matrix Place(const SpriteFrameEffectParam& param, const Matrix& world);

private:
    std::vector<Entry> entries_;
};
