/*
 * Plays the definition's sound through the manager's sound manager and keeps a tracking pointer to
 * it, so every later call is skipped once the sound has gone. Create stores the motion pointer
 * that Draw reads for panning. Visibility mutes the sound, and pause only switches between Playing
 * and Paused, so a stopped sound is left alone.
 */
#include "presentation/effect/effect_draw_obj_sound.h"

#include "engine/sound/sound_manager.h"
#include "presentation/effect/effect_file.h"
#include "presentation/effect/effect_manager.h"

namespace {

// The picture is always 640 pixels wide; full screen only scales it.
constexpr float kPictureWidth = 640.0f;

}  // namespace

EffectDrawObjSound::~EffectDrawObjSound()
{
    if (sound_)
        sound_->Stop();
    sound_.Reset();
}

void EffectDrawObjSound::Create(EffectManager& manager, const EffectFile& file, const Matrix& motion)
{
    motion_ = &motion;
    const auto* def = std::get_if<EffectSoundDef>(&Def().type_data);
    const Tov::SoundFile* sound_file = def ? file.FindSound(def->sound) : nullptr;
    SoundManager* sounds = manager.GetSoundManager();
    // Without a sound manager or a file nothing plays, and sound_ stays empty.
    if (sound_file == nullptr || sounds == nullptr)
        return;
    sound_.Assign(sounds->Play(sound_file, SoundManager::kGroupEffects, Def().loop, def->volume));
}

void EffectDrawObjSound::Draw(const Matrix& outer)
{
    const auto* def = std::get_if<EffectSoundDef>(&Def().type_data);
    if (!sound_ || def == nullptr || !def->pan)
        return;
    const Vec2 at = outer.TransformPoint(Vec2(motion_->m[6], motion_->m[7]));
    // Maps the drawn x across the picture to a pan from -1 to 1: x 0 gives -1, 320 gives 0 and 640
    // gives 1.
    sound_->SetPan(at.x / kPictureWidth * 2.0f - 1.0f);
}

void EffectDrawObjSound::SetVisible(bool visible)
{
    if (sound_)
        sound_->SetMute(!visible);
}

void EffectDrawObjSound::SetPause(bool pause)
{
    const auto* def = std::get_if<EffectSoundDef>(&Def().type_data);
    if (!sound_ || def == nullptr || def->no_pause)
        return;
    const Tov::Sound::State state = sound_->GetState();
    if (pause && state == Tov::Sound::State::Playing)
        sound_->Pause(true);
    else if (!pause && state == Tov::Sound::State::Paused)
        sound_->Pause(false);
}

void EffectDrawObjSound::SetVolume(float volume)
{
    if (sound_)
        sound_->SetVolume(volume);
}
