#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/xml_element.h"
#include "gameplay/collision/collide_world.h"
#include "presentation/resource/resource_manager.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/support/graphics_test_support.h"

namespace fuzz {

// Reads the input as a game file and hands it, with a resource cache of its own over a
// recording device, to `use`, inside a collision world for the bodies it makes. The device
// records every call and keeps a copy of every texture made on it, so both are cleared after
// each input, or a long run grows without end.
template <class Use>
int UseGameFile(const std::uint8_t* data, std::size_t size, Use use)
{
    static FakeGraphics fake;
    XmlElement document;
    if (!ReadXmlInput(data, size, document))
        return 0;
    CollideWorld::Create();
    {
        ResourceManager resources(&fake.Device());
        use(document, resources);
    }
    CollideWorld::Destroy();
    fake.device->records.clear();
    fake.device->textures.clear();
    return 0;
}

}  // namespace fuzz
