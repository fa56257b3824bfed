// The number, truth and UTF-8 readers on any text: no overflow, no read past the end.
#include "engine/core/text_parse.h"
#include "engine/core/utf8.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    ParseInt(text);
    ParseFloat(text);
    ParseBool(text);
    int ints[8] = {};
    ScanIntList(text.c_str(), ints, 8);
    float floats[8] = {};
    ScanFloatList(text.c_str(), floats, 8);
    for (std::size_t at = 0; at < text.size();) {
        Utf8Char c = ReadUtf8Char(text, at);
        if (c.length == 0)
            break;
        std::string again;
        AppendUtf8(again, c.code);
        at += c.length;
    }
    return 0;
}
