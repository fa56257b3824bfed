#pragma once

#include <cstdint>
#include <string>

// An ARGB colour: in memory blue, green, red, alpha, so that as one 32-bit word it is
// 0xAARRGGBB. Setters clamp every channel into 0..255. The text form is "r,g,b,a"; missing
// red, green and blue read as 0 and a missing alpha as 255.
struct Color {
    std::uint8_t b = 0;
    std::uint8_t g = 0;
    std::uint8_t r = 0;
    std::uint8_t a = 0;

    constexpr Color() = default;
    constexpr Color(int red, int green, int blue, int alpha) { Set(red, green, blue, alpha); }

    static constexpr Color FromArgb(std::uint32_t argb)
    {
        return Color(static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
            static_cast<int>(argb & 0xFF), static_cast<int>(argb >> 24));
    }
    constexpr std::uint32_t Argb() const
    {
        return (std::uint32_t{a} << 24) | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
    }

    constexpr void Set(int red, int green, int blue, int alpha)
    {
        r = Clamp(red);
        g = Clamp(green);
        b = Clamp(blue);
        a = Clamp(alpha);
    }
    constexpr void SetFromBytes(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
    {
        Set(red, green, blue, alpha);
    }

    // Channel-wise c * other.c / 255, truncated: white leaves a colour as it is.
    Color& Modulate(const Color& other);

    friend constexpr bool operator==(const Color&, const Color&) = default;

private:
    static constexpr std::uint8_t Clamp(int value)
    {
        return static_cast<std::uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
    }
};

Color ParseColor(const std::string& text);
