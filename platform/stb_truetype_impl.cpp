// The one translation unit that holds the font rasteriser, for the asset generators.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
