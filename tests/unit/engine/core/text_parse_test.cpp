/*
 * Tests the text parsers and formatters on edge inputs. ParseInt reads a signed decimal prefix and
 * saturates at the int limits. ParseFloat accepts only decimal forms, never returns inf or NaN,
 * clamps overflow to ±FLT_MAX and underflow to 0. The tests also cover ScanFloatList's stopping
 * rule, ToText's printf forms, ParseBool's exact match, and name lookup that ignores case for
 * ASCII only.
 */
#include "engine/core/text_parse.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

TEST(ParseInt, ReadsASignedDecimalPrefixAndSaturates)
{
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 0},
        {"42", 42},
        {"  \t\n-17xyz", -17},
        {"+8", 8},
        {"- 8", 0},
        {"0x10", 0},
        {"3.9", 3},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999999999999999", INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseInt(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ParseFloat, ReadsTheLongestDecimalPrefixOnly)
{
    struct Case {
        const char* text;
        float expected;
    };
    // Even huge exponents must stay finite: 1e39 and 0.000001e400 exceed the float range and give
    // FLT_MAX, and an exponent with twelve digits must not overflow while it is being counted.
    const Case cases[] = {
        {"", 0},
        {"0x10", 0},
        {"inf", 0},
        {"nan", 0},
        {"-infinity", 0},
        {" -3.5e2xyz", -350},
        {"0.7", 0.7f},
        {".5", 0.5f},
        {"5.", 5},
        {"-.", 0},
        {"1e", 1},
        {"1e+", 1},
        {"2E-1", 0.2f},
        {"+1.25", 1.25f},
        {"1e999", FLT_MAX},
        {"-1e999", -FLT_MAX},
        {"1e39", FLT_MAX},
        {"0.0000001e-999999999999", 0},
        {"123456789e-999", 0},
        {"0.000001e400", FLT_MAX},
        {"1e-50", 0},
    };
    for (const Case& c : cases) {
        float value = ParseFloat(c.text);
        EXPECT_TRUE(std::isfinite(value)) << '"' << c.text << '"';
        EXPECT_EQ(value, c.expected) << '"' << c.text << '"';
    }
}

TEST(ScanFloatList, StopsAtTheFirstMissingCommaOrNumber)
{
    float values[3] = {9, 9, 9};
    // A space between 2.5 and its comma counts as a missing comma, so scanning stops after two
    // values and values[2] keeps its 9.
    EXPECT_EQ(ScanFloatList("1.5, 2.5 ,3", values, 3), 2);
    EXPECT_EQ(values[0], 1.5f);
    EXPECT_EQ(values[1], 2.5f);
    EXPECT_EQ(values[2], 9);
}

TEST(ToText, WritesPrintfForms)
{
    EXPECT_EQ(ToText(0.7f), "0.700000");
    EXPECT_EQ(ToText(-2.5f), "-2.500000");
    EXPECT_EQ(ToText(1e7f), "10000000.000000");
    EXPECT_EQ(ToText(INT_MIN), "-2147483648");
    EXPECT_EQ(ToText(0), "0");
    EXPECT_EQ(ToText(true), "true");
    EXPECT_EQ(ToText(false), "false");
    // The six decimals of "0.100000" parse back to the same float.
    EXPECT_EQ(ParseFloat(ToText(0.1f)), 0.1f);
}

TEST(ParseBool, IsTrueOnlyForTrueInAnyCase)
{
    const struct {
        const char* text;
        bool expected;
    } cases[] = {{"true", true}, {"TRUE", true}, {"tRuE", true}, {"false", false}, {"", false},
                 {"1", false}, {" true", false}, {"true ", false}, {"truely", false}};
    for (const auto& c : cases)
        EXPECT_EQ(ParseBool(c.text), c.expected) << '"' << c.text << '"';
}

TEST(FindNameIndex, MatchesIgnoringAsciiCaseOnly)
{
    const char* const names[] = {"None", "Alpha", "Add", "\xC3\xA4rger"};
    EXPECT_EQ(FindNameIndex("ADD", names, 4, 1), 2);
    EXPECT_EQ(FindNameIndex("alpha", names, 4, -1), 1);
    EXPECT_EQ(FindNameIndex("Adds", names, 4, -1), -1);
    // These bytes differ only in the bit that ASCII case folding flips, but as bytes above 0x7F
    // they are compared exactly.
    EXPECT_EQ(FindNameIndex("\xC3\x84rger", names, 4, -1), -1);
    // A null name returns the fallback.
    EXPECT_EQ(FindNameIndex(nullptr, names, 4, 5), 5);
    EXPECT_TRUE(EqualsIgnoreCase("System", "sYSTEM"));
    EXPECT_FALSE(EqualsIgnoreCase("System", "Systems"));
}
