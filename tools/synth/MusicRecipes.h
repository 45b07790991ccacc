// MusicRecipes: the three pieces of music, each a seamless loop of 30 to 40 seconds written
// as bars of chords, bass and melody for a small band of voices.
#pragma once

#include "Track.h"

namespace MusicRecipes {

// Bouncy C major, about 116 beats a minute: the music of the menus, calendar and score board.
Track GameMusic();
// Lighter F major, 100 beats a minute, plucked.
Track MenuMusic();
// Calm G major, 84 beats a minute, for the end.
Track EndMusic();

}  // namespace MusicRecipes
