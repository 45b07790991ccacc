# What the engine layer's core (platform/ without its backends) may include: the standard
# library and itself; its .cpp files also the libraries the core uses privately. Its headers are
# the interfaces every layer above sees, so no library's header shows through them but JSON's.
set(LAYER "engine layer")
set(QUOTED_ALLOWED "^platform/")
set(QUOTED_FORBIDDEN "^platform/backend/[^/]+/")
# Headers declare the JSON type (json_fwd); only scene/ReflectJson.h brings the library itself.
set(HEADER_ANGLE "${STANDARD}|^nlohmann/json_fwd\\.hpp$|^nlohmann/json\\.hpp$")
# The compiler's own vector intrinsics are no library: the pixel kernels' .cpp files use them.
# The POSIX file calls (open without blocking or following links, fstat) make files safe to open.
set(SOURCE_ANGLE "${STANDARD}|^stb/|^nlohmann/|^[a-z]*intrin\\.h$|^(fcntl|unistd|sys/stat)\\.h$")
set(WHY "The engine layer's core sees the standard library and platform/ (not a backend's folder); "
        "its .cpp files also stb, nlohmann/json, the compiler's vector intrinsics and the POSIX file "
        "calls of fcntl.h, unistd.h and sys/stat.h.")
string(JOIN "" WHY ${WHY})
