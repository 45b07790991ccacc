// Item numbers by button name and the placed pictures by item.
#include "game/play/ItemPictures.h"

#include <charconv>

#include "platform/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Node.h"

// Turns button names into item numbers and loads the matching placed pictures; a bad name or a
// missing picture yields 0 or null, never an exception of its own.
int ItemNumber(const std::string& name) {
  int number = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  // The whole name must be digits: "12" gives 12, while "12b" gives 0.
  return error == std::errc() && end == name.data() + name.size() ? number : 0;
}

std::shared_ptr<Texture2D> ItemPicture(const std::string& itemName) {
  std::string error;
  std::shared_ptr<Texture2D> picture = Resources::LoadTexture("items/" + itemName, &error);
  if (!picture) Log::Warning("no picture for item '" + itemName + "': " + error);
  return picture;
}

// Null buttons, buttons without a number and missing pictures are skipped, so positions need not
// match those of `itemButtons`.
std::vector<std::shared_ptr<Texture2D>> PlacedPictures(const std::vector<Ref<BoxCollider>>& itemButtons) {
  std::vector<std::shared_ptr<Texture2D>> pictures;
  for (const Ref<BoxCollider>& button : itemButtons)
    if (button && ItemNumber(button->node().name) != 0)
      if (std::shared_ptr<Texture2D> picture = ItemPicture(button->node().name)) pictures.push_back(picture);
  return pictures;
}
