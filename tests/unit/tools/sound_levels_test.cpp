// The sound files under Data/Sound as the game plays them: the older test sounds levelled as
// the kinds they stand for, no file with an offset, hits and blasts heard over every boss
// fight's music, and the loudest effects over the loudest music at the default volumes
// without reaching full scale, even when a cut and a pick-up start again on every frame. The music is read from
// Data/Music as it is now, so a louder track fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/xml_element.h"
#include "engine/input/config.h"
#include "engine/sound/sound_mixer.h"
#include "engine/sound/sound_volume.h"
#include "engine/sound/wave_reader.h"
#include "tests/unit/tools/music_tracks.h"
#include "tools/synth/effect_level.h"
#include "tools/synth/loudness.h"

namespace {

namespace fs = std::filesystem;
using synth::SoundKind;

fs::path DataPath(const std::string& relative)
{
    return fs::path(QUILL_SOURCE_DIR) / "Data" / relative;
}

// 16-bit samples and their channel count.
struct Pcm {
    std::vector<std::int16_t> samples;
    int channels = 0;

    std::vector<float> Floats() const
    {
        std::vector<float> out;
        for (std::int16_t v : samples)
            out.push_back(static_cast<float>(v) / 32768.0f);
        return out;
    }
};

Pcm ReadWavFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Tov::WaveReadResult read = Tov::ReadWave(bytes);
    Pcm pcm;
    if (!read.contents || read.contents->format.bits_per_sample != 16)
        return pcm;
    pcm.channels = read.contents->format.channels;
    pcm.samples.resize(read.contents->data.size() / 2);
    std::copy_n(read.contents->data.data(), pcm.samples.size() * 2, reinterpret_cast<std::uint8_t*>(pcm.samples.data()));
    return pcm;
}

Pcm ReadOggFile(const fs::path& path)
{
    music_tracks::DecodedOgg decoded = music_tracks::DecodeOgg(path.string());
    return {std::move(decoded.samples), decoded.channels};
}

Pcm ReadSoundFile(const fs::path& path)
{
    return path.extension() == ".ogg" ? ReadOggFile(path) : ReadWavFile(path);
}

double MeanOfPeak(const Pcm& pcm)
{
    double sum = 0.0;
    int peak = 0;
    for (std::int16_t v : pcm.samples)
        sum += v, peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak == 0 ? 0.0 : sum / static_cast<double>(pcm.samples.size()) / peak;
}

// The index of the sample of largest size in [from, to).
std::size_t PeakIndex(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to)
{
    std::size_t at = from;
    for (std::size_t i = from; i < to; ++i)
        if (std::abs(static_cast<int>(samples[i])) > std::abs(static_cast<int>(samples[at])))
            at = i;
    return at;
}

// What SoundObjectSdl plays a sound at: its group's volume (the sound's own is 1), as millibels.
float VoiceAmplitude(float group_volume)
{
    return Tov::MillibelsToAmplitude(Tov::VolumeToMillibels(group_volume));
}

TEST(SoundLevels, TheOlderTestSoundsAreLevelledAsTheKindsTheyStandFor)
{
    struct Case {
        const char* file;
        SoundKind kind;
    } const cases[] = {
        {"tests/fixtures/data/Sound/Beep.wav", SoundKind::Menu},
        {"tests/fixtures/data/Sound/Crash.wav", SoundKind::Blast},
        {"Data/Sound/Shot.wav", SoundKind::Move},
        {"tests/fixtures/data/Sound/RigTick.wav", SoundKind::Menu},
        {"tests/fixtures/data/Sound/RigHum.ogg", SoundKind::Move},
        {"tests/fixtures/data/Sound/Chime.wav", SoundKind::Hit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Pcm pcm = ReadSoundFile(fs::path(QUILL_SOURCE_DIR) / c.file);
        ASSERT_GT(pcm.channels, 0) << "unreadable";
        const std::vector<float> samples = pcm.Floats();
        // A Vorbis stream carries both channels of the levelled mono sound: each weighs 1.
        const double channel_weight = 10.0 * std::log10(static_cast<double>(pcm.channels));
        EXPECT_NEAR(synth::MaxWindowLoudness(samples, pcm.channels, synth::kEffectWindow) - channel_weight,
                    synth::TargetLoudness(c.kind), 0.5);
        float peak = 0.0f;
        for (float v : samples)
            peak = std::max(peak, std::abs(v));
        EXPECT_LE(peak, synth::kEffectCeiling * 1.1) << "the ceiling, with room for the Vorbis coder's error";
    }
}

TEST(SoundLevels, NoSoundFileHasAnOffset)
{
    int files = 0;
    for (const fs::path& folder : {DataPath("Sound"), fs::path(QUILL_SOURCE_DIR) / "tests/fixtures/data/Sound"}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            const Pcm pcm = ReadSoundFile(entry.path());
            ASSERT_GT(pcm.channels, 0) << entry.path().filename() << " is unreadable";
            EXPECT_LT(std::abs(MeanOfPeak(pcm)), 0.002) << entry.path().filename() << ": the mean as a share of the peak";
            ++files;
        }
    }
    EXPECT_GE(files, 30);
}

double Percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(std::lround(fraction * static_cast<double>(values.size() - 1)))];
}

std::vector<float> Scaled(const Pcm& pcm, float gain)
{
    std::vector<float> out = pcm.Floats();
    for (float& v : out)
        v *= gain;
    return out;
}

// The 400 ms windows of a boss track as the mixer plays it at the default music volume.
std::vector<double> BossMusicWindows(const char* track)
{
    const Pcm music = ReadOggFile(DataPath(std::string("Music/") + track + ".ogg"));
    if (music.channels != 2)
        return {};
    return synth::WindowLoudness(Scaled(music, VoiceAmplitude(Config().GetBgmVolume())), 2, synth::kMomentaryWindow);
}

// An effect's loudest 400 ms as the mixer plays it at the default effects volume times its
// own. A mono effect plays on both sides, which the meter hears as two channels.
double HeardLoudness(const Pcm& pcm, float own_volume)
{
    return synth::MaxWindowLoudness(Scaled(pcm, VoiceAmplitude(Config().GetSoundVolume() * own_volume)), 1,
                                    synth::kMomentaryWindow) +
           10.0 * std::log10(2.0);
}

// A hit's loudest window stands over the median window of every boss track, a blast's over
// its loudest tenth, so neither drowns in the fight's music.
constexpr double kHitOverMedian = 1.5, kBlastOverLoudTenth = 3.5;

TEST(SoundLevels, HitsAndBlastsStandOverEveryBossFightsMusicAtTheDefaultVolumes)
{
    struct Effect {
        const char* file;
        double percentile;
        double margin;
    } const effects[] = {{"Hit.wav", 0.5, kHitOverMedian},
                         {"SmallBlast.wav", 0.9, kBlastOverLoudTenth},
                         {"LargeBlast.wav", 0.9, kBlastOverLoudTenth}};
    for (const char* track : music_tracks::kBossNames) {
        const std::vector<double> windows = BossMusicWindows(track);
        ASSERT_FALSE(windows.empty()) << track;
        for (const Effect& effect : effects) {
            const Pcm pcm = ReadWavFile(DataPath(std::string("Sound/") + effect.file));
            ASSERT_EQ(pcm.channels, 1) << effect.file;
            const double over = HeardLoudness(pcm, 1.0f) - Percentile(windows, effect.percentile);
            std::printf("%-14s over %-10s %+5.1f dB\n", effect.file, track, over);
            EXPECT_GE(over, effect.margin) << effect.file << " over " << track;
        }
    }
}

// The sound an effect file plays as it starts: a Sound particle that one of its emitters
// emits, with its path, its own volume and whether it plays on while the effect is paused.
struct EffectSound {
    std::string path;
    float volume = 0.0f;
    bool no_pause = false;
    int effect_end = 0;  // frames: the sound is stopped there
};

std::vector<EffectSound> SoundsOfEffect(const std::string& effect_path)
{
    XmlElement document;
    std::vector<EffectSound> sounds;
    if (!document.Load((fs::path(QUILL_SOURCE_DIR) / effect_path).string()))
        return sounds;
    const XmlElement* root = document.RootElement();
    const XmlElement* header = root ? root->FindChild("Effect") : nullptr;
    const XmlElement* particles = root ? root->FindChild("Particle") : nullptr;
    const XmlElement* appear = root ? root->FindChild("Appear") : nullptr;
    if (header == nullptr || particles == nullptr || appear == nullptr)
        return sounds;
    for (const auto& particle : particles->Children()) {
        if (particle->Name() != "Sound")
            continue;
        const std::string name = particle->AttributeOr("Name", "");
        const bool emitted = std::any_of(appear->Children().begin(), appear->Children().end(),
                                         [&](const auto& emitter) { return emitter->AttributeOr("Particle", "") == name; });
        if (emitted)
            sounds.push_back({particle->AttributeOr("Path", ""), std::stof(particle->AttributeOr("Vol", "1")),
                              particle->AttributeOr("NoPause", "false") == "true",
                              std::stoi(header->AttributeOr("End", "0"))});
    }
    return sounds;
}

