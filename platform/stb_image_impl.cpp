// The one translation unit that holds the image decoder and encoder.
#define STB_IMAGE_IMPLEMENTATION
// No texture of the game is a PNM picture, and stb's PNM header reader lets a long number
// overflow an int.
#define STBI_NO_PNM
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
