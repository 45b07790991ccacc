// EffectRecipes: the game's interface and event sounds (clicks, chimes, fanfare, alarms) and
// its looping effects; one recipe each.
#pragma once

#include "Track.h"

namespace EffectRecipes {

Track ButtonClick();
Track Eating();
Track LevelFail();
Track Celebration();
Track Coins();
Track Trash();
Track WrongOption();
Track Timeout();
Track TargetDone();
Track Score();
Track Warning();

// Seamless loops.
Track RunningOutOfTime();
Track ScoreCount();
Track SaltPour();
Track Blender();

}  // namespace EffectRecipes
