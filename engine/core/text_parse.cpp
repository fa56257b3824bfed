/*
 * Reads decimal ints and floats from the start of C strings, reads comma-separated lists of them,
 * and turns values back into text. ScanInt and ScanFloat do the reading and report the bytes they
 * used; ScanList and the Parse functions build on them. A float's sign, digits, point and exponent
 * are measured by hand, then converted by std::from_chars, and an overflow or underflow is settled
 * from the magnitude of the digits.
 */
#include "engine/core/text_parse.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t SkipSpace(const char* text)
{
    std::size_t i = 0;
    while (IsSpace(text[i]))
        ++i;
    return i;
}

std::size_t SkipDigits(const char* text, std::size_t i)
{
    while (IsDigit(text[i]))
        ++i;
    return i;
}

// The decimal exponent of the leading digit of a mantissa such as "0.00123" (-3) or "45.6"
// (1), plus the written exponent: tells an overflow from an underflow.
long MagnitudeOf(const char* digits, std::size_t length, long exponent)
{
    std::size_t point = length;
    for (std::size_t i = 0; i < length; ++i)
        if (digits[i] == '.')
            point = i;
    for (std::size_t i = 0; i < length; ++i) {
        if (digits[i] == '.' || digits[i] == '0')
            continue;
        // Digits before the point count down from point-1, and those after it from -1: in
        // "0.00123" the point is at 1 and the 1 is at 4, giving -3.
        long position = i < point ? static_cast<long>(point - i - 1) : -static_cast<long>(i - point);
        return position + exponent;
    }
    // A mantissa of zeros only gives 0, which the caller treats as an underflow.
    return 0;
}

}  // namespace

std::size_t ScanInt(const char* text, int& value)
{
    std::size_t i = SkipSpace(text);
    bool negative = text[i] == '-';
    if (text[i] == '-' || text[i] == '+')
        ++i;
    if (!IsDigit(text[i]))
        return 0;
    long long magnitude = 0;
    // The negative limit is 2147483648, one more than INT_MAX, so "-2147483648" reads exactly.
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    for (; IsDigit(text[i]); ++i)
        if (magnitude < limit)
            magnitude = std::min(limit, magnitude * 10 + (text[i] - '0'));
    value = static_cast<int>(negative ? -magnitude : magnitude);
    return i;
}

std::size_t ScanFloat(const char* text, float& value)
{
    std::size_t i = SkipSpace(text);
    bool negative = text[i] == '-';
    if (text[i] == '-' || text[i] == '+')
        ++i;
    const std::size_t start = i;
    std::size_t end = SkipDigits(text, i);
    bool has_digits = end > start;
    // Digits on one side of the point are enough: ".5" and "5." are numbers, but "." alone is not.
    if (text[end] == '.') {
        std::size_t fraction_end = SkipDigits(text, end + 1);
        has_digits = has_digits || fraction_end > end + 1;
        end = fraction_end;
    }
    if (!has_digits)
        return 0;
    const std::size_t mantissa_end = end;
    long exponent = 0;
    if (text[end] == 'e' || text[end] == 'E') {
        std::size_t e = end + 1;
        bool exponent_negative = text[e] == '-';
        if (text[e] == '-' || text[e] == '+')
            ++e;
        // An exponent with no digits, as in "2e" or "2e+", is not consumed: the number ends before
        // the 'e'.
        if (IsDigit(text[e])) {
            for (; IsDigit(text[e]); ++e)
                exponent = std::min(exponent * 10 + (text[e] - '0'), 1000000L);
            if (exponent_negative)
                exponent = -exponent;
            end = e;
        }
    }
    double number = 0;
    // The range starts after the sign, which was already consumed and which from_chars would
    // reject as '+'.
    auto result = std::from_chars(text + start, text + end, number, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range)
        number = MagnitudeOf(text + start, mantissa_end - start, exponent) > 0 ? DBL_MAX : 0.0;
    // A double above FLT_MAX is clamped, not converted, because that conversion is undefined.
    float magnitude = number > FLT_MAX ? FLT_MAX : static_cast<float>(number);
    value = negative ? -magnitude : magnitude;
    return end;
}

namespace {

template <typename T, typename Scan>
int ScanList(const char* text, T* values, int count, Scan scan)
{
    int read = 0;
    std::size_t position = 0;
    while (read < count) {
        if (read > 0) {
            // The comma must follow the previous number directly. The scan skips white space
            // before a number, so "1, 2" reads two numbers and "1 ,2" reads one.
            if (text[position] != ',')
                break;
            ++position;
        }
        std::size_t used = scan(text + position, values[read]);
        if (used == 0)
            break;
        position += used;
        ++read;
    }
    return read;
}

}  // namespace

int ScanIntList(const char* text, int* values, int count)
{
    return ScanList(text, values, count, ScanInt);
}

int ScanFloatList(const char* text, float* values, int count)
{
    return ScanList(text, values, count, ScanFloat);
}

int ParseInt(const std::string& text)
{
    // Stays 0 when there is no number, since ScanInt writes value only on success.
    int value = 0;
    ScanInt(text.c_str(), value);
    return value;
}

float ParseFloat(const std::string& text)
{
    float value = 0;
    ScanFloat(text.c_str(), value);
    return value;
}

std::string ToText(int value)
{
    // 16 bytes hold the longest int text, "-2147483648", which is 11 characters.
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string ToText(float value)
{
    // Fixed notation with six decimals is printf's "%f" in the C locale, whatever the locale.
    char buffer[64];
    // 64 bytes suffice: FLT_MAX has 39 integer digits, and with a sign, a point and six decimals
    // that makes 47.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
        std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}

bool ParseBool(std::string_view text)
{
    return EqualsIgnoreCase(text, "true");
}

std::string ToText(bool value)
{
    return value ? "true" : "false";
}

char AsciiToLower(char c)
{
    // Only ASCII letters change, so the bytes of UTF-8 sequences compare exactly.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiToLower(a[i]) != AsciiToLower(b[i]))
            return false;
    return true;
}

int FindNameIndex(const char* name, const char* const* names, int count, int fallback)
{
    if (name == nullptr)
        return fallback;
    // Null entries in names are skipped.
    for (int i = 0; i < count; ++i)
        if (names[i] != nullptr && EqualsIgnoreCase(name, names[i]))
            return i;
    return fallback;
}
