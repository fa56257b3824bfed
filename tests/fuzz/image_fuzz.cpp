// Image files from any bytes (PNG, BMP, TGA, PNM... as stb reads them) loaded as textures
// on the recording draw device, under a colour key, the way every texture of the game loads.
#include "engine/graphics/texture.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/support/graphics_test_support.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FakeGraphics fake;
    fake.Device().SetColorKey(size % 2 == 0 ? 0xFFFF00FF : 0);
    {
        Texture texture;
        texture.Load(fake.Device(), fuzz::WriteInput(data, size, "Input.png"));
    }
    fake.device->records.clear();
    fake.device->textures.clear();
    return 0;
}
