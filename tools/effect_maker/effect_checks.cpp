/*
 * Checks the made effects before anything is written. It checks the names and their 7-character
 * keys across all effects and the folder's other files, then each file's own references, then each
 * effect's simulated reach from ReachOf against the runtime's limits. Every problem becomes one
 * line in the returned list, so one run reports every fault it finds.
 */
#include "tools/effect_maker/effect_checks.h"

#include <algorithm>
#include <set>

#include "presentation/effect/effect_manager.h"

namespace {

// The resource key is the first 7 characters; a shorter name is its own key.
std::string Key(const std::string& name)
{
    return name.substr(0, 7);
}

void CheckNames(const std::vector<MadeEffect>& made, const std::vector<std::string>& keys_in_use,
                std::vector<std::string>& faults)
{
    // The set is seeded with the folder's other keys, so a clash with an existing file or with an
    // earlier made effect is reported. Of two clashing made effects, the second is the one named.
    std::set<std::string> keys(keys_in_use.begin(), keys_in_use.end());
    for (const MadeEffect& effect : made) {
        const std::string& name = effect.effect.name;
        // An empty or over-long name gets this fault and is still checked for a clash under its
        // key.
        if (name.empty() || name.size() > 7)
            faults.push_back(name + ": a name is a key of 1 to 7 characters");
        if (!keys.insert(Key(name)).second)
            faults.push_back(name + ": another effect has the key " + Key(name));
    }
}

// Pieces a file can show: its own and those of the files around it.
using PieceNames = std::set<std::string>;

bool HasAttr(const std::vector<XmlAttr>& attrs, const std::string& name, std::string& value)
{
    for (const XmlAttr& attr : attrs) {
        if (attr.name == name) {
            value = attr.value;
            return true;
        }
    }
    return false;
}

// `pieces` and `textures` are taken by value. An inline effect sees its parent's entries plus its
// own, and its own never reach the parent or its siblings.
void CheckFile(const EffectSpec& effect, const std::string& where, PieceNames pieces, std::set<std::string> textures,
               std::vector<std::string>& faults)
{
    for (const XmlNode& texture : effect.textures)
        textures.insert(Key(texture.tag));
    for (const XmlNode& piece : effect.pieces) {
        std::string name;
        std::string texture;
        // A piece with no Name is checked and recorded under the empty name.
        HasAttr(piece.attrs, "Name", name);
        if (!HasAttr(piece.attrs, "Tex", texture) || textures.count(Key(texture)) == 0)
            faults.push_back(where + ": piece " + name + " names no texture of the file");
        pieces.insert(Key(name));
    }
    std::set<std::string> particles;
    for (const ParticleSpec& particle : effect.particles) {
        // An empty name and a repeated key get the same fault.
        if (particle.name.empty() || !particles.insert(Key(particle.name)).second)
            faults.push_back(where + ": particle \"" + particle.name + "\" has no name of its own");
        std::string piece;
        if (HasAttr(particle.look, "Piece", piece) && pieces.count(Key(piece)) == 0)
            faults.push_back(where + ": particle " + particle.name + " shows the piece " + piece + " the file lacks");
        if (particle.tag == "Line" && particle.line_points < 2)
            faults.push_back(where + ": trail " + particle.name + " has fewer than two points");
        // The parent's pieces are all gathered before this loop, so an inline effect sees every
        // one of them.
        if (particle.inline_effect)
            CheckFile(*particle.inline_effect, where + " > " + particle.name, pieces, textures, faults);
    }
    std::set<std::string> emitters;
    for (const AppearSpec& appear : effect.appears) {
        if (appear.name.empty() || !emitters.insert(Key(appear.name)).second)
            faults.push_back(where + ": emitter \"" + appear.name + "\" has no name of its own");
        // The particle is looked up with FindParticle on this file's spec.
        if (effect.FindParticle(appear.particle) == nullptr)
            faults.push_back(where + ": emitter " + appear.name + " emits the unknown " + appear.particle);
        // A count below 1, an interval below 1, or a last frame before the first is reported.
        if (appear.num < 1 || appear.interval < 1 || appear.last < appear.first)
            faults.push_back(where + ": emitter " + appear.name + " emits nothing");
    }
}

void CheckCost(const std::string& name, const char* kind, std::size_t reach, std::size_t per_effect, std::size_t game,
               std::vector<std::string>& faults)
{
    // With a per-effect limit of 1000, a reach of 250 passes (exactly 1000) and 251 fails (1004).
    // With a game limit of 8000, the second test fails above 500.
    if (reach * kShareOfOneEffect > per_effect)
        faults.push_back(name + ": reaches " + std::to_string(reach) + " " + kind + ", more than a quarter of the " +
                         std::to_string(per_effect) + " one effect may hold");
    if (reach * kLargestAtOnce > game)
        faults.push_back(name + ": " + std::to_string(kLargestAtOnce) + " of it would need more than the game's " +
                         std::to_string(game) + " " + kind);
}

}  // namespace

EffectLimits RuntimeLimits()
{
    // Read straight from EffectManager's constants, so the checks follow the runtime's limits.
    return {{EffectManager::kMaxInstancesPerEffect, EffectManager::kMaxParticlesPerEffect,
             EffectManager::kMaxVerticesPerEffect},
            {EffectManager::kMaxInstances, EffectManager::kMaxParticles, EffectManager::kMaxVertices}};
}

EffectLookup LookupIn(const std::vector<MadeEffect>& made)
{
    // The lambda keeps a reference to `made`, which must outlive the lookup. Names are matched in
    // full, not by key, and the first match wins.
    return [&made](const std::string& name) -> const EffectSpec* {
        for (const MadeEffect& effect : made) {
            if (effect.effect.name == name)
                return &effect.effect;
        }
        return nullptr;
    };
}

std::vector<std::string> CheckEffects(const std::vector<MadeEffect>& made, const std::vector<std::string>& keys_in_use,
                                      const EffectLimits& limits)
{
    std::vector<std::string> faults;
    // Names are checked once over all effects; the other checks run per effect in `made` order, so
    // their faults come grouped by effect.
    CheckNames(made, keys_in_use, faults);
    const EffectLookup lookup = LookupIn(made);
    for (const MadeEffect& effect : made) {
        const std::string& name = effect.effect.name;
        // Empty sets: a top-level file sees only its own textures and pieces.
        CheckFile(effect.effect, name, {}, {}, faults);
        // Looping effects are held kCheckHold frames. ReachOf's faults go into the list before the
        // nesting and cost faults.
        const EffectReach reach = ReachOf(effect.effect, lookup, kCheckHold);
        faults.insert(faults.end(), reach.faults.begin(), reach.faults.end());
        if (reach.nesting > kMaxMadeNesting)
            faults.push_back(name + ": nests " + std::to_string(reach.nesting) + " deep, more than " +
                             std::to_string(kMaxMadeNesting));
        CheckCost(name, "instances", reach.peak.instances, limits.per_effect.instances, limits.game.instances, faults);
        CheckCost(name, "particles", reach.peak.particles, limits.per_effect.particles, limits.game.particles, faults);
        CheckCost(name, "vertices", reach.peak.vertices, limits.per_effect.vertices, limits.game.vertices, faults);
    }
    return faults;
}
