# What the game's code (game/, helpers/) may include: the standard library, its own folders, the
# studio library, the canvas and the engine layer's interfaces. Devices and libraries live
# behind platform/.
set(LAYER "game")
set(QUOTED_ALLOWED "^(platform|game|adlib|helpers|canvas)/")
set(QUOTED_FORBIDDEN "^platform/backend/")
set(HEADER_ANGLE "${STANDARD}")
set(SOURCE_ANGLE "${STANDARD}")
set(WHY "Game code sees the standard library, game/, helpers/, the studio library (adlib/), the "
        "canvas (canvas/) and the engine layer's interfaces in platform/ (not platform/backend/): "
        "a library or a device is reached "
        "through a platform/ interface whose backend wraps it.")
string(JOIN "" WHY ${WHY})
