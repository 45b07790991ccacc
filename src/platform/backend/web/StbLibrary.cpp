// The stb functions the engine layer calls (pictures, PNG writing, the font), compiled from
// Debian's stb headers: the desktop links Debian's stb library, which has no web build.
// The module runs on one thread: the failure reason needs no thread-local storage, which a
// build with bulk memory but without atomics cannot link.
#define STBI_NO_THREAD_LOCALS
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <stb/stb_truetype.h>