// The effects that show the fighter's blade landing, as every fighter file names them: the
// blade's hit, its repulse's hit and end, and the smash.
std::vector<std::string> BladeHitEffects()
{
    std::vector<std::string> effects;
    const auto add = [&effects](const XmlElement* element, const char* attribute) {
        const std::string path = element ? element->AttributeOr(attribute, "") : "";
        if (!path.empty() && std::find(effects.begin(), effects.end(), path) == effects.end())
            effects.push_back(path);
    };
    for (const fs::directory_entry& entry : fs::directory_iterator(DataPath("Player"))) {
        XmlElement document;
        if (entry.path().extension() != ".xml" || !document.Load(entry.path().string()) || !document.RootElement())
            continue;
        const XmlElement* blade = document.RootElement()->FindChild("Blade");
        for (const char* attribute : {"HitEffect", "RepulseHitEffect", "RepulseEndEffect"})
            add(blade, attribute);
        add(blade ? blade->FindChild("Smash") : nullptr, "HitEffect");
    }
    return effects;
}

// An enemy that a ruler holds pauses the effects handed to it, the blade's hits among them,
// until it is let go. Their cuts must sound as the blade lands: paused too, the cuts of a
// whole hold would start again together at the release, every copy in step, a pile far past
// full scale.
TEST(SoundLevels, TheBladesCutsPlayOnWhileTheirEffectIsPaused)
{
    const std::vector<std::string> effects = BladeHitEffects();
    ASSERT_GE(effects.size(), 3u) << "the blade's hit, repulse and smash effects";
    for (const std::string& effect : effects) {
        const std::vector<EffectSound> sounds = SoundsOfEffect(effect);
        ASSERT_EQ(sounds.size(), 1u) << effect;
        EXPECT_TRUE(sounds.front().no_pause) << effect << ": its cut waits for the effect's pause to end";
    }
}

// The blade landing on an enemy sounds with its sparks, loud enough to be heard over every
// boss fight's music, and over before its effect ends and stops it.
TEST(SoundLevels, TheBladesHitsStandOverEveryBossFightsMusicAtTheDefaultVolumes)
{
    const std::vector<std::string> effects = BladeHitEffects();
    ASSERT_GE(effects.size(), 3u) << "the blade's hit, repulse and smash effects";
    std::vector<std::pair<const char*, std::vector<double>>> tracks;
    for (const char* track : music_tracks::kBossNames) {
        tracks.push_back({track, BossMusicWindows(track)});
        ASSERT_FALSE(tracks.back().second.empty()) << track;
    }
    for (const std::string& effect : effects) {
        SCOPED_TRACE(effect);
        const std::vector<EffectSound> sounds = SoundsOfEffect(effect);
        ASSERT_EQ(sounds.size(), 1u) << "the blade's hit makes no sound, or more than one";
        const EffectSound& sound = sounds.front();
        const Pcm pcm = ReadWavFile(fs::path(QUILL_SOURCE_DIR) / sound.path);
        ASSERT_EQ(pcm.channels, 1) << sound.path;
        EXPECT_LE(pcm.samples.size(), static_cast<std::size_t>(sound.effect_end) * Tov::SoundMixer::kRate / 60)
            << sound.path << " is cut off by the end of its effect";
        const double heard = HeardLoudness(pcm, sound.volume);
        for (const auto& [track, windows] : tracks) {
            const double over = heard - Percentile(windows, 0.5);
            std::printf("%-14s over %-10s %+5.1f dB\n", fs::path(sound.path).filename().string().c_str(), track, over);
            EXPECT_GE(over, kHitOverMedian) << sound.path << " over " << track;
        }
    }
}

