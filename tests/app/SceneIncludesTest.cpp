// Scene files split over included files: merge order, nesting and the messages for bad includes.
#include "app/SceneIncludes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "TempDirectory.h"
#include "platform/resources/Resources.h"

namespace {

// Points the resource root at a temporary folder, so that include paths such as "game/a.json" are
// looked up under its "scenes" folder.
class SceneIncludes : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folders must exist before Write is used, because an output stream does not create them.
    std::filesystem::create_directories(assets.Path() / "scenes" / "game");
    Resources::Install(assets.Path());
  }
  // The root is shared by the whole test program, so it is put back for tests that read the
  // shipped assets.
  void TearDown() override { Resources::Install(GRILLORY_ASSET_DIR); }

  void Write(const std::string& relative, const std::string& text) {
    std::ofstream(assets.Path() / "scenes" / relative) << text;
  }

  TempDirectory assets;
};

std::vector<std::string> Names(const nlohmann::json& list) {
  std::vector<std::string> names;
  for (const auto& node : list) names.push_back(node["name"].get<std::string>());
  return names;
}

// Includes are followed depth first: a.json adds A, then its own include c.json adds C, and only
// then comes b.json. Files that lack one of the two lists are accepted, and the root needs no
// "templates" for TA and TB to be collected.
TEST_F(SceneIncludes, AppendsIncludedNodesAndTemplatesInIncludeOrder) {
  Write("game/a.json", R"({"nodes": [{"name": "A"}], "templates": [{"name": "TA"}], "include": ["game/c.json"]})");
  Write("game/b.json", R"({"templates": [{"name": "TB"}]})");
  Write("game/c.json", R"({"nodes": [{"name": "C"}]})");
  auto document = nlohmann::json::parse(R"({"include": ["game/a.json", "game/b.json"], "nodes": [{"name": "Root"}]})");
  std::vector<std::string> errors;
  ASSERT_TRUE(ExpandSceneIncludes(document, "game.json", errors)) << errors.front();
  // The key is removed once it has been carried out, so later steps see one plain document.
  EXPECT_FALSE(document.contains("include"));
  EXPECT_EQ(Names(document["nodes"]), (std::vector<std::string>{"Root", "A", "C"}));
  EXPECT_EQ(Names(document["templates"]), (std::vector<std::string>{"TA", "TB"}));
}

TEST_F(SceneIncludes, BadIncludesAreNamed) {
  Write("game/self.json", R"({"include": ["game/self.json"]})");
  Write("game/broken.json", R"({"nodes": [)");
  struct Case {
    const char* include;
    const char* message;
  } cases[] = {
      {R"(["game/missing.json"])", "include 'game/missing.json' does not exist"},
      {R"(["../outside.json"])", "include '../outside.json' is not a plain .json path"},
      {R"(["/etc/passwd"])", "is not a plain .json path"},
      {R"(["game/self.json"])", "include 'game/self.json' includes itself"},
      {R"(["game/broken.json"])", "game/broken.json: not valid JSON (included from game.json)"},
      {R"("game/a.json")", "\"include\" must be a list"},
      {R"([3])", "\"include\" entries must be file names"},
  };
  for (const Case& c : cases) {
    // The case text is pasted in as raw JSON, which lets a case give a bare string or a number
    // where a list belongs.
    auto document = nlohmann::json::parse(std::string(R"({"include": )") + c.include + "}");
    std::vector<std::string> errors;
    EXPECT_FALSE(ExpandSceneIncludes(document, "game.json", errors)) << c.include;
    ASSERT_FALSE(errors.empty()) << c.include;
    EXPECT_NE(errors.front().find(c.message), std::string::npos) << errors.front();
  }
}

// Five files, each including the next ten times, would read the last one 10,000 times.
TEST_F(SceneIncludes, AScenePullsInAtMostItsShareOfFiles) {
  // Each level names the next one ten times, so l5 refers to l6, which is written separately and
  // includes nothing.
  for (int level = 1; level <= 5; ++level) {
    std::string list;
    for (int i = 0; i < 10; ++i)
      list += std::string(i ? ", " : "") + "\"game/l" + std::to_string(level + 1) + ".json\"";
    Write("game/l" + std::to_string(level) + ".json", R"({"nodes": [{"name": "X"}], "include": [)" + list + "]}");
  }
  Write("game/l6.json", R"({"nodes": [{"name": "Leaf"}]})");
  auto document = nlohmann::json::parse(R"({"include": ["game/l1.json"]})");
  std::vector<std::string> errors;
  EXPECT_FALSE(ExpandSceneIncludes(document, "game.json", errors));
  // Going over the limit gives one message, not one for each file left unread.
  ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
  EXPECT_NE(errors[0].find("a scene includes at most 256 files in all"), std::string::npos) << errors[0];
}

}  // namespace
