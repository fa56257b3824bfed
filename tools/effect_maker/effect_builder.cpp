/*
 * Assembles an EffectSpec from particles and emitters while recording, in order of first use,
 * every shelf piece the particles show; Build later turns those names into texture and piece
 * entries from the shelf. The Add calls return references into the spec's vectors, which the free
 * helpers below (SetCenter, AddKey, SetNodeGradient and the rest) then fill with look attributes
 * and child nodes. Num and Pair fix how centre, velocity and volume numbers are written.
 */
#include "tools/effect_maker/effect_builder.h"

#include <algorithm>
#include <charconv>
#include <cmath>

EffectBuilder::EffectBuilder(const PieceShelf& shelf, std::string name, std::string about) : shelf_(shelf)
{
    effect_.name = std::move(name);
    effect_.about = std::move(about);
}

// Unlike SetEnd, this also turns looping on; nothing here turns it off again.
void EffectBuilder::SetLoop(int end, int loop_frame)
{
    effect_.end = end;
    effect_.loop = true;
    effect_.loop_frame = loop_frame;
}

// A linear search keeps each piece once and in order of first use, which is the order Build writes
// the piece entries in.
void EffectBuilder::Use(const std::string& piece)
{
    if (std::find(pieces_.begin(), pieces_.end(), piece) == pieces_.end())
        pieces_.push_back(piece);
}

// The reference points into effect_.particles, so the next push_back there may move it; it must be
// used before the next Add call.
ParticleSpec& EffectBuilder::AddParticle(const std::string& tag, const std::string& name, int end)
{
    ParticleSpec particle;
    particle.tag = tag;
    particle.name = name;
    particle.end = end;
    effect_.particles.push_back(std::move(particle));
    return effect_.particles.back();
}

ParticleSpec& EffectBuilder::AddSprite(const std::string& name, const std::string& piece, int end)
{
    Use(piece);
    ParticleSpec& particle = AddParticle("Sprite", name, end);
    // A piece the shelf lacks still gets its Piece attribute, with a centre of 0,0, and Build
    // reports its name as missing. A 16 by 32 piece gets the centre "8,16".
    const ShelfPiece* found = shelf_.Find(piece);
    const int width = found ? found->width : 0;
    const int height = found ? found->height : 0;
    particle.look.push_back({"Piece", piece});
    particle.look.push_back({"Center", Pair(width / 2.0, height / 2.0)});
    return particle;
}

ParticleSpec& EffectBuilder::AddTrail(const std::string& name, const std::string& piece, int end, int points,
                                      int divide)
{
    Use(piece);
    // A trail gets no Center, so SetCenter changes nothing on it unless one is added with SetLook.
    ParticleSpec& particle = AddParticle("Line", name, end);
    particle.line_points = points;
    particle.line_divide = divide;
    particle.look.push_back({"Piece", piece});
    return particle;
}

ParticleSpec& EffectBuilder::AddText(const std::string& name, const std::string& font, const std::string& text,
                                     int end)
{
    ParticleSpec& particle = AddParticle("Font", name, end);
    particle.text = text;
    particle.look.push_back({"Font", font});
    return particle;
}

ParticleSpec& EffectBuilder::AddNested(const std::string& name, const std::string& effect_file, int end)
{
    ParticleSpec& particle = AddParticle("Effect", name, end);
    particle.effect_file = effect_file;
    return particle;
}

ParticleSpec& EffectBuilder::AddSound(const std::string& name, const std::string& sound_file, double volume)
{
    // Created with an end of 0. The file name is written under Data/Sound/, and Num rounds the
    // volume, so 0.3333 becomes 0.333.
    ParticleSpec& particle = AddParticle("Sound", name, 0);
    particle.look.push_back({"Path", "Data/Sound/" + sound_file});
    particle.look.push_back({"Vol", Num(volume)});
    return particle;
}

ParticleSpec& EffectBuilder::AddInline(const std::string& name, const EffectBuilder& inner, int end)
{
    // The inner builder's pieces are added to this one so that this Build copies their textures
    // and pieces into the outer file, where the inline effect finds them.
    for (const std::string& piece : inner.pieces_)
        Use(piece);
    ParticleSpec& particle = AddParticle("Effect", name, end);
    // The inner spec is built now and copied, so later changes to `inner` do not reach it. Its
    // missing list is dropped because the same names, now in pieces_, are reported by this
    // builder's Build.
    std::vector<std::string> ignored;
    particle.inline_effect = std::make_shared<EffectSpec>(inner.Build(ignored));
    return particle;
}

// As with particles, the returned reference lasts only until the next emitter is added.
AppearSpec& EffectBuilder::AddEmitter(const std::string& name, const std::string& particle, int num)
{
    AppearSpec appear;
    appear.name = name;
    appear.particle = particle;
    appear.num = num;
    effect_.appears.push_back(std::move(appear));
    return effect_.appears.back();
}

EffectSpec EffectBuilder::Build(std::vector<std::string>& missing) const
{
    // The builder's own spec is copied, so Build can run again (as AddInline does for inner
    // builders) without adding texture or piece entries twice.
    EffectSpec effect = effect_;
    for (const std::string& name : pieces_) {
        const ShelfPiece* piece = shelf_.Find(name);
        if (piece == nullptr) {
            missing.push_back(name);
            continue;
        }
        // Several pieces of one atlas share a texture, matched by its tag, and it is written once.
        const bool have_texture = std::any_of(effect.textures.begin(), effect.textures.end(),
                                              [&](const XmlNode& texture) { return texture.tag == piece->texture.tag; });
        if (!have_texture)
            effect.textures.push_back(piece->texture);
        effect.pieces.push_back(piece->piece);
    }
    return effect;
}

