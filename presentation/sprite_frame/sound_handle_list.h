#pragma once

#include <vector>

#include "engine/core/short_key.h"
#include "engine/core/tracking_ptr.h"
#include "engine/sound/sound.h"
#include "presentation/sprite_frame/sprite_frame_records.h"

// The sounds a bone keeps, each with the attachment that started it. A sound that ends by
// itself leaves a null entry, which every call skips; entries stay until the list is cleared.
class SoundHandleList {
public:
    struct Entry {
        TrackingPtr<Tov::Sound> sound;
        const SpriteFrameSoundParam* param = nullptr;
    };

    // A null sound (the file failed to load) is kept as a null entry.
    void Add(Tov::Sound* sound, const SpriteFrameSoundParam& param);
    void SetMute(bool mute);
    void SetPause(bool pause);
    // Only the sounds whose attachment asks to follow the bone.
    void SetPan(float pan);
    // Stops the live sounds of that key and clears their entries.
    void StopKey(const ShortKey& key);
    // Stops every live sound and clears its entry.
    void StopAll();
    void Clear() { entries_.clear(); }

    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};
