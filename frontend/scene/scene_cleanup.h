#pragma once

class EffectManager;
class SoundManager;

// What a scene switch silences, once when it is asked for and again when it happens: every
// sound effect (sound group 1) and every effect. Music (group 0) plays on across scenes.
class SceneCleanup {
public:
    virtual ~SceneCleanup() = default;

    virtual void DeleteSoundEffects() = 0;
    virtual void ClearEffects() = 0;
};

// The running game's: its sound manager and effect manager; a missing one is skipped.
class GameSceneCleanup final : public SceneCleanup {
public:
    GameSceneCleanup(SoundManager* sounds, EffectManager* effects) : sounds_(sounds), effects_(effects) {}

    void DeleteSoundEffects() override;
    void ClearEffects() override;

private:
    SoundManager* sounds_;
    EffectManager* effects_;
};
