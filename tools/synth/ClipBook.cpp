// ClipBook: the list of clips, in the order of the sound service's fields.
#include "ClipBook.h"

#include "EffectRecipes.h"
#include "FoodRecipes.h"
#include "MusicRecipes.h"

namespace {

// Builds the list in three runs, because the numbered foods sit between the opening effects and
// the rest. Nothing is rendered here; each entry only stores its recipe.
std::vector<Clip> MakeBook() {
  using namespace EffectRecipes;
  std::vector<Clip> book = {
      {"button_click", false, ButtonClick},
      {"eating", false, Eating},
      {"level_fail", false, LevelFail},
      {"celebration", false, Celebration},
  };
  // The lambda copies n because it is called after the loop has ended. Ingredient accepts 1 to 12,
  // and a number outside that would throw when the clip is rendered, not while the book is built.
  for (int n = 1; n <= 12; ++n)
    book.push_back({"item_" + std::to_string(n), false, [n] { return FoodRecipes::Ingredient(n); }});
  for (int n = 13; n <= 18; ++n)
    book.push_back({"adon_" + std::to_string(n), false, [n] { return FoodRecipes::Adon(n); }});
  const std::vector<Clip> rest = {
      {"coins", false, Coins},
      {"trash", false, Trash},
      {"wrong_option", false, WrongOption},
      {"timeout", false, Timeout},
      {"target_done", false, TargetDone},
      {"running_out_of_time", true, RunningOutOfTime},
      {"score", false, Score},
      {"score_count", true, ScoreCount},
      {"warning", false, Warning},
      {"salt_pour", true, SaltPour},
      {"blender", true, Blender},
      {"menu_music", true, MusicRecipes::MenuMusic},
      {"game_music", true, MusicRecipes::GameMusic},
      {"end_music", true, MusicRecipes::EndMusic},
  };
  book.insert(book.end(), rest.begin(), rest.end());
  return book;
}

}  // namespace

const std::vector<Clip>& ClipBook::All() {
  // Built on the first call and not changed afterwards, so the pointers Find returns into it stay
  // valid.
  static const std::vector<Clip> book = MakeBook();
  return book;
}

const Clip* ClipBook::Find(const std::string& name) {
  for (const Clip& clip : All())
    if (clip.name == name) return &clip;
  return nullptr;
}

Track ClipBook::Render(const Clip& clip) {
  Track track = clip.recipe();
  // A loop's ends meet each other, so only one-shots get faded edges.
  if (!clip.loop) track.FadeEdges(0.0005, 0.005);
  // Normalising comes last so that the peak is measured on the faded samples.
  track.Normalise(PeakDb);
  return track;
}