// The game track whose loudest 400 ms is the loudest, and the frame of the largest sample
// of that passage (stepped every 100 ms, as the meter steps).
struct LoudestMusic {
    Pcm pcm;
    std::string track;
    double passage_loudness = synth::kSilence;
    std::size_t peak_frame = 0;
};

LoudestMusic FindLoudestMusic()
{
    LoudestMusic loudest;
    double loudness_of_loudest = synth::kSilence;
    for (const char* track : music_tracks::kNames) {
        Pcm pcm = ReadOggFile(DataPath(std::string("Music/") + track + ".ogg"));
        if (pcm.channels != 2)
            return {};
        const double loudness = synth::MeasureLoudness(pcm.Floats(), 2).max_momentary;
        if (loudness > loudness_of_loudest)
            loudness_of_loudest = loudness, loudest.pcm = std::move(pcm), loudest.track = track;
    }
    const std::vector<float> floats = loudest.pcm.Floats();
    const std::size_t window = synth::kRate * 2 / 5 * 2, step = synth::kRate / 10 * 2;
    std::size_t passage = 0;
    for (std::size_t at = 0; at + window <= floats.size(); at += step) {
        const std::vector<float> part(floats.begin() + static_cast<std::ptrdiff_t>(at),
                                      floats.begin() + static_cast<std::ptrdiff_t>(at + window));
        const double loudness = synth::MaxWindowLoudness(part, 2, synth::kMomentaryWindow);
        if (loudness > loudest.passage_loudness)
            loudest.passage_loudness = loudness, passage = at;
    }
    loudest.peak_frame = PeakIndex(loudest.pcm.samples, passage, passage + window) / 2;
    return loudest;
}

// The music voice of the mixer at the default music volume, `frames_before` frames before
// the given frame of its track.
Tov::MixerVoice MusicVoice(const Pcm& music, std::size_t frame, std::size_t frames_before)
{
    Tov::MixerVoice voice;
    voice.samples = music.samples.data();
    voice.frames = music.samples.size() / 2;
    voice.channels = 2;
    voice.loop = true;
    voice.playing = true;
    voice.gain_left = voice.gain_right = VoiceAmplitude(Config().GetBgmVolume());
    voice.position = static_cast<std::uint64_t>(frame - frames_before) << 16;
    return voice;
}

