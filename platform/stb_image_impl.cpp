// The one translation unit that holds the image decoder and encoder.
#include "platform/image_decoder_heap.h"

#include <cstdlib>

#define STB_IMAGE_IMPLEMENTATION
// The decoder picks the format from the bytes, not from the file name, so every format it
// knows is reachable from any texture file. The game ships PNG and BMP only; the other
// decoders stay out (the JPEG one indexes past its Huffman table on hostile input, the PNM
// one lets a long number overflow an int).
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
// Its blocks are bounded by the decode that asks for them.
#define STBI_MALLOC(size) platform::ImageDecoderScope::Allocate(size)
#define STBI_REALLOC(block, size) platform::ImageDecoderScope::Reallocate(block, size)
#define STBI_FREE(block) std::free(block)
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
