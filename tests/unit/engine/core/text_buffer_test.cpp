/*
 * Tests the fixed-size TextBuffer helpers, which keep at most 255 bytes of text plus a terminator.
 * Fill sets every byte to 'X' before copying the text, so any helper that relies on a zeroed tail
 * shows it. The tests check that BaseName, FormatText, InsertText, EraseText and ReplaceInBuffer
 * cut overlong results without splitting a multi-byte character, and that they ignore out-of-range
 * positions and counts.
 */
#include "engine/core/text_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

void Fill(TextBuffer& buffer, const std::string& text)
{
    std::memset(buffer, 'X', kTextBufferSize);
    // size() + 1 copies the terminator as well; the bytes after it stay 'X'.
    std::memcpy(buffer, text.c_str(), text.size() + 1);
}

}  // namespace

TEST(BaseName, DropsDirectoriesAndTheLastExtension)
{
    struct Case {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"Data/Sound/Se.Shot.wav", "Se.Shot"},
        {"C:\\dir\\name", "name"},
        {"a\\b/c.xml", "c"},
        {"a/b\\c.xml", "c"},
        {"name", "name"},
        {".ext", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        TextBuffer buffer;
        EXPECT_STREQ(BaseName(buffer, c.path), c.expected) << c.path;
        EXPECT_EQ(buffer[kTextBufferSize - 1], '\0');
    }
}

TEST(BaseName, CutsAnOverlongPathOnACharacterBoundary)
{
    std::string path(254, 'a');
    path += "\xE3\x81\x82.txt";  // the three-byte character would cross byte 255
    TextBuffer buffer;
    BaseName(buffer, path.c_str());
    // The cut comes before the ".txt", so no extension is dropped.
    EXPECT_EQ(std::string(buffer), std::string(254, 'a'));
}

TEST(FormatText, ReturnsTheLengthStored)
{
    TextBuffer buffer;
    EXPECT_EQ(FormatText(buffer, "%d-%s", 12, "ab"), 5u);
    EXPECT_STREQ(buffer, "12-ab");
    std::string longer(300, 'z');
    // The length returned is what was stored, 255, not the 300 the format would produce.
    EXPECT_EQ(FormatText(buffer, "%s", longer.c_str()), 255u);
    EXPECT_EQ(std::strlen(buffer), 255u);
}

TEST(InsertText, InsertsAppendsAndCutsAt255)
{
    struct Case {
        std::string text;
        int position;
        std::string inserted;
        std::string expected;
    };
    const std::string a250(250, 'a');
    const Case cases[] = {
        {"abef", 2, "cd", "abcdef"},
        {"abc", 3, "d", "abcd"},
        {"abc", 99, "d", "abcd"},
        {"abc", -1, "d", "abc"},
        {"abc", 0, "", "abc"},
        {a250, 0, "0123456789", ("0123456789" + a250).substr(0, 255)},
        {a250, 248, "0123456789", a250.substr(0, 248) + "0123456"},
        {a250, 250, "0123456789", a250 + "01234"},
        {a250 + "b", 253, "\xE3\x81\x82\xE3\x81\x82", a250 + "b\xE3\x81\x82"},
    };
    for (const Case& c : cases) {
        TextBuffer buffer;
        Fill(buffer, c.text);
        InsertText(buffer, c.position, c.inserted.c_str());
        EXPECT_EQ(std::string(buffer), c.expected) << c.text.substr(0, 10) << " at " << c.position;
    }
}

TEST(EraseText, RemovesAtMostWhatTheTextHolds)
{
    struct Case {
        const char* text;
        int position;
        int count;
        const char* expected;
    };
    const Case cases[] = {
        {"abcdef", 1, 2, "adef"},
        {"abcdef", 4, 99, "abcd"},
        {"abcdef", 6, 1, "abcdef"},
        {"abcdef", 10, 1, "abcdef"},
        {"abcdef", -1, 1, "abcdef"},
        {"abcdef", 0, -3, "abcdef"},
    };
    for (const Case& c : cases) {
        TextBuffer buffer;
        Fill(buffer, c.text);
        EraseText(buffer, c.position, c.count);
        EXPECT_STREQ(buffer, c.expected) << c.text << " " << c.position << " " << c.count;
    }
}

TEST(ReplaceInBuffer, ReplacesEveryOccurrenceAndNeverInsideAReplacement)
{
    struct Case {
        std::string text;
        const char* find;
        const char* replacement;
        std::string expected;
    };
    const Case cases[] = {
        {"a[[x]]b[[x]]", "[[x]]", "12", "a12b12"},
        {"a[[x]]b[[x]]", "[[x]]", "[[x]][[x]]", "a[[x]][[x]]b[[x]][[x]]"},
        {"[[x]]", "[[x]]", "", ""},
        {"aaa", "a", "aa", "aaaaaa"},
        {"abc", "", "z", "abc"},
        {"abc", "d", "z", "abc"},
        {std::string(250, 'x'), "x", "yy", std::string(255, 'y')},
    };
    for (const Case& c : cases) {
        TextBuffer buffer;
        Fill(buffer, c.text);
        ReplaceInBuffer(buffer, c.find, c.replacement);
        EXPECT_EQ(std::string(buffer), c.expected) << c.text.substr(0, 20);
    }
    TextBuffer buffer;
    Fill(buffer, "abc");
    ReplaceInBuffer(buffer, nullptr, "z");
    ReplaceInBuffer(buffer, "a", nullptr);
    EXPECT_STREQ(buffer, "abc");
}
