/*
 * Maps a blend mode name to BLEND_MODE by its position in kNames, comparing ASCII letters
 * case-insensitively. A name that is not in the list gives BLEND_ALPHA.
 */
#include "engine/blend_mode.h"

#include <array>

namespace {

// The position of each name is cast straight to BLEND_MODE, so the order must follow the enum.
constexpr std::array<std::string_view, kBlendModeCount> kNames = {"NONE", "ALPHA", "ADD",
                                                                   "SUB",  "MUL",   "REV"};

char UpperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view upper_name)
{
    if (text.size() != upper_name.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only text is uppercased, so each entry in kNames must already be uppercase.
        if (UpperAscii(text[i]) != upper_name[i])
            return false;
    }
    return true;
}

}  // namespace

BLEND_MODE BlendModeFromName(std::string_view name)
{
    for (int mode = 0; mode < kBlendModeCount; ++mode) {
        if (EqualsIgnoringCase(name, kNames[mode]))
            return static_cast<BLEND_MODE>(mode);
    }
    return BLEND_ALPHA;
}
