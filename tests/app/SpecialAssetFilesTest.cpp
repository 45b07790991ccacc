// Files in an assets folder that are not regular files: a FIFO (whose open would block for
// ever), a device that never ends (/dev/zero) and a folder, at a scene, an include, a picture
// and a sound. Each is refused at once, naming what stands there; nothing is read from it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CurrentScene.h"
#include "TempDirectory.h"
#include "app/SceneIncludes.h"
#include "app/SceneLoader.h"
#include "platform/audio/AudioClips.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"

namespace {

struct Kind {
  const char* name;
  std::function<void(const std::filesystem::path&)> plant;
  const char* says;
};

struct Place {
  const char* name;
  std::string file;  // inside the assets folder
  // Loads what stands at `file`; the message of the refusal, or "" when it loaded.
  std::function<std::string(const std::filesystem::path& assets)> load;
};

std::string Joined(const std::vector<std::string>& errors) {
  std::string joined;
  for (const std::string& error : errors) joined += error + "\n";
  return joined;
}

const std::vector<Kind> kKinds = {
    {"FIFO", [](const std::filesystem::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); },
     "is a FIFO, not a regular file"},
    {"/dev/zero", [](const std::filesystem::path& at) { std::filesystem::create_symlink("/dev/zero", at); },
     "is a device, not a regular file"},
    {"directory", [](const std::filesystem::path& at) { std::filesystem::create_directory(at); },
     "is a directory, not a regular file"},
};

const std::vector<Place> kPlaces = {
    {"scene", "scenes/special.json",
     [](const std::filesystem::path& assets) {
       Scene scene;
       CurrentScene installedScene{scene};
       std::vector<std::string> errors;
       return SceneLoader::Load(scene, assets / "scenes/special.json", errors) ? "" : Joined(errors);
     }},
    {"include", "scenes/special.json",
     [](const std::filesystem::path&) {
       auto document = nlohmann::json::parse(R"({"include": ["special.json"], "nodes": []})");
       std::vector<std::string> errors;
       return ExpandSceneIncludes(document, "game.json", errors) ? "" : Joined(errors);
     }},
    {"picture", "special.png",
     [](const std::filesystem::path&) {
       std::string error;
       return Resources::LoadTexture("special", &error) ? "" : error;
     }},
    {"sound", "special.wav",
     [](const std::filesystem::path&) {
       std::string error;
       return AudioClips::Load("special", &error) ? "" : error;
     }},
};

class SpecialAssetFiles : public ::testing::Test {
 protected:
  void TearDown() override {
    Resources::ClearCache();
    AudioClips::ClearCache();
    Resources::Install(GRILLORY_ASSET_DIR);
  }
};

TEST_F(SpecialAssetFiles, AreRefusedAtOnceNamingWhatStandsThere) {
  for (const Place& place : kPlaces) {
    for (const Kind& kind : kKinds) {
      TempDirectory assets;
      std::filesystem::create_directories(assets.Path() / "scenes");
      Resources::Install(assets.Path());
      Resources::ClearCache();
      AudioClips::ClearCache();
      kind.plant(assets.Path() / place.file);
      const std::string error = place.load(assets.Path());
      EXPECT_NE(error.find(kind.says), std::string::npos) << place.name << ", " << kind.name << ": " << error;
    }
  }
}

}  // namespace
