// A font file from any bytes, loaded on the recording draw device. Its texture and grid
// files are named by the input, so seeds name files under "Data/" of the working directory.
#include "engine/graphics/font.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/support/graphics_test_support.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FakeGraphics fake;
    {
        Tov::Font font;
        if (font.Load(fake.Device(), fuzz::WriteInput(data, size, "Font.xml"))) {
            font.Advance(U'a');
            font.GlyphRect(U'\u3042');
        }
    }
    fake.device->records.clear();
    fake.device->textures.clear();
    return 0;
}
