#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Conversions between attribute texts and values. They read decimal numbers only (no hex, no
// "inf" or "nan"), ignore the locale, and saturate instead of overflowing: a number too large
// for its type reads as the largest value of the type. A text that holds no number gives 0.

// Leading white space, an optional sign and decimal digits.
int ParseInt(const std::string& text);
// Leading white space, then the longest decimal floating-point number at the start (sign,
// digits, point, exponent), rounded to float.
float ParseFloat(const std::string& text);
// "true" in any case is true; every other text, the empty one included, is false.
bool ParseBool(std::string_view text);

// Number readers behind the Parse functions: each reads one number at the start of text the
// way the ones above do and returns how many bytes it used, 0 when there is no number there.
std::size_t ScanInt(const char* text, int& value);
std::size_t ScanFloat(const char* text, float& value);
// Reads numbers separated by single commas ("1,2,3") into values, as many as there are,
// at most count; white space may precede a number but not a comma. Returns how many were read;
// the values after those keep what they held.
int ScanIntList(const char* text, int* values, int count);
int ScanFloatList(const char* text, float* values, int count);

std::string ToText(int value);    // "%d"
std::string ToText(float value);  // "%f": six decimals, 0.7 gives "0.700000"
std::string ToText(bool value);   // "true" or "false"

char AsciiToLower(char c);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// The index of the first name equal to name ignoring ASCII case, or fallback.
int FindNameIndex(const char* name, const char* const* names, int count, int fallback);