int LargestSample(const std::vector<std::int16_t>& samples)
{
    int peak = 0;
    for (std::int16_t v : samples)
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

// The three loudest effects start together so that their peaks meet on the largest sample of
// the loudest 400 ms of the loudest game track, all through the device's mixer at the
// default volumes.
TEST(SoundLevels, TheThreeLoudestEffectsOverTheLoudestMusicStayBelowFullScale)
{
    struct Effect {
        double loudness;
        std::string name;
        Pcm pcm;
    };
    std::vector<Effect> effects;
    for (const fs::directory_entry& entry : fs::directory_iterator(DataPath("Sound"))) {
        if (entry.path().extension() != ".wav")
            continue;
        Pcm pcm = ReadWavFile(entry.path());
        ASSERT_EQ(pcm.channels, 1) << entry.path().filename();
        effects.push_back({synth::EffectLoudness(pcm.Floats()), entry.path().filename().string(), std::move(pcm)});
    }
    ASSERT_GE(effects.size(), 3u);
    std::sort(effects.begin(), effects.end(), [](const Effect& a, const Effect& b) { return a.loudness > b.loudness; });
    effects.resize(3);

    const LoudestMusic loudest = FindLoudestMusic();
    ASSERT_EQ(loudest.pcm.channels, 2) << loudest.track;
    const Pcm& music = loudest.pcm;
    const std::size_t music_peak_frame = loudest.peak_frame;
    const std::string& track_name = loudest.track;
    const double passage_loudness = loudest.passage_loudness;

    std::size_t latest_peak = 0;
    for (const Effect& effect : effects)
        latest_peak = std::max(latest_peak, PeakIndex(effect.pcm.samples, 0, effect.pcm.samples.size()));
    ASSERT_LE(latest_peak, music_peak_frame) << "the passage is too early in the track";

    const Config defaults;
    Tov::SoundMixer mixer;
    Tov::MixerVoice music_voice = MusicVoice(music, music_peak_frame, latest_peak);
    mixer.Add(&music_voice);

    std::vector<Tov::MixerVoice> effect_voices(effects.size());
    std::vector<std::pair<std::size_t, Tov::MixerVoice*>> starts;
    for (std::size_t i = 0; i < effects.size(); ++i) {
        Tov::MixerVoice& voice = effect_voices[i];
        voice.samples = effects[i].pcm.samples.data();
        voice.frames = effects[i].pcm.samples.size();
        voice.playing = true;
        voice.gain_left = voice.gain_right = VoiceAmplitude(defaults.GetSoundVolume());
        starts.push_back({latest_peak - PeakIndex(effects[i].pcm.samples, 0, voice.frames), &voice});
    }
    std::sort(starts.begin(), starts.end());

    constexpr std::size_t kFrames = 2 * synth::kRate;
    std::vector<std::int16_t> out(kFrames * 2);
    std::size_t mixed = 0;
    for (const auto& [start, voice] : starts) {
        mixer.Mix(out.data() + mixed * 2, static_cast<int>(start - mixed));
        mixed = start;
        mixer.Add(voice);
    }
    mixer.Mix(out.data() + mixed * 2, static_cast<int>(kFrames - mixed));

    const int peak = LargestSample(out);
    std::string names;
    for (const Effect& effect : effects)
        names += effect.name + " ";
    const double peak_dbfs = 20.0 * std::log10(peak / 32768.0);
    EXPECT_LT(peak, 32767) << names << "over " << track_name << " at " << passage_loudness << " LUFS";
    RecordProperty("mix_peak_dbfs", std::to_string(peak_dbfs));
}

// The busiest moment of a fight: a spear (or a blade held in an enemy) lands on every frame
// for half a second, each hit starting the largest cut again, and every frame frees an item
// whose pick-up sounds, all over the loudest passage of the loudest track, through the
// device's mixer at the default volumes: the copies pile up, and the pile stays below full
// scale.
TEST(SoundLevels, ACutAndAPickUpStartedOnEveryFrameOverTheLoudestMusicStayBelowFullScale)
{
    constexpr std::size_t kFramesPerPlayFrame = Tov::SoundMixer::kRate / 60;
    constexpr std::size_t kPlayFrames = 30;
    const LoudestMusic loudest = FindLoudestMusic();
    ASSERT_EQ(loudest.pcm.channels, 2) << loudest.track;
    std::vector<Pcm> sounds;
    for (const char* name : {"CutBig.wav", "ItemGet.wav"}) {
        sounds.push_back(ReadWavFile(DataPath(std::string("Sound/") + name)));
        ASSERT_EQ(sounds.back().channels, 1) << name;
    }
    // The pile is at its tallest once the copies of the longest sound all overlap; the
    // music's largest sample falls there.
    std::size_t longest = 0;
    for (const Pcm& sound : sounds)
        longest = std::max(longest, sound.samples.size());
    const std::size_t tallest = std::min(longest, (kPlayFrames - 1) * kFramesPerPlayFrame);
    ASSERT_GE(loudest.peak_frame, tallest) << "the passage is too early in the track";

    Tov::SoundMixer mixer;
    Tov::MixerVoice music_voice = MusicVoice(loudest.pcm, loudest.peak_frame, tallest);
    mixer.Add(&music_voice);
    std::vector<Tov::MixerVoice> voices(sounds.size() * kPlayFrames);
    const std::size_t frames = (kPlayFrames + 30) * kFramesPerPlayFrame;
    std::vector<std::int16_t> out(frames * 2);
    for (std::size_t frame = 0; frame < frames / kFramesPerPlayFrame; ++frame) {
        for (std::size_t s = 0; frame < kPlayFrames && s < sounds.size(); ++s) {
            Tov::MixerVoice& voice = voices[frame * sounds.size() + s];
            voice.samples = sounds[s].samples.data();
            voice.frames = sounds[s].samples.size();
            voice.playing = true;
            voice.gain_left = voice.gain_right = VoiceAmplitude(Config().GetSoundVolume());
            mixer.Add(&voice);
        }
        mixer.Mix(out.data() + frame * kFramesPerPlayFrame * 2, static_cast<int>(kFramesPerPlayFrame));
    }
    const int peak = LargestSample(out);
    std::printf("the pile over %s peaks at %+.2f dBFS\n", loudest.track.c_str(), 20.0 * std::log10(peak / 32768.0));
    EXPECT_LT(peak, 32767) << "over " << loudest.track;
}

}  // namespace
