// The stb functions the engine layer calls (pictures, PNG writing, the font), compiled from
// Debian's stb headers: the desktop links Debian's stb library, which has no web build.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <stb/stb_truetype.h>
