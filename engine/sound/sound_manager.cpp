/*
 * Owns every Sound and the output device, made by the first maker or, if that device fails to
 * start, by the second. Play creates a Sound on a new voice and starts it; a file already started
 * this frame, matched by key, gives back that same Sound instead. Update drops disposable sounds,
 * updates the rest and forgets the frame's starts. Every deletion goes through DeleteWhere, which
 * also removes the Sound from started_this_frame_.
 */
#include "engine/sound/sound_manager.h"

#include "engine/core/log.h"
#include "engine/sound/sound.h"
#include "engine/sound/sound_device_openal.h"
#include "engine/sound/sound_device_sdl.h"
#include "engine/sound/sound_file.h"
#include "engine/sound/sound_object.h"
#include "engine/sound/sound_volume.h"

namespace {

std::unique_ptr<Tov::SoundDevice> StartDevice(const SoundManager::DeviceMaker& make)
{
    if (!make)
        return nullptr;
    std::unique_ptr<Tov::SoundDevice> device = make();
    if (!device || !device->Init())
        return nullptr;
    return device;
}

}  // namespace

SoundManager::SoundManager()
    : SoundManager([] { return std::make_unique<Tov::SoundDeviceSdl>(); },
                   [] { return std::make_unique<Tov::SoundDeviceOpenAl>(); })
{
}

SoundManager::SoundManager(DeviceMaker first, DeviceMaker second)
    : make_first_(std::move(first)), make_second_(std::move(second))
{
}

SoundManager::~SoundManager()
{
    // Sounds go before the device, as their voices were made by it.
    DeleteAll();
    device_.reset();
}

bool SoundManager::Init()
{
    Log::Write("　□サウンド初期化開始");
    device_ = StartDevice(make_first_);
    if (!device_)
        device_ = StartDevice(make_second_);
    if (!device_)
        return false;
    Log::Write("　○サウンド初期化完了");
    Log::Write("　----------------------------------------");
    return true;
}

bool SoundManager::Update()
{
    // Disposal comes before the update, so a sound that stops this frame is kept until the next
    // one.
    DeleteWhere([](const Tov::Sound& sound) { return sound.IsDisposable(); });
    for (auto& sound : sounds_)
        sound->Update();
    started_this_frame_.clear();
    return true;
}

Tov::Sound* SoundManager::Play(const Tov::SoundFile* file, int group, bool loop, float volume)
{
    Tov::Sound* sound = StartSound(file, group, loop);
    if (!sound)
        return nullptr;
    // The level is set first so that the restart is heard at it from the first sample.
    sound->SetVolume(volume);
    sound->Start();
    return sound;
}

Tov::Sound* SoundManager::StartSound(const Tov::SoundFile* file, int group, bool loop)
{
    if (!device_ || !file)
        return nullptr;
    // Files with the same key share the entry, so a second start in a frame gets the first's
    // Sound, its group and loop ignored, and Play restarts it at the new volume.
    auto found = started_this_frame_.find(file->GetKey());
    if (found != started_this_frame_.end())
        return found->second;
    std::unique_ptr<Tov::SoundObject> voice = device_->CreateVoice(file, loop);
    if (!voice)
        return nullptr;
    auto sound = std::make_unique<Tov::Sound>(*this);
    sound->Attach(std::move(voice), group);
    Tov::Sound* made = sound.get();
    sounds_.push_back(std::move(sound));
    started_this_frame_[file->GetKey()] = made;
    return made;
}

void SoundManager::SetGroupVolume(int group, float volume)
{
    // Groups outside 0 to kGroupCount - 1 are ignored; GetGroupVolume reads them as 0.
    if (group < 0 || group >= kGroupCount)
        return;
    group_volumes_[group] = Tov::ClampVolume(volume);
    for (auto& sound : sounds_) {
        // Only this group's unmuted sounds get the new level; the others are unchanged.
        if (sound->GetGroup() == group)
            sound->ApplyVolume();
    }
}

float SoundManager::GetGroupVolume(int group) const
{
    if (group < 0 || group >= kGroupCount)
        return 0.0f;
    return group_volumes_[group];
}

void SoundManager::DeleteGroup(int group)
{
    DeleteWhere([group](const Tov::Sound& sound) { return sound.GetGroup() == group; });
}

void SoundManager::DeleteAll()
{
    DeleteWhere([](const Tov::Sound&) { return true; });
}

void SoundManager::Delete(const Tov::Sound* sound)
{
    DeleteWhere([sound](const Tov::Sound& candidate) { return &candidate == sound; });
}

void SoundManager::SetOutputPaused(bool paused)
{
    if (device_)
        device_->SetPaused(paused);
}

template <typename Predicate>
void SoundManager::DeleteWhere(Predicate doomed)
{
    for (auto it = sounds_.begin(); it != sounds_.end();) {
        if (!doomed(**it)) {
            ++it;
            continue;
        }
        // The pointer is dropped from this frame's starts before the Sound is erased, so a later
        // StartSound in the frame does not return it.
        std::erase_if(started_this_frame_, [&](const auto& entry) { return entry.second == it->get(); });
        it = sounds_.erase(it);
    }
}
