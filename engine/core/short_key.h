#pragma once

#include <cstdint>
#include <string>

// A name of at most seven bytes kept in eight, zero padded: the key under which bones,
// animations, states, resources, menu items and bindings are stored. Longer names are cut to
// their first seven bytes, so "Player01" and "Player02" are the same key. Equality is byte for
// byte (case matters). The order is the key read as an unsigned 64-bit number whose high half
// holds bytes 4-7, so the later characters weigh more: it is not alphabetical, and every map
// keyed by ShortKey walks in it.
class alignas(8) ShortKey {
public:
    constexpr ShortKey() = default;
    constexpr ShortKey(const char* text) { Set(text); }  // NOLINT: keys are written as literals

    constexpr void Set(const char* text)
    {
        first_ = 0;
        second_ = 0;
        if (text == nullptr)
            return;
        for (int i = 0; i < kMaxLength && text[i] != '\0'; ++i) {
            std::uint32_t byte = static_cast<unsigned char>(text[i]);
            if (i < 4)
                first_ |= byte << (8 * i);
            else
                second_ |= byte << (8 * (i - 4));
        }
    }

    constexpr std::uint32_t FirstWord() const { return first_; }
    constexpr std::uint32_t SecondWord() const { return second_; }
    constexpr std::uint64_t Value() const { return (std::uint64_t{second_} << 32) | first_; }
    constexpr bool IsZero() const { return first_ == 0 && second_ == 0; }
    constexpr bool Equals(const ShortKey& other) const
    {
        return first_ == other.first_ && second_ == other.second_;
    }
    static constexpr bool Less(const ShortKey& a, const ShortKey& b) { return a.Value() < b.Value(); }

    // The bytes of the key up to its first zero byte.
    std::string Text() const;

    friend constexpr bool operator==(const ShortKey& a, const ShortKey& b) { return a.Equals(b); }
    friend constexpr bool operator<(const ShortKey& a, const ShortKey& b) { return ShortKey::Less(a, b); }

    static constexpr int kMaxLength = 7;

private:
    std::uint32_t first_ = 0;   // bytes 0-3, little-endian
    std::uint32_t second_ = 0;  // bytes 4-7, byte 7 always 0
};

ShortKey ParseShortKey(const std::string& text);

// The index of the first key equal to key, or fallback when none is.
int FindKeyIndex(const ShortKey& key, const ShortKey* keys, int count, int fallback);
