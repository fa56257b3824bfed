/*
 * Tests ShortKey, an 8-byte key built at compile time from at most the first seven bytes of a
 * name, packed into two little-endian 32-bit words. It also tests ParseShortKey and FindKeyIndex.
 * Names that agree in their first seven bytes become one key, and null or empty text gives the
 * zero key. Ordering weighs later characters most, which sets the walk order of a std::map.
 */
#include "engine/core/short_key.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

static_assert(ShortKey("Wait").FirstWord() == 0x74696157u, "keys are built at compile time");
static_assert(sizeof(ShortKey) == 8 && alignof(ShortKey) == 8);

TEST(ShortKey, KeepsTheFirstSevenBytesInLittleEndianWords)
{
    ShortKey key("ABCDEFGHIJ");
    EXPECT_EQ(key.FirstWord(), 0x44434241u);
    // The second word holds bytes five to seven, and its top byte stays zero.
    EXPECT_EQ(key.SecondWord(), 0x00474645u);
    EXPECT_EQ(key.Text(), "ABCDEFG");
}

TEST(ShortKey, NamesThatShareSevenBytesAreOneKey)
{
    EXPECT_EQ(ShortKey("Player01"), ShortKey("Player02"));
    EXPECT_EQ(ParseShortKey("Player01").Text(), "Player0");
}

TEST(ShortKey, NullAndEmptyTextsGiveTheZeroKey)
{
    EXPECT_TRUE(ShortKey(nullptr).IsZero());
    EXPECT_TRUE(ParseShortKey("").IsZero());
    EXPECT_EQ(ShortKey(""), ShortKey());
    ShortKey key("Boss");
    key.Set(nullptr);
    EXPECT_TRUE(key.IsZero());
}

TEST(ShortKey, ComparesCaseExactly)
{
    EXPECT_FALSE(ShortKey("Boss") == ShortKey("boss"));
}

TEST(ShortKey, MapsWalkWithTheLaterCharactersWeighingMost)
{
    std::map<ShortKey, int> map{{"Wait", 0}, {"Attack", 1}, {"Damage", 2}};
    std::vector<std::string> walk;
    for (const auto& [key, value] : map)
        walk.push_back(key.Text());
    // The second words are compared first: "Wait" has none, and "ge" sorts below "ck" because the
    // later letter, 'g' < 'k', weighs most.
    EXPECT_EQ(walk, (std::vector<std::string>{"Wait", "Damage", "Attack"}));

    // Both keys have empty second words, so the fourth bytes decide: 'A' < 'D'.
    EXPECT_TRUE(ShortKey::Less("BBCA", "ABCD"));
    EXPECT_FALSE(ShortKey::Less("ABCD", "BBCA"));
    EXPECT_TRUE(ShortKey::Less("zzzz", "aaaaa"));
    EXPECT_FALSE(ShortKey::Less("Wait", "Wait"));
}

TEST(ShortKey, OrdersBytesAboveAsciiAsUnsigned)
{
    // 'z' is 0x7A, below 0xE3 read unsigned.
    EXPECT_TRUE(ShortKey::Less("abz", "ab\xE3"));
}

TEST(ShortKey, FindKeyIndexGivesTheFirstEqualKeyOrTheFallback)
{
    const ShortKey keys[] = {"Wait", "Move", "Wait"};
    EXPECT_EQ(FindKeyIndex("Wait", keys, 3, -1), 0);
    EXPECT_EQ(FindKeyIndex("Move", keys, 3, -1), 1);
    EXPECT_EQ(FindKeyIndex("wait", keys, 3, -1), -1);
    // The count limits the search to the first key, so "Move" is not found and the fallback 7 is
    // returned.
    EXPECT_EQ(FindKeyIndex("Move", keys, 1, 7), 7);
}
