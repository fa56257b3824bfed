// Draws the first piece of every kind of texture atlas on the real GL device, through the
// texture and piece lists that data files copy, and reads the picture back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/xml_element.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/graphics_device.h"
#include "engine/graphics/rect_sprite.h"
#include "engine/system/window.h"
#include "platform/image_file.h"
#include "presentation/resource/resource_lists.h"
#include "presentation/resource/resource_manager.h"
#include "tests/gl/data_gl_screen.h"

namespace {

// Bullets, lasers, sparks, smoke, items, gauges, menus, telops, the four areas' tiles and the
// practice pictures.
const char* const kAtlases[] = {"Bullet", "Laser",   "Sparks",  "Smoke",  "Item",   "Meters", "Menu",
                                "Telop",  "Ancient", "Arsenal", "Eschata", "Relict", "Picture"};

class AtlasOnScreen : public DataGlScreen {
protected:
    AtlasOnScreen() : DataGlScreen("Quillomant atlas test") {}
};

TEST_F(AtlasOnScreen, TheFirstPieceOfEveryAtlasDrawsVisiblePixels)
{
    ASSERT_TRUE(created_);
    GraphicsDevice& device = *graphics_.GetDevice();
    device.SetClearColor(0xFF000000);
    ResourceManager manager(&device);
    for (const char* name : kAtlases) {
        SCOPED_TRACE(name);
        XmlElement document;
        ASSERT_TRUE(document.Load(std::string("Data/Texture/") + name + ".xml"));
        const XmlElement* atlas = document.FindChild("Atlas");
        ASSERT_TRUE(atlas && atlas->FindChild("Tex") && atlas->FindChild("Piece"));
        ResourceMap<TextureResource> textures;
        PieceMap pieces;
        LoadTextureList(textures, manager, *atlas->FindChild("Tex"));
        LoadPieceList(pieces, *atlas->FindChild("Piece"));
        ASSERT_FALSE(atlas->FindChild("Piece")->Children().empty());
        const ShortKey first = ParseShortKey(atlas->FindChild("Piece")->Children().front()->AttributeOr("Name", ""));
        ASSERT_EQ(pieces.count(first), 1u);
        const Tov::Piece* piece = pieces.at(first).get();

        Tov::RectSprite sprite;
        sprite.SetTexture(FindByKey(textures, piece->GetTextureKey()));
        ASSERT_NE(sprite.GetTexture(), nullptr);
        sprite.SetPiece(piece, sprite.GetTexture());
        const int width = std::min(static_cast<int>(sprite.GetSize().x), 639);
        const int height = std::min(static_cast<int>(sprite.GetSize().y), 479);
        sprite.QueueRect({0, 0, static_cast<float>(width), static_cast<float>(height)});
        ASSERT_TRUE(graphics_.EndFrame());
        platform::ScreenImage screen;
        ASSERT_TRUE(device.ReadScreen(screen));

        // Blended over black, a pixel is its texel's colour times its alpha. The sampler may
        // blend a texel with its neighbours, so only pixels amid even texels are compared.
        // Corners snapped to v + 0.1 cover the pixels from 1 on (pixel centres lie on whole
        // numbers, as on the device the game was made for), so texel (x, y) is pixel (x+1, y+1).
        platform::ImageArgb image;
        ASSERT_TRUE(platform::DecodeImageFile(sprite.GetTexture()->GetPath(), image));
        const Rect r = piece->GetRect(0);
        auto shown = [&](int x, int y, int channel) {
            x = std::clamp(x, 0, width - 1);
            y = std::clamp(y, 0, height - 1);
            const std::uint32_t texel =
                image.pixels[static_cast<std::size_t>((static_cast<int>(r.top) + y) * image.width + static_cast<int>(r.left) + x)];
            return static_cast<int>(((texel >> (8 * channel)) & 0xFF) * (texel >> 24) + 127) / 255;
        };
        int lit = 0, compared = 0, wrong = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* p = &screen.bgr[static_cast<std::size_t>((479 - (y + 1)) * screen.row_bytes + (x + 1) * 3)];
                lit += (p[0] | p[1] | p[2]) != 0 ? 1 : 0;
                for (int channel = 0; channel < 3; ++channel) {
                    bool even = true;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx)
                            even = even && std::abs(shown(x + dx, y + dy, channel) - shown(x, y, channel)) <= 2;
                    if (!even)
                        continue;
                    ++compared;
                    if (std::abs(p[channel] - shown(x, y, channel)) > 3 && wrong++ == 0)
                        ADD_FAILURE() << first.Text() << ": texel " << x << "," << y << " channel " << channel << " shows "
                                      << static_cast<int>(p[channel]) << ", not " << shown(x, y, channel);
                }
            }
        }
        EXPECT_GE(compared * 2, width * height) << first.Text() << ": too few even pixels to compare";
        EXPECT_EQ(wrong, 0) << first.Text() << ": colour channels unlike the texture's";
        EXPECT_GE(lit * 20, width * height) << first.Text() << ": under a twentieth of its " << width << "x" << height
                                            << " pixels show";
        ReleaseAllInMap(textures);
    }
}

}  // namespace