std::string Num(double value)
{
    // Rounds to three decimals, then to_chars writes the shortest text that reads back as that
    // double: 1.23456 becomes "1.235" and 2.0 becomes "2".
    const double rounded = std::round(value * 1000.0) / 1000.0;
    char text[32];
    // A negative zero, such as -0.0004 rounded, compares equal to 0 and is written as "0", not
    // "-0".
    const auto written = std::to_chars(text, text + sizeof text, rounded == 0 ? 0.0 : rounded);
    return std::string(text, written.ptr);
}

std::string Pair(double x, double y)
{
    return Num(x) + "," + Num(y);
}

Rgba Between(const Rgba& from, const Rgba& to, float t)
{
    // Linear in each channel, alpha included: t 0 gives `from`, t 1 gives `to`; t is not clamped.
    auto at = [t](float a, float b) { return a + (b - a) * t; };
    return {at(from.r, to.r), at(from.g, to.g), at(from.b, to.b), at(from.a, to.a)};
}

std::string Colour(const Rgba& colour, int alpha)
{
    // Channels are fractions scaled to 0–255, rounded and clamped: 0.5 gives 128 and 1.2 gives
    // 255. The alpha is written as given.
    auto channel = [](float value) { return std::to_string(std::clamp(static_cast<int>(std::lround(value * 255.0f)), 0, 255)); };
    return channel(colour.r) + "," + channel(colour.g) + "," + channel(colour.b) + "," + std::to_string(alpha);
}

void SetLook(ParticleSpec& particle, const std::string& name, const std::string& value)
{
    particle.look.push_back({name, value});
}

void SetCenter(ParticleSpec& particle, double x, double y)
{
    // Changes every Center attribute present; a particle without one is left unchanged.
    for (XmlAttr& attr : particle.look) {
        if (attr.name == "Center")
            attr.value = Pair(x, y);
    }
}

void SetVelocityBlock(ParticleSpec& particle, double decel, double gravity)
{
    // Decel is always written and Gravity only when non-zero; each call adds another Velocity
    // child.
    XmlNode velocity{"Velocity", {{"Decel", Num(decel)}}, {}};
    if (gravity != 0)
        velocity.Set("Gravity", Num(gravity));
    particle.children.push_back(std::move(velocity));
}

void AddKey(ParticleSpec& particle, const std::string& channel, int frame, const std::string& attribute,
            const std::string& value, bool fix)
{
    // Every key goes into the particle's first TimeKey child, which is made on first use. After a
    // push_back the iterator is taken again from end(), because the push may have moved the
    // children.
    auto keys = std::find_if(particle.children.begin(), particle.children.end(),
                             [](const XmlNode& child) { return child.tag == "TimeKey"; });
    if (keys == particle.children.end()) {
        particle.children.push_back({"TimeKey", {}, {}});
        keys = particle.children.end() - 1;
    }
    XmlNode key{channel, {{"Frame", std::to_string(frame)}, {attribute, value}}, {}};
    if (fix)
        key.Set("Intp", "Fix");
    keys->Add(std::move(key));
}

void AddKeys(ParticleSpec& particle, const std::string& channel, std::initializer_list<std::pair<int, std::string>> keys)
{
    // The channel name doubles as the value attribute, and the keys use AddKey's default, Lerp.
    for (const auto& [frame, value] : keys)
        AddKey(particle, channel, frame, channel, value);
}

void AddIndexSteps(ParticleSpec& particle, int frames, int life)
{
    // A step of zero or less would never advance the loop, so no keys are added.
    if (frames <= 0)
        return;
    // With frames 3 and life 10, keys fall at frames 0, 3, 6 and 9 with indexes 0, 1, 2 and 3;
    // after 3 the index wraps to 0.
    for (int frame = 0, index = 0; frame < life; frame += frames, index = (index + 1) % 4)
        AddKey(particle, "Index", frame, "Index", std::to_string(index), true);
}

void SetNodeGradient(ParticleSpec& line, std::initializer_list<std::pair<Rgba, int>> stops)
{
    const std::vector<std::pair<Rgba, int>> at(stops);
    // Node 0 is the head and line_points - 1 the tail; fewer than two stops add no nodes.
    const int last = line.line_points - 1;
    for (int node = 0; node <= last && at.size() >= 2; ++node) {
        // Each node is placed among the stops by its share of the line: with 5 points and 3 stops,
        // node 2 gives along 1.0 and node 4 gives along 2.0.
        const float along = last > 0 ? static_cast<float>(node) / static_cast<float>(last) * static_cast<float>(at.size() - 1) : 0.0f;
        // Clamping `from` to the second-to-last stop keeps from + 1 in range at the tail. Node 4
        // above uses stops 1 and 2 with t 1, which gives the last stop exactly.
        const std::size_t from = std::min(static_cast<std::size_t>(along), at.size() - 2);
        const float t = along - static_cast<float>(from);
        const Rgba colour = Between(at[from].first, at[from + 1].first, t);
        // The alpha is interpolated the same way and rounded to the nearest integer.
        const int alpha = static_cast<int>(std::lround(at[from].second + (at[from + 1].second - at[from].second) * t));
        line.children.push_back({"LineNode", {{"Node", std::to_string(node)}, {"Color", Colour(colour, alpha)}}, {}});
    }
}

XmlNode Move(const std::string& kind)
{
    // An empty node of the given tag, with no attributes and no children.
    return XmlNode{kind, {}, {}};
}
