/*
 * Drives the list loaders with small XML lists written into a scratch folder, through a
 * ResourceManager on a recording fake device. Each test parses a list with Parse and loads it into
 * a map. It then checks the map, the cache's reference counts and the device's recorded texture
 * calls, and releases the map with ReleaseAllInMap. The cases cover colour keys taken from an
 * entry or from its list, sharing and skipping through the cache, key clashes within one list,
 * font lists, a device reset that reloads everything, and piece lists built from malformed
 * entries.
 */
#include "presentation/resource/resource_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

#include "tests/support/graphics_test_support.h"
#include "tests/support/scratch_directory.h"
#include "engine/core/log.h"
#include "engine/graphics/texture.h"
#include "engine/core/xml_element.h"

namespace {

using Call = platform::RecordingDrawDevice::Call;

const std::string kFixtures = std::string(QUILL_SOURCE_DIR) + "/tests/fixtures/graphics/";
const std::string kMagenta = kFixtures + "magenta_key.png";  // 4 x 2 with three magenta texels
const std::string kOdd = kFixtures + "odd_size.png";
// The key that Trans="255,0,255" and Trans="255,0,255,255" both give, as the first cases show.
constexpr std::uint32_t kMagentaKey = 0xFFFF00FF;

class ResourceLists : public testing::Test {
protected:
    // The first element of the XML text.
    const XmlElement& Parse(const std::string& text)
    {
        // Every call overwrites List.xml and replaces document_, so an element returned by an
        // earlier Parse does not outlive the next call. The load result is not checked: text with
        // no element makes Children().at(0) throw.
        std::ofstream("List.xml") << text;
        document_ = std::make_unique<XmlElement>();
        document_->Load("List.xml");
        return *document_->Children().at(0);
    }

    std::uint32_t KeyOf(const ResourceMap<TextureResource>& map, const std::string& path) const
    {
        const Texture* texture = FindByKey(map, ResourceManager::KeyOfPath(path));
        // Returned when no texture has the key. It differs from every key the cases expect, so a
        // missing texture fails the comparison.
        return texture ? texture->GetColorKey() : 0xDEADBEEF;
    }

