#pragma once

#include "engine/core/short_key.h"

#include <functional>
#include <list>
#include <map>
#include <memory>

namespace Tov {
class Sound;
class SoundDevice;
class SoundFile;
}  // namespace Tov

// Plays every sound of the game in two volume groups, 0 music and 1 effects.
//
// Init takes the first output device that starts (the system output with our mixer, else
// OpenAL); with neither every request gives null and the game is silent. At most one new
// sound is made per sound file per frame: a second request for the same file in the same
// frame gets the sound made by the first, started again from the beginning. Update, once per
// frame, first deletes the sounds nobody holds that have stopped or that loop, then updates
// the others, then forgets which files were started in the frame. Deleting a group or all
// sounds forgets them there too.
class SoundManager {
public:
    enum { kGroupMusic = 0, kGroupEffects = 1, kGroupCount = 2 };
    using DeviceMaker = std::function<std::unique_ptr<Tov::SoundDevice>()>;

    SoundManager();
    SoundManager(DeviceMaker first, DeviceMaker second);
    ~SoundManager();

    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    bool Init();
    bool Update();

    Tov::Sound* Play(const Tov::SoundFile* file, int group, bool loop, float volume);
    Tov::Sound* StartSound(const Tov::SoundFile* file, int group, bool loop);

    // Kept in [0, 1] (NaN is 0) and applied at once to every sound of the group.
    void SetGroupVolume(int group, float volume);
    float GetGroupVolume(int group) const;
    void DeleteGroup(int group);
    void DeleteAll();
    // Deletes that one sound now, so that its holder may let go of the file it plays (a
    // sound left to the next update would still be handed out again in this frame).
    void Delete(const Tov::Sound* sound);

    // The window holds the output while it is inactive.
    void SetOutputPaused(bool paused);

    bool HasDevice() const { return device_ != nullptr; }
    std::size_t GetSoundCount() const { return sounds_.size(); }

private:
    template <typename Predicate>
    void DeleteWhere(Predicate doomed);

    DeviceMaker make_first_;
    DeviceMaker make_second_;
    std::unique_ptr<Tov::SoundDevice> device_;
    std::list<std::unique_ptr<Tov::Sound>> sounds_;
    std::map<ShortKey, Tov::Sound*> started_this_frame_;
    float group_volumes_[kGroupCount] = {0.5f, 0.5f};
};
