#pragma once

#include <array>
#include <cstdint>

#include "presentation/effect/time_key_intp.h"

// One key of a track: the frame of the owner's own counter at which it is reached, how it
// is played, and a value whose meaning belongs to the channel. A Frame read from a negative
// number becomes a huge unsigned frame that is never reached.
template <typename PARAM>
struct TimeKeyRecord {
    std::uint32_t frame = 0;
    std::int32_t intp = TIME_KEY_INTP_LERP;
    PARAM value{};
};

// The cursor that plays N keyed tracks of one live object, one step per frame. The owner
// holds the keys (one vector per channel, in file order, never sorted) and applies values.
//
// Per channel and per Update: at most one key is passed, the one after the current, once
// the frame is not below its Frame; a Fix key is applied as it is passed. Then the current
// key, if any, is played: the last key of a channel is applied in every frame, whatever
// its kind; a Lerp key interpolates toward the following key with t = (frame - F0) /
// (F1 - F0), unclamped, and 0 when both frames are equal; a Fix key that is not the last
// applies nothing more. So a Fix key that is also the last is applied twice in the frame
// it is reached. Reset (when the owner loops) starts every channel before its first key
// again; values applied earlier stay with the owner.
//
// The owner's key counts are read when the cursor is made and stay fixed for its life:
// a particle has a handful of keyed channels out of many, and Update visits only those.
// The cursor reads a channel's keys straight from the owner's array, without asking the
// owner each frame.
template <typename PARAM, typename TYPE, int N>
class TimeKey {
public:
    using Record = TimeKeyRecord<PARAM>;

    class Owner {
    public:
        virtual int KeyCount(int channel) const = 0;
        // The channel's KeyCount(channel) keys in one array, asked when the cursor is made;
        // the array must stay in place as long as the cursor lives.
        virtual const Record* Keys(int channel) const = 0;
        virtual void ApplyLerp(int channel, const PARAM& from, const PARAM& to, float t) = 0;
        virtual void ApplyKey(int channel, const PARAM& value) = 0;

    protected:
        ~Owner() = default;
    };

    static constexpr int kChannelCount = N;

    explicit TimeKey(Owner& owner) : owner_(owner)
    {
        for (int channel = 0; channel < N; ++channel) {
            const int count = owner_.KeyCount(channel);
            if (count > 0) {
                channels_[static_cast<std::size_t>(keyed_count_)] = static_cast<std::uint8_t>(channel);
                keyed_[static_cast<std::size_t>(keyed_count_++)] = {owner_.Keys(channel), count, -1};
            }
        }
        Reset();
    }

    void Reset()
    {
        for (int i = 0; i < keyed_count_; ++i)
            keyed_[static_cast<std::size_t>(i)].index = -1;
    }

    void Update(std::uint32_t frame)
    {
        for (std::size_t i = 0; i < static_cast<std::size_t>(keyed_count_); ++i)
            UpdateChannel(channels_[i], keyed_[i], frame);
    }

    // -1 before the channel's first key, and always for a channel without keys.
    int CurrentIndex(int channel) const
    {
        for (int i = 0; i < keyed_count_; ++i)
            if (channels_[static_cast<std::size_t>(i)] == channel)
                return keyed_[static_cast<std::size_t>(i)].index;
        return -1;
    }

private:
    // A keyed channel's keys with its place in them: what an update of it reads, together.
    struct KeyedChannel {
        const Record* keys;
        int count;
        std::int32_t index;
    };
    static_assert(N <= 256, "channels are kept in bytes");

    void UpdateChannel(int channel, KeyedChannel& keyed, std::uint32_t frame)
    {
        const int count = keyed.count;
        std::int32_t& current = keyed.index;
        const Record* following = nullptr;
        if (current + 1 < count) {
            const Record& candidate = keyed.keys[current + 1];
            if (frame >= candidate.frame) {
                if (candidate.intp == TIME_KEY_INTP_FIX)
                    owner_.ApplyKey(channel, candidate.value);
                ++current;
                if (current + 1 < count)
                    following = &keyed.keys[current + 1];
            } else {
                following = &candidate;
            }
        }
        if (current < 0)
            return;
        const Record& now = keyed.keys[current];
        if (following == nullptr) {
            owner_.ApplyKey(channel, now.value);
        } else if (now.intp == TIME_KEY_INTP_LERP) {
            const float from = static_cast<float>(now.frame);
            const float to = static_cast<float>(following->frame);
            const float t = from == to ? 0.0f : (static_cast<float>(frame) - from) / (to - from);
            owner_.ApplyLerp(channel, now.value, following->value, t);
        }
    }

    // What Update reads first comes first. The channel numbers stand apart from their keys,
    // in bytes, which keeps a keyed channel at 16 bytes and the cursor of a particle small.
    Owner& owner_;
    int keyed_count_ = 0;
    std::array<std::uint8_t, N> channels_{};  // the channels with keys, in channel order
    std::array<KeyedChannel, N> keyed_{};     // their keys, in the same order
};
