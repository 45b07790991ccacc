// Packaged clips by path and clip fields bound from scene files: the built sounds load once
// and are shared, paths stay inside the assets, and broken or missing files say which.
#include "platform/audio/AudioClips.h"

#include <gtest/gtest.h>

#include <fstream>

#include "TempDirectory.h"
#include "platform/audio/AudioFields.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ReflectJson.h"

namespace {

// Bind asks for a context even for a clip field, which is found by its path. This one fails each
// node lookup with an error, so the binds below can succeed only without nodes.
class NoNodes : public SceneBindContext {
 public:
  Node* ResolveNode(const std::string& path, std::string& error) override {
    error = "no nodes here";
    return nullptr;
  }
};

TEST(AudioClips, LoadsABuiltSoundOnceAndSharesIt) {
  std::string error;
  const auto coins = AudioClips::Load("sounds/coins", &error);
  ASSERT_TRUE(coins) << error;
  EXPECT_EQ(coins->name(), "coins");
  EXPECT_EQ(coins->frequency(), 44100);
  EXPECT_GT(coins->frames(), 0);
  // Compares the pointers, so an equal but separately loaded clip would fail.
  EXPECT_EQ(AudioClips::Load("sounds/coins"), coins);
}

TEST(AudioClips, RefusesPathsOutsideTheAssetsAndNamesBrokenFiles) {
  TempDirectory dir;
  // The root is shared by the whole process. It is put back at the end, since other tests load the
  // built sounds from it; the loop uses EXPECT, not ASSERT, so that a failed case still gets
  // there.
  const std::filesystem::path oldRoot = Resources::Root();
  Resources::Install(dir.Path());
  std::filesystem::create_directories(dir.Path() / "sounds");
  std::ofstream(dir.Path() / "sounds" / "broken.wav") << "not a sound";
  struct Case {
    std::string path;
    std::string message;
  };
  // The first two are refused for the form of the path alone. The last two are looked up under the
  // root with ".wav" added, and their messages name the full file.
  const Case cases[] = {
      {"../sounds/coins", "sound path '../sounds/coins' is not a plain path inside the assets"},
      {"/etc/passwd", "sound path '/etc/passwd' is not a plain path inside the assets"},
      {"sounds/missing",
       "sound 'sounds/missing': " + (dir.Path() / "sounds/missing.wav").string() + ": the file does not exist"},
      {"sounds/broken", "sound 'sounds/broken': " + (dir.Path() / "sounds/broken.wav").string() + ": not a RIFF WAVE"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(AudioClips::Load(c.path, &error)) << c.path;
    // With position 0, rfind matches only at the start, so the error may go on with more detail
    // after the expected text.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
  }
  Resources::Install(oldRoot);
}

TEST(AudioClips, ClipFieldsBindFromSoundPaths) {
  NoNodes context;
  std::shared_ptr<AudioClip> field;
  // Bind returns the error text, and an empty one means the field was set.
  EXPECT_EQ(FieldTraits<std::shared_ptr<AudioClip>>::Bind(field, "sounds/coins", context), "");
  EXPECT_EQ(field, AudioClips::Load("sounds/coins"));
  // The field still holds the clip from the bind above, so this shows that null clears it.
  EXPECT_EQ(FieldTraits<std::shared_ptr<AudioClip>>::Bind(field, nullptr, context), "");
  EXPECT_EQ(field, nullptr) << "null means no clip";
  EXPECT_EQ(FieldTraits<std::shared_ptr<AudioClip>>::Bind(field, 5, context), "expected a sound path");
  EXPECT_NE(FieldTraits<std::shared_ptr<AudioClip>>::Bind(field, "sounds/nothing", context).find("sounds/nothing"),
            std::string::npos);
}

}  // namespace
