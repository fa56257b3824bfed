/*
 * Converts an alignment name to ALIGN_TYPE by its index among nine names in enum order, using
 * ALIGN_LT as the fallback.
 */
#include "engine/core/align_type.h"

#include "engine/core/text_parse.h"

ALIGN_TYPE AlignFromName(std::string_view name)
{
    static const char* const kNames[] = {"LT", "CT", "RT", "LC", "CC", "RC", "LB", "CB", "RB"};
    // Copied into a std::string because FindNameIndex takes a null-terminated string.
    const std::string text(name);
    return static_cast<ALIGN_TYPE>(FindNameIndex(text.c_str(), kNames, 9, ALIGN_LT));
}
