/*
 * Keeps each bone sound as a tracking pointer together with its attachment record. A sound that
 * ends becomes a null entry, and mute, pause, pan and stop reach only the live sounds.
 */
#include "presentation/sprite_frame/sound_handle_list.h"

void SoundHandleList::Add(Tov::Sound* sound, const SpriteFrameSoundParam& param)
{
    Entry entry;
    entry.sound.Assign(sound);
    // Only the address is kept, so the record must outlive the list's entries.
    entry.param = &param;
    entries_.push_back(std::move(entry));
}

void SoundHandleList::SetMute(bool mute)
{
    for (Entry& entry : entries_)
        if (entry.sound)
            entry.sound->SetMute(mute);
}

void SoundHandleList::SetPause(bool pause)
{
    for (Entry& entry : entries_)
        if (entry.sound)
            entry.sound->Pause(pause);
}

void SoundHandleList::SetPan(float pan)
{
    for (Entry& entry : entries_)
        if (entry.sound && entry.param->pan)
            entry.sound->SetPan(pan);
}

void SoundHandleList::StopKey(const ShortKey& key)
{
    for (Entry& entry : entries_) {
        if (entry.sound && entry.param->sound == key) {
            entry.sound->Stop();
            entry.sound.Reset();
        }
    }
}

void SoundHandleList::StopAll()
{
    for (Entry& entry : entries_) {
        if (entry.sound) {
            entry.sound->Stop();
            entry.sound.Reset();
        }
    }
}
