# What the studio library's code (adlib/) may include: the standard library, its own folder and
# the engine layer's interfaces. The game builds on the library, never the other way round.
set(LAYER "studio library")
set(QUOTED_ALLOWED "^(platform|adlib)/")
set(QUOTED_FORBIDDEN "^platform/backend/")
set(HEADER_ANGLE "${STANDARD}")
set(SOURCE_ANGLE "${STANDARD}")
set(WHY "The studio library sees the standard library, adlib/ and the engine layer's interfaces in "
        "platform/ (not platform/backend/): the game (game/, helpers/) and the canvas build on it "
        "or beside it and are never included.")
string(JOIN "" WHY ${WHY})
