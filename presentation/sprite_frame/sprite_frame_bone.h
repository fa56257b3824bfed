#pragma once

#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/core/matrix.h"
#include "engine/core/rect.h"
#include "presentation/sprite_frame/bone_effect_list.h"
#include "presentation/sprite_frame/sound_handle_list.h"
#include "presentation/sprite_frame/sprite_frame_bone_def.h"
#include "presentation/sprite_frame/sprite_frame_records.h"

class SpriteFrame;
class SpriteFrameAnimePlayer;
class SpriteFrameFile;

namespace Tov {
class DrawItem;
class Sound;
}

// One bone of a live sprite frame: the drawable that shows its part, its local and world
// transforms, and the effects and sounds that its definition attaches (permanent: started
// once, sounds always looping) or that animation events start on it (event attachments:
// only attached effects and looping sounds are kept). Kept effects follow the bone every
// frame, kept sounds pan with its x on the screen; hiding the bone or its instance hides
// the effects and mutes the sounds, but the pan still follows. Starting an animation stops
// the effects that the previous one's events left and lets go of their looping sounds,
// which play on until the scene switch deletes the sound effects; an Erase event stops the effects and sounds of one
// key on this bone only. Destroying the bone ends its effects and stops its sounds.
class SpriteFrameBone {
public:
    SpriteFrameBone() = default;
    virtual ~SpriteFrameBone();

    SpriteFrameBone(const SpriteFrameBone&) = delete;
    SpriteFrameBone& operator=(const SpriteFrameBone&) = delete;

    virtual Rect GetBounds() const { return Rect(); }
    virtual float GetRadius() const { return 0; }
    virtual void SetPhase(int) {}
    virtual void SetText(const std::string&) {}
    virtual void SetAngle(float) {}
    virtual void SetIndex(int) {}
    // Back to the definition's piece, colour and index.
    virtual void Reset() {}

    void Bind(SpriteFrame& owner, const SpriteFrameBoneDef& def);
    void UpdateWorld(const Matrix& parent);
    void TakeAnime(const SpriteFrameAnimePlayer& player);
    void Start();
    void HandleEvent(const SpriteFrameEvent& event);
    void StopEventAttachments();
    void FollowEffects();
    void Submit(const Matrix& outer);
    void SetVisible(bool visible);
    void ApplyVisibility();
    void SetPause(bool pause);
    void SetColor(const Color& color, const SpriteFrameAnimePlayer* player);
    void Recolor(const SpriteFrameAnimePlayer* player);
    // The animated colour (or the definition's without a player), times the bone's own
    // colour times the instance's.
    Color GetDrawColor(const SpriteFrameAnimePlayer* player) const;

    int GetIndex() const { return def_ ? def_->index : -1; }
    const SpriteFrameBoneDef& GetDef() const { return *def_; }
    bool IsVisible() const { return visible_; }
    const Color& GetColor() const { return color_; }
    const Matrix& GetLocal() const { return local_; }
    Matrix& Local() { return local_; }
    const Matrix& GetWorld() const { return world_; }
    const BoneEffectList& GetPermanentEffects() const { return permanent_effects_; }
    const BoneEffectList& GetEventEffects() const { return event_effects_; }
    const SoundHandleList& GetPermanentSounds() const { return permanent_sounds_; }
    const SoundHandleList& GetEventSounds() const { return event_sounds_; }

protected:
    virtual void CreateDrawable() = 0;
    virtual void Draw(const Matrix& outer) = 0;
    virtual void ApplyAnime(const SpriteFrameAnimePlayer&) {}
    virtual void SetDrawColor(const Color&) {}

    const SpriteFrameFile& File() const;
    // The bone's Blend and Phase from the file, or the file's own.
    void TakeBlendAndPhase(Tov::DrawItem& drawable) const;

private:
    void UpdateSoundPans(const Matrix& outer);
    std::unique_ptr<BoneEffect> SpawnEffect(const SpriteFrameEffectParam& param);
    Tov::Sound* PlaySound(const SpriteFrameSoundParam& param, bool loop);

    SpriteFrame* owner_ = nullptr;
    const SpriteFrameBoneDef* def_ = nullptr;
    bool visible_ = true;
    Color color_{255, 255, 255, 255};
    Matrix local_;
    Matrix world_;
    BoneEffectList permanent_effects_;
    BoneEffectList event_effects_;
    SoundHandleList permanent_sounds_;
    SoundHandleList event_sounds_;
};

// The process-wide debug switch that shows Dummy bones as arrows; off until set.
void SetDrawDummyBone(bool draw);
bool IsDrawDummyBone();
