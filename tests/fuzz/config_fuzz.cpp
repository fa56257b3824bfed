// "Config.xml" from any bytes, then its bindings put into the help texts.
#include "engine/core/text_buffer.h"
#include "engine/input/config.h"
#include "tests/fuzz/fuzz_input.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Config config;
    config.Load(fuzz::WriteInput(data, size, "Config.xml"));
    TextBuffer text;
    FormatText(text, "%s", "[[Blade]] [[Dash]] [[Spear]] [[Ruler]] [[Exit]]");
    config.ExpandPlaceholders(text);
    return 0;
}
