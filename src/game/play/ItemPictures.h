// What the play panels share about item buttons and placed pieces: every item button is a
// node named by its decimal item number, and the picture of item n once placed on the tray
// is the packaged texture "items/" followed by n.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/resources/Texture2D.h"
#include "platform/ui/BoxCollider.h"

// The decimal item number a button node is named by; 0 (no item) for any other name.
int ItemNumber(const std::string& name);

// The placed picture of the item named `itemName`; null, with a warning, when it is missing.
std::shared_ptr<Texture2D> ItemPicture(const std::string& itemName);
// The placed pictures of the items whose buttons these are, in their order.
std::vector<std::shared_ptr<Texture2D>> PlacedPictures(const std::vector<Ref<BoxCollider>>& itemButtons);
