/*
 * Runs the type-independent side of a bone. Bind stores the owning frame and definition, lets the
 * subclass build its drawable, and sets the local transform. Each frame, UpdateWorld composes that
 * local transform with the parent's world, and Submit draws the bone and re-pans its sounds.
 * Effects and sounds live in four lists: permanent ones are started by Start from the definition,
 * and event ones are added by HandleEvent. Visibility, pause, erase and teardown act on all four
 * lists. Colour is worked out by GetDrawColor and handed to the subclass through SetDrawColor.
 */
#include "presentation/sprite_frame/sprite_frame_bone.h"

#include "engine/graphics/draw_item.h"
#include "engine/sound/sound_manager.h"
#include "presentation/sprite_frame/local_matrix.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "presentation/sprite_frame/sprite_frame_anime_player.h"
#include "presentation/sprite_frame/sprite_frame_file.h"

namespace {

// One value for the whole process; dummy bones read it through IsDrawDummyBone each time they
// draw.
bool draw_dummy_bone = false;

}  // namespace

void SetDrawDummyBone(bool draw)
{
    draw_dummy_bone = draw;
}

bool IsDrawDummyBone()
{
    return draw_dummy_bone;
}

SpriteFrameBone::~SpriteFrameBone()
{
    // Ends and stops both kinds of list. This covers looping event sounds, which
    // StopEventAttachments only lets go of.
    permanent_effects_.EndAll();
    event_effects_.EndAll();
    permanent_sounds_.StopAll();
    event_sounds_.StopAll();
}

const SpriteFrameFile& SpriteFrameBone::File() const
{
    return *owner_->GetFile();
}

void SpriteFrameBone::TakeBlendAndPhase(Tov::DrawItem& drawable) const
{
    // A bone without its own Blend or Phase gets the file-wide values read from the Frame element.
    drawable.SetBlendMode(File().GetBoneBlend(GetIndex()));
    drawable.SetPriority(File().GetBonePhase(GetIndex()));
}

void SpriteFrameBone::Bind(SpriteFrame& owner, const SpriteFrameBoneDef& def)
{
    // The owner and definition must outlive the bone. They are stored before CreateDrawable
    // because subclasses read File() and GetDef() from them while building.
    owner_ = &owner;
    def_ = &def;
    CreateDrawable();
    local_ = BuildLocalMatrix(def.pos, def.rot, def.scale);
}

void SpriteFrameBone::UpdateWorld(const Matrix& parent)
{
    // For a Fix bone only the parent's translation, m[6] and m[7], is copied into a fresh matrix,
    // so the parent's rotation and scale are not passed down.
    if (def_->dir_type == SPRITE_FRAME_DIR_FIX) {
        Matrix position;
        position.m[6] = parent.m[6];
        position.m[7] = parent.m[7];
        world_ = local_.Multiplied(position);
        return;
    }
    world_ = local_.Multiplied(parent);
}

void SpriteFrameBone::TakeAnime(const SpriteFrameAnimePlayer& player)
{
    // The subclass reads the animated channels first. The local matrix is then replaced wholesale,
    // so any edit made through Local() since the last call is lost.
    ApplyAnime(player);
    local_ = player.BuildAnimatedLocal(GetIndex());
}

void SpriteFrameBone::Start()
{
    // Permanent entries come from the definition. Each sound is started looping, whatever its own
    // Loop flag says.
    for (const SpriteFrameEffectParam& param : def_->effects)
        permanent_effects_.Add(SpawnEffect(param), param);
    for (const SpriteFrameSoundParam& param : def_->sounds)
        permanent_sounds_.Add(PlaySound(param, true), param);
}

void SpriteFrameBone::HandleEvent(const SpriteFrameEvent& event)
{
    switch (event.type) {
    case SPRITE_FRAME_EVENT_EFFECT:
        // An effect not marked attach is spawned, but its handle is kept in no list. It therefore
        // neither follows the bone nor is reached by Erase, pause or visibility.
        if (event.effect) {
            std::unique_ptr<BoneEffect> effect = SpawnEffect(*event.effect);
            if (event.effect->attach)
                event_effects_.Add(std::move(effect), *event.effect);
        }
        break;
    case SPRITE_FRAME_EVENT_SOUND:
        if (event.sound) {
            // A one-shot sound is played and not tracked. Only looping ones are kept, so they can
            // be erased, paused, muted and panned.
            Tov::Sound* sound = PlaySound(*event.sound, event.sound->loop);
            if (event.sound->loop)
                event_sounds_.Add(sound, *event.sound);
        }
        break;
    case SPRITE_FRAME_EVENT_ERASE:
        // Erase matches by the event's key in all four lists, so it reaches permanent attachments
        // as well as event ones.
        permanent_effects_.StopKey(event.erase);
        event_effects_.StopKey(event.erase);
        permanent_sounds_.StopKey(event.erase);
        event_sounds_.StopKey(event.erase);
        break;
    }
}

