// Fuzzes the scene loader with whole scene files: JSON text in, a loaded scene or a list of
// problems out, never a crash, a hang or a node left awake after a refusal.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "StandIns.h"
#include "app/SceneLoader.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/backend/sqlite/SqlitePreferenceStore.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetConsoleEnabled(false);
  // Includes may reach the shipped scene files, as a modded scene would.
  Resources::Install(std::string(GRILLORY_SOURCE_DIR) + "/assets");
  // The game's behaviours read and write their settings as they wake, as in a run.
  static SqlitePreferenceStore store(":memory:", [](const std::string&) {});
  PlayerPrefs::Install(&store);
  InstallStandIns();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Scene scene;
  Scene::Install(&scene);
  std::vector<std::string> errors;
  const bool loaded =
      SceneLoader::LoadText(scene, std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", errors);
  if (loaded != errors.empty()) std::abort();
  if (!loaded && !scene.Roots().empty()) std::abort();
  if (loaded) scene.Frame(1.0f / 60);
  return 0;
}
