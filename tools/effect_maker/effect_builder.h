#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "tools/atlas_maker/canvas.h"
#include "tools/effect_maker/effect_spec.h"
#include "tools/effect_maker/piece_shelf.h"

// What hurts the fighter (the bodies of enemy shots and beams, snares and swords) draws from
// this phase up, over every ground, item and harmless effect, which stay at 50 and below.
constexpr int kDangerPhase = 60;

// Builds one effect from the shelf's pieces: particles are added by what they show, emitters
// by what they emit, and Build copies the texture and piece entries of every piece used,
// the inline effects' included (they find them in their parent). A reference returned by an
// Add call holds until the next one.
class EffectBuilder {
public:
    EffectBuilder(const PieceShelf& shelf, std::string name, std::string about);
    // The builder keeps the shelf: it must outlive it.
    EffectBuilder(PieceShelf&& shelf, std::string name, std::string about) = delete;

    void SetEnd(int end) { effect_.end = end; }
    void SetLoop(int end, int loop_frame);

    // A sprite of the piece, centred on the particle; a missing piece is a fault of Build.
    ParticleSpec& AddSprite(const std::string& name, const std::string& piece, int end);
    ParticleSpec& AddTrail(const std::string& name, const std::string& piece, int end, int points, int divide);
    ParticleSpec& AddText(const std::string& name, const std::string& font, const std::string& text, int end);
    ParticleSpec& AddNested(const std::string& name, const std::string& effect_file, int end);
    // A sound file under Data/Sound, played from its emission at the volume (0 to 1) until
    // it ends or the particle does, which stops it.
    ParticleSpec& AddSound(const std::string& name, const std::string& sound_file, double volume);
    ParticleSpec& AddInline(const std::string& name, const EffectBuilder& inner, int end);
    AppearSpec& AddEmitter(const std::string& name, const std::string& particle, int num = 1);

    // The effect; the names of pieces the shelf did not have go to `missing`.
    EffectSpec Build(std::vector<std::string>& missing) const;

private:
    void Use(const std::string& piece);
    ParticleSpec& AddParticle(const std::string& tag, const std::string& name, int end);

    const PieceShelf& shelf_;
    EffectSpec effect_;
    std::vector<std::string> pieces_;  // in order of first use
};

// A number as the data files write it: to three decimals, in the shortest text that reads
// back to that.
std::string Num(double value);
std::string Pair(double x, double y);
// The colour the fraction t of the way from `from` to `to`.
Rgba Between(const Rgba& from, const Rgba& to, float t);
// "red,green,blue,alpha" of the colour at that alpha (0 to 255).
std::string Colour(const Rgba& colour, int alpha);

void SetLook(ParticleSpec& particle, const std::string& name, const std::string& value);
// The point of the sprite's piece, in the piece's pixels, that sits on the particle.
void SetCenter(ParticleSpec& particle, double x, double y);
void SetVelocityBlock(ParticleSpec& particle, double decel, double gravity);
// One time key of the channel: its frame, its value attribute, Fix or Lerp.
void AddKey(ParticleSpec& particle, const std::string& channel, int frame, const std::string& attribute,
            const std::string& value, bool fix = false);
// Lerp keys of the channel's own attribute, one per (frame, value).
void AddKeys(ParticleSpec& particle, const std::string& channel,
             std::initializer_list<std::pair<int, std::string>> keys);
// Fix keys that step through the four indexes of a Page piece, one every `frames`, again
// and again over `life` frames.
void AddIndexSteps(ParticleSpec& particle, int frames, int life);

// The colours of every node of a trail, from its head to its tail, each between the two
// nearest of the evenly spread stops (a colour and an alpha each).
void SetNodeGradient(ParticleSpec& line, std::initializer_list<std::pair<Rgba, int>> stops);

XmlNode Move(const std::string& kind);
