// The limited scene reader against the JSON library's own: the same document for every shipped
// scene file and for the values a file may hold, and nothing kept from a file it refuses.
#include "app/SceneJson.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/resources/Resources.h"

namespace {

using nlohmann::json;

TEST(SceneJson, ReadsEveryShippedSceneAsTheLibraryDoes) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Resources::Root() / "scenes")) {
    if (entry.path().extension() != ".json") continue;
    std::string text, problem;
    ASSERT_TRUE(ReadSceneFile(entry.path(), text, problem)) << entry.path() << ": " << problem;
    json document;
    ASSERT_TRUE(ParseSceneJson(text, document, problem)) << entry.path() << ": " << problem;
    EXPECT_EQ(document, json::parse(text)) << entry.path();
    ++files;
  }
  EXPECT_GT(files, 10);
}

TEST(SceneJson, KeepsEveryKindOfValueAndALaterRepeatedKey) {
  const std::string text = R"({"a": null, "b": [true, false, -3, 18446744073709551615, 1.5e-3, "\u00e9\n", [], {}],)"
                           R"( "c": {"d": [[1], {"e": 2}]}, "f" :)"
                           "\n\t \r\n"
                           R"( "  two  spaces, \"  a quote  \\", "g": "\\", "h": "a \\\" b", "a": "again"})";
  json document;
  std::string problem;
  ASSERT_TRUE(ParseSceneJson(text, document, problem)) << problem;
  EXPECT_EQ(document, json::parse(text));
  EXPECT_EQ(document["a"], "again");
  EXPECT_TRUE(document["b"][3].is_number_unsigned());
  EXPECT_EQ(document["f"], "  two  spaces, \"  a quote  \\");
  EXPECT_EQ(document["h"], "a \\\" b");
}

TEST(SceneJson, RefusesBrokenAndTooDeepTextKeepingNothing) {
  struct Case {
    std::string text;
    std::string problem;
  };
  const Case cases[] = {
      {R"({"nodes": [)", "not valid JSON"},
      {R"({"nodes": []} trailing)", "not valid JSON"},
      {"", "not valid JSON"},
      // White space that separates two values, or that a text may not hold as it is.
      {"[1 2]", "not valid JSON"},
      {"[1 \n\n 2]", "not valid JSON"},
      {"[tr ue]", "not valid JSON"},
      {"{\"a\": \"line\nbreak\"}", "not valid JSON"},
      {"{\"a\": \"\\\" \t\"}", "not valid JSON"},
      {std::string(kSceneJsonDepth + 1, '[') + std::string(kSceneJsonDepth + 1, ']'),
       "nests lists and objects deeper than 1000 levels"},
  };
  for (const Case& c : cases) {
    json document = {{"left", "over"}};
    std::string problem;
    EXPECT_FALSE(ParseSceneJson(c.text, document, problem)) << c.text.substr(0, 40);
    EXPECT_EQ(problem, c.problem) << c.text.substr(0, 40);
    EXPECT_TRUE(document.is_null()) << c.text.substr(0, 40);
  }
  json document;
  std::string problem;
  const std::string deepest = std::string(kSceneJsonDepth, '[') + std::string(kSceneJsonDepth, ']');
  EXPECT_TRUE(ParseSceneJson(deepest, document, problem)) << problem;
}

}  // namespace
