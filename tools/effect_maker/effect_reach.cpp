/*
 * Estimates what an effect will hold by simulating its emission frame by frame, without the
 * runtime. Each instance's emitters spawn particles along a frame counter that wraps on loops, and
 * their costs are summed per frame. Nested effects are simulated recursively and added from their
 * birth frame. ReachOf reduces the timeline to per-channel peaks, its length and the nesting
 * depth, together with the faults found on the way.
 */
#include "tools/effect_maker/effect_reach.h"

#include <algorithm>
#include <climits>

namespace {

// Far past any effect's life; a held effect that still grows here never stops growing.
constexpr int kHorizon = 6000;

struct Timeline {
    // Costs indexed by frame, counted from the instance's creation.
    std::vector<EffectCost> frames;
    int nesting = 0;
    std::vector<std::string> faults;
};

struct Live {
    const ParticleSpec* particle;
    int birth;
    // birth and last are real frames, not the looped counter; an endless particle has INT_MAX.
    int last;  // the last frame it is counted in
};

std::size_t VertexCost(const ParticleSpec& particle)
{
    // A trail costs 2 vertices per division boundary of each segment: 8 points with divide 3 give
    // 7 * 4 * 2 = 56. A divide below 1 counts as 1.
    if (particle.tag == "Line" && particle.line_points >= 2)
        return static_cast<std::size_t>(particle.line_points - 1) *
               static_cast<std::size_t>(std::max(particle.line_divide, 1) + 1) * 2;
    // Text costs four vertices per byte; every other tag costs none.
    if (particle.tag == "Font")
        return 4 * particle.text.size();
    return 0;
}

void AddAt(std::vector<EffectCost>& frames, std::size_t at, const EffectCost& cost)
{
    // Grows with zero costs, so a nested timeline can land past the current end.
    if (frames.size() <= at)
        frames.resize(at + 1);
    frames[at] += cost;
}

// Every emitter that emits an endless particle in the frames a loop runs again.
void FindPileUps(const EffectSpec& effect, const std::string& where, std::vector<std::string>& faults)
{
    // Only a looping effect with an end repeats frames.
    if (!effect.loop || effect.end <= 0)
        return;
    for (const AppearSpec& appear : effect.appears) {
        const ParticleSpec* particle = effect.FindParticle(appear.particle);
        if (particle == nullptr || !particle->IsEndless())
            continue;
        // The loop repeats the frames from loop_frame to end - 1; one fault per emitter is enough,
        // hence the break.
        for (int frame = effect.loop_frame; frame < effect.end; ++frame) {
            if (appear.EmitsAt(frame)) {
                faults.push_back(where + ": emitter " + appear.name + " emits the endless " + particle->name +
                                 " again on every pass of the loop");
                break;
            }
        }
    }
}

Timeline Simulate(const EffectSpec& effect, const EffectLookup& files, int hold, int depth, const std::string& where);

// Runs the instance's own emission frame by frame; the particles it emits go to `born`.
// Returns the frame in which it ends (the last frame of the horizon when it never does).
int RunOwnParticles(const EffectSpec& effect, int hold, std::vector<Live>& born)
{
    // `counter` is the effect's own frame, which a loop sends back to loop_frame on reaching end,
    // while `t` is the real frame.
    int counter = 0;
    bool stopping = false;
    for (int t = 0; t < kHorizon; ++t) {
        if (effect.end > 0 && counter >= effect.end) {
            if (effect.loop)
                counter = effect.loop_frame;
            else
                stopping = true;
        }
        // Once stopped or past the hold, nothing more is emitted. The instance ends at the first
        // frame with no finite particle that was born earlier and is still counted. With end 10,
        // no loop and a 5-frame particle emitted at frame 9 (last 14), it ends at frame 15.
        if (stopping || t >= hold) {
            const bool finite_left = std::any_of(born.begin(), born.end(), [t](const Live& live) {
                return !live.particle->IsEndless() && live.birth < t && live.last >= t;
            });
            if (!finite_left)
                return t;
        } else {
            for (const AppearSpec& appear : effect.appears) {
                const ParticleSpec* particle = effect.FindParticle(appear.particle);
                if (particle == nullptr || !appear.EmitsAt(counter))
                    continue;
                // Each of the emitter's num particles is recorded separately.
                const int last = particle->IsEndless() ? INT_MAX : t + particle->end;
                for (int n = 0; n < appear.num; ++n)
                    born.push_back({particle, t, last});
            }
        }
        ++counter;
    }
    return kHorizon - 1;
}

// The instance itself and its particles, each from its first frame to its last.
void CountOwnCosts(const std::vector<Live>& born, int ended, std::vector<EffectCost>& frames)
{
    // The instance counts in every frame up to and including the one it ends in.
    for (int at = 0; at <= ended; ++at)
        AddAt(frames, static_cast<std::size_t>(at), {1, 0, 0});
    for (const Live& live : born) {
        const EffectCost cost{0, 1, VertexCost(*live.particle)};
        // A particle stops counting when its instance ends, which is what bounds endless ones.
        for (int at = live.birth; at <= std::min(live.last, ended); ++at)
            AddAt(frames, static_cast<std::size_t>(at), cost);
    }
}

const EffectSpec* NestedEffect(const ParticleSpec& particle, const EffectLookup& files)
{
    // An inline effect comes before a named file.
    if (particle.inline_effect)
        return particle.inline_effect.get();
    return particle.effect_file.empty() ? nullptr : files(particle.effect_file);
}

Timeline Simulate(const EffectSpec& effect, const EffectLookup& files, int hold, int depth, const std::string& where)
{
    Timeline timeline;
    FindPileUps(effect, where, timeline.faults);
    std::vector<Live> born;
    const int ended = RunOwnParticles(effect, hold, born);
    CountOwnCosts(born, ended, timeline.frames);
    // Returning the horizon's last frame means the instance never ended.
    if (ended >= kHorizon - 1)
        timeline.faults.push_back(where + ": still holds particles after " + std::to_string(kHorizon) + " frames");
    for (const Live& live : born) {
        if (live.particle->tag != "Effect")
            continue;
        const EffectSpec* nested = NestedEffect(*live.particle, files);
        const std::string inside = where + " > " + live.particle->name;
        if (nested == nullptr) {
            timeline.faults.push_back(inside + ": names no made effect");
            continue;
        }
        if (depth + 1 > kMaxReachNesting) {
            timeline.faults.push_back(inside + ": effects nest deeper than " + std::to_string(kMaxReachNesting));
            return timeline;
        }
        // A particle's nested effect is stopped when the particle goes, an endless one's
        // when its instance ends.
        const int held = std::min(live.last, ended) - live.birth + 1;
        // Each emitted copy is simulated on its own, and its timeline is shifted to its birth
        // frame so nested costs add to the parent frames they happen in.
        const Timeline inner = Simulate(*nested, files, held, depth + 1, inside);
        for (std::size_t k = 0; k < inner.frames.size(); ++k)
            AddAt(timeline.frames, static_cast<std::size_t>(live.birth) + k, inner.frames[k]);
        // nesting counts levels below this effect: a file nesting one file that has no nested
        // effects reaches 1.
        timeline.nesting = std::max(timeline.nesting, inner.nesting + 1);
        if (!inner.faults.empty() && timeline.faults.size() < 8)
            timeline.faults.insert(timeline.faults.end(), inner.faults.begin(), inner.faults.end());
    }
    return timeline;
}

}  // namespace

EffectCost& EffectCost::operator+=(const EffectCost& other)
{
    instances += other.instances;
    particles += other.particles;
    vertices += other.vertices;
    return *this;
}

EffectReach ReachOf(const EffectSpec& effect, const EffectLookup& files, int hold)
{
    // Depth starts at 0, and faults are placed by the effect's name.
    const Timeline timeline = Simulate(effect, files, hold, 0, effect.name);
    EffectReach reach;
    // Each channel's peak is taken separately, so the three may come from different frames.
    for (const EffectCost& cost : timeline.frames) {
        reach.peak.instances = std::max(reach.peak.instances, cost.instances);
        reach.peak.particles = std::max(reach.peak.particles, cost.particles);
        reach.peak.vertices = std::max(reach.peak.vertices, cost.vertices);
    }
    // The number of frames in which anything was counted.
    reach.frames = static_cast<int>(timeline.frames.size());
    reach.nesting = timeline.nesting;
    reach.faults = timeline.faults;
    return reach;
}
