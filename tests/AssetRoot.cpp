// The tests read the assets this build made: the resources root is set before any test runs,
// as the application sets it at start. Tests that point it elsewhere put it back.
#include "platform/resources/Resources.h"

namespace {
const bool assetRootSet = (Resources::Install(GRILLORY_ASSET_DIR), true);
}  // namespace