    ScratchDirectory scratch;
    FakeGraphics fake;
    // Declared after fake because it takes fake's device. scratch comes first, so the files the
    // tests write land in the scratch folder.
    ResourceManager manager{&fake.Device()};
    std::unique_ptr<XmlElement> document_;
};

TEST_F(ResourceLists, TextureColourKeysComeFromTheChildThenTheList)
{
    struct Case {
        const char* list_trans;
        const char* child_trans;
        std::uint32_t key;
    };
    const Case cases[] = {
        {"", "", 0},
        {"Trans=\"255,0,255\"", "", kMagentaKey},
        {"Trans=\"255,0,255\"", "Trans=\"0,0,0\"", 0xFF000000},
        {"", "Trans=\"255,0,255,255\"", kMagentaKey},
        {"Trans=\"\"", "Trans=\"\"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list_trans) + " / " + c.child_trans);
        ResourceMap<TextureResource> map;
        // A value no case expects. A load that left the device key unset would show it.
        fake.Device().SetColorKey(0x12345678);
        LoadTextureList(map, manager,
                        Parse(std::string("<Tex ") + c.list_trans + "><T Path=\"" + kMagenta + "\" " + c.child_trans + " /></Tex>"));
        EXPECT_EQ(KeyOf(map, kMagenta), c.key);
        EXPECT_EQ(fake.Device().GetColorKey(), c.key) << "the key stays at the last value set";
        // The texture just created is the last on the device. Keying with magenta turns the
        // fixture's three magenta texels to 0, and every other key turns none of them.
        const auto& texels = fake.device->textures.back().argb;
        EXPECT_EQ(std::count(texels.begin(), texels.end(), 0u), c.key == kMagentaKey ? 3 : 0);
        // The cache drops the texture, so the next case loads and keys it afresh.
        ReleaseAllInMap(map);
    }
}

TEST_F(ResourceLists, ACachedTextureKeepsTheKeyOfItsFirstLoader)
{
    ResourceMap<TextureResource> first;
    ResourceMap<TextureResource> second;
    LoadTextureList(first, manager, Parse("<Tex Trans=\"255,0,255\"><T Path=\"" + kMagenta + "\" /></Tex>"));
    LoadTextureList(second, manager, Parse("<Tex><T Path=\"" + kMagenta + "\" /></Tex>"));
    // The second list names no key but shares the cached texture, which keeps the magenta key from
    // the first load. The texture is created once, and the cache holds one reference per list.
    EXPECT_EQ(KeyOf(second, kMagenta), kMagentaKey);
    EXPECT_EQ(fake.device->Count(Call::CreateTexture), 1);
    EXPECT_EQ(manager.Find(RESOURCE_TEXTURE, "magenta")->ReferenceCount(), 2);
    ReleaseAllInMap(first);
    ReleaseAllInMap(second);
    // After both lists are released, the cache no longer holds "magenta", the shortened key of
    // magenta_key.png.
    EXPECT_EQ(manager.Find(RESOURCE_TEXTURE, "magenta"), nullptr);
}

TEST_F(ResourceLists, SkipsChildrenWithoutPathAndKeysAlreadyHeld)
{
    ResourceMap<TextureResource> map;
    LoadTextureList(map, manager,
                    Parse("<Tex><A /><B Path=\"\" /><C Path=\"" + kOdd + "\" /><D Path=\"" + kOdd +
                          "\" /><E Path=\"Missing.png\" /></Tex>"));
    // A has no Path and B an empty one. D has the same key as C and is skipped without taking a
    // second reference. E fails to load and leaves no entry. Only C remains.
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(manager.Find(RESOURCE_TEXTURE, "odd_siz")->ReferenceCount(), 1);
    EXPECT_EQ(FindByKey(map, "Missing"), nullptr);
    ReleaseAllInMap(map);
}

TEST_F(ResourceLists, TwoFilesOfOneListSharingAKeyKeepTheFirstAndWarn)
{
    Log::Open("Log.txt");
    // Both names shorten to the key "Explosi". The first file is 48 wide, which tells the two
    // apart.
    WriteFile("Explosion_big.png", ReadFile(kOdd));
    WriteFile("Explosion_small.png", ReadFile(kMagenta));
    ResourceMap<TextureResource> map;
    LoadTextureList(map, manager,
                    Parse("<Tex><A Path=\"Explosion_big.png\" /><B Path=\"Explosion_small.png\" />"
                          "<C Path=\"Explosion_big.png\" /></Tex>"));
    ASSERT_EQ(map.size(), 1u);
    const Texture* kept = FindByKey(map, "Explosi");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetWidth(), 48.0f) << "the first file stays";
    // The clashing second file is never loaded. The third entry repeats the first file and is
    // skipped without a warning.
    EXPECT_EQ(fake.device->Count(Call::CreateTexture), 1);
    EXPECT_EQ(ReadFile("Log.txt"),
              "▽ \"Explosion_small.png\" shares its key with \"Explosion_big.png\" in one list and is skipped\n")
        << "the same file listed twice is no clash";
    ReleaseAllInMap(map);
}

TEST_F(ResourceLists, LoadsFontsOnceAndSkipsThoseThatFail)
{
    std::ofstream("Small.xml") << "<Header Tex=\"" << kOdd << "\" Size=\"8,8\"><Letter Size=\"8,8\" Text=\"a\" /></Header>";
    std::ofstream("Broken.xml") << "<Letter />";
    ResourceMap<FontResource> map;
    LoadFontList(map, manager,
                 Parse("<Font><F Path=\"Small.xml\" /><F Path=\"Small.xml\" /><F Path=\"Broken.xml\" /><F /></Font>"));
    ASSERT_EQ(map.size(), 1u);
    ASSERT_NE(FindByKey(map, "Small"), nullptr);
    // The advance of 'a' comes from its Letter's Size of 8.
    EXPECT_EQ(FindByKey(map, "Small")->Advance('a'), 8);
    EXPECT_EQ(manager.Find(RESOURCE_FONT, "Small")->ReferenceCount(), 1);
    EXPECT_EQ(manager.Find(RESOURCE_FONT, "Broken"), nullptr);
    ReleaseAllInMap(map);
}

TEST_F(ResourceLists, ADeviceResetReloadsEveryTextureOnceWithItsKey)
{
    std::ofstream("Small.xml") << "<Header Tex=\"" << kMagenta << "\" Size=\"8,8\" />";
    ResourceMap<TextureResource> textures;
    ResourceMap<FontResource> fonts;
    LoadTextureList(textures, manager,
                    Parse("<Tex><T Path=\"" + kMagenta + "\" Trans=\"255,0,255\" /><T Path=\"" + kOdd + "\" /></Tex>"));
    LoadFontList(fonts, manager, Parse("<Font><F Path=\"Small.xml\" /></Font>"));
    // The two listed textures and the font's own texture, which is created separately even though
    // it is the same picture file.
    ASSERT_EQ(fake.device->textures.size(), 3u);
    const auto before = fake.device->textures;

    // Cleared before the reset, so the magenta texture can get its key back only if the reload
    // sets it.
    fake.Device().SetColorKey(0);
    fake.graphics->AddResetListener(&manager);
    fake.graphics->ResetDevice();
    fake.graphics->RemoveResetListener(&manager);

    EXPECT_EQ(fake.device->Count(Call::DestroyTexture), 3);
    ASSERT_EQ(fake.device->textures.size(), 6u);
    // Kinds in order (the font before the textures), and textures in key order.
    const std::size_t order[] = {2, 0, 1};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(fake.device->textures[3 + i].argb, before[order[i]].argb) << i;
    EXPECT_EQ(KeyOf(textures, kMagenta), kMagentaKey);
    EXPECT_NE(FindByKey(textures, "odd_siz")->GetId(), 0u);
    EXPECT_NE(FindByKey(fonts, "Small")->GetTexture()->GetId(), 0u);
    ReleaseAllInMap(textures);
    ReleaseAllInMap(fonts);
}

TEST_F(ResourceLists, PieceListsMakeOnePiecePerWellFormedEntry)
{
    PieceMap pieces;
    LoadPieceList(pieces, Parse("<Piece>"
                                "<Rect Name=\"Ship\" Tex=\"Atlas\" Rect=\"1.7,2,33,34.9\" />"
                                "<Page Name=\"Digits\" Tex=\"Atlas\" Rect=\"0,0,8,8\" Stride=\"8,10\" Line=\"4\" Max=\"9\" />"
                                "<Array Name=\"Anim\" Tex=\"Other\"><R Rect=\"0,0,1,1\" /><R Rect=\"\" /><R /><R Rect=\"2,2,3,3\" /></Array>"
                                "<rect Name=\"LongName1\" Rect=\"0,0,2\" />"
                                "<Rect Tex=\"Atlas\" Rect=\"0,0,5,5\" />"
                                "<Array Name=\"Empty\"><R /><R Rect=\"\" /></Array>"
                                "<Circle Name=\"Round\" Rect=\"0,0,5,5\" />"
                                "<Rect Name=\"Ship\" Rect=\"9,9,9,9\" />"
                                "</Piece>"));
    struct Case {
        const char* name;
        const char* texture;
        int index;
        Rect rect;
    };
    const Case cases[] = {
        {"Ship", "Atlas", 0, {1, 2, 33, 34}},   // whole-numbered; the later "Ship" is ignored
        {"Digits", "Atlas", 5, {8, 10, 16, 18}}, // 4 columns, 8 apart, rows 10 apart
        {"Anim", "Other", 1, {2, 2, 3, 3}},      // entries without a Rect are left out
        {"LongNam", "", 0, {0, 0, 2, 0}},        // names are cut to 7; element names ignore case
    };
    // Nine entries make four pieces. A Rect without a Name, an Array with no usable Rect, a Circle
    // and the second "Ship" make none.
    ASSERT_EQ(pieces.size(), std::size(cases));
    for (const Case& c : cases) {
        ASSERT_EQ(pieces.count(c.name), 1u) << c.name;
        const Tov::Piece& piece = *pieces.at(c.name);
        EXPECT_EQ(piece.GetTextureKey(), ShortKey(c.texture)) << c.name;
        // For "Ship", 1.7 becomes 1 and 34.9 becomes 34. Digits index 5 is column 5 % 4 = 1 and
        // row 5 / 4 = 1, so its left is 8, its top is 10, and its size is 8 by 8.
        EXPECT_EQ(piece.GetRect(c.index), c.rect) << c.name;
    }
}

}  // namespace
