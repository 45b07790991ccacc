# What the eating canvas's code (canvas/) may include: the standard library, its own folder and
# the engine layer's interfaces. The game sets what the canvas calls back (its bite sound).
set(LAYER "canvas")
set(QUOTED_ALLOWED "^(platform|canvas)/")
set(QUOTED_FORBIDDEN "^platform/backend/")
set(HEADER_ANGLE "${STANDARD}")
set(SOURCE_ANGLE "${STANDARD}")
set(WHY "The canvas sees the standard library, canvas/ and the engine layer's interfaces in "
        "platform/ (not platform/backend/): the game (game/, helpers/) and the studio library "
        "are never included.")
string(JOIN "" WHY ${WHY})
