/*
 * Maps the Intp text to Fix or Lerp.
 */
#include "presentation/effect/time_key_intp.h"

#include "engine/core/short_key.h"

TIME_KEY_INTP ParseIntp(const std::string& text)
{
    // Only text whose short key equals Fix is Fix; anything else is Lerp.
    return ParseShortKey(text) == ShortKey("Fix") ? TIME_KEY_INTP_FIX : TIME_KEY_INTP_LERP;
}