// Event sounds are only let go: a looping one plays on until the scene switch deletes the
// sound effects.
void SpriteFrameBone::StopEventAttachments()
{
    event_effects_.StopAll();
    event_sounds_.Clear();
    event_effects_.Clear();
}

void SpriteFrameBone::FollowEffects()
{
    // Uses world_ as last set by UpdateWorld, so it belongs after that call in a frame.
    permanent_effects_.Follow(world_);
    event_effects_.Follow(world_);
}

void SpriteFrameBone::Submit(const Matrix& outer)
{
    if (visible_ && owner_->IsVisible())
        Draw(outer);
    UpdateSoundPans(outer);
}

void SpriteFrameBone::SetVisible(bool visible)
{
    visible_ = visible;
    ApplyVisibility();
}

void SpriteFrameBone::ApplyVisibility()
{
    // Reads the owner's visibility only when called, so it has to be called again whenever the
    // owner is shown or hidden.
    const bool shown = visible_ && owner_->IsVisible();
    permanent_effects_.SetVisible(shown);
    event_effects_.SetVisible(shown);
    permanent_sounds_.SetMute(!shown);
    event_sounds_.SetMute(!shown);
}

void SpriteFrameBone::SetPause(bool pause)
{
    permanent_effects_.SetPause(pause);
    event_effects_.SetPause(pause);
    permanent_sounds_.SetPause(pause);
    event_sounds_.SetPause(pause);
}

void SpriteFrameBone::SetColor(const Color& color, const SpriteFrameAnimePlayer* player)
{
    color_ = color;
    Recolor(player);
}

void SpriteFrameBone::Recolor(const SpriteFrameAnimePlayer* player)
{
    SetDrawColor(GetDrawColor(player));
}

Color SpriteFrameBone::GetDrawColor(const SpriteFrameAnimePlayer* player) const
{
    Color tint = color_;
    tint.Modulate(owner_->GetColor());
    Color base = player ? player->GetAnimatedColor(GetIndex()) : def_->color;
    return base.Modulate(tint);
}

void SpriteFrameBone::UpdateSoundPans(const Matrix& outer)
{
    // With no kept sounds the screen transform and the division are skipped.
    if (permanent_sounds_.Entries().empty() && event_sounds_.Entries().empty())
        return;
    const float width = owner_->GetServices().screen_width;
    // The bone origin is taken to screen space, and x is mapped from 0..width to -1..1. For
    // example, width 800 and x 200 give 200/800*2-1 = -0.5. A width of zero or less gives pan 0.
    const Vec2 at = outer.TransformPoint(Vec2(world_.m[6], world_.m[7]));
    const float pan = width > 0 ? at.x / width * 2.0f - 1.0f : 0.0f;
    permanent_sounds_.SetPan(pan);
    event_sounds_.SetPan(pan);
}

std::unique_ptr<BoneEffect> SpriteFrameBone::SpawnEffect(const SpriteFrameEffectParam& param)
{
    // Without an effect host nothing spawns and null is returned. The effect is placed from the
    // param relative to the bone's current world transform.
    BoneEffectHost* host = owner_->GetServices().effects;
    if (!host)
        return nullptr;
    return host->Spawn(File(), param.effect, BoneEffectList::Place(param, world_), param.color);
}

Tov::Sound* SpriteFrameBone::PlaySound(const SpriteFrameSoundParam& param, bool loop)
{
    // Needs both a sound manager and the sound in the file, otherwise it returns null. Sounds play
    // in the effects group at the param's volume.
    SoundManager* sounds = owner_->GetServices().sounds;
    const Tov::SoundFile* file = File().FindSound(param.sound);
    if (!sounds || !file)
        return nullptr;
    return sounds->Play(file, SoundManager::kGroupEffects, loop, param.volume);
}
