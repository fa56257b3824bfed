/*
 * Color's modulation and its parsing from "r,g,b,a" text, both clamped through Set.
 */
#include "engine/core/color.h"

#include "engine/core/text_parse.h"

Color& Color::Modulate(const Color& other)
{
    // Example: 200 with 128 gives 25600 / 255 = 100.
    Set(r * other.r / 255, g * other.g / 255, b * other.b / 255, a * other.a / 255);
    return *this;
}

Color ParseColor(const std::string& text)
{
    int values[4] = {0, 0, 0, 255};
    ScanIntList(text.c_str(), values, 4);
    return Color(values[0], values[1], values[2], values[3]);
}
