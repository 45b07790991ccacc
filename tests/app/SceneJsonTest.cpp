// The limited scene reader against the JSON library's own: the same document for every shipped
// scene file and for the values a file may hold, and nothing kept from a file it refuses; the
// binary forms of the build, read only for the text they were made from.
#include "app/SceneJson.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempDirectory.h"
#include "platform/FileBytes.h"
#include "platform/resources/Resources.h"

namespace {

using nlohmann::json;

// Every shipped scene reads as the library reads it, from its text and from the binary form the
// build put beside it, which is exactly the form of that text.
TEST(SceneJson, ReadsEveryShippedSceneAsTheLibraryDoes) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Resources::Root() / "scenes")) {
    if (entry.path().extension() != ".json") continue;
    std::string text, problem;
    ASSERT_TRUE(ReadSceneFile(entry.path(), text, problem)) << entry.path() << ": " << problem;
    json document;
    ASSERT_TRUE(ParseSceneJson(text, document, problem)) << entry.path() << ": " << problem;
    EXPECT_EQ(document, json::parse(text)) << entry.path();
    const std::optional<std::vector<std::uint8_t>> form =
        ReadFileBytes(SceneBinaryFile(entry.path()), 1 << 24, problem);
    ASSERT_TRUE(form) << entry.path() << ": " << problem;
    EXPECT_EQ(*form, SceneBinaryForm(text, document)) << entry.path();
    json fromForm;
    ASSERT_TRUE(ReadSceneForm(entry.path(), fromForm)) << entry.path();
    EXPECT_EQ(fromForm, document) << entry.path();
    ++files;
  }
  EXPECT_GT(files, 10);
}

// The form is read only for the text it was made from: here it holds another document than its
// text, so which one was read shows.
TEST(SceneJson, ABinaryFormStandsInOnlyForTheTextItWasMadeFrom) {
  TempDirectory folder;
  const std::filesystem::path file = folder.Path() / "scene.json";
  const std::string text = R"({"nodes": [{"name": "FromText"}]})";
  const json other = {{"nodes", {{{"name", "FromForm"}}}}};
  const auto write = [](const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  };
  const auto formOf = [](const std::string& made, const json& document) {
    const std::vector<std::uint8_t> form = SceneBinaryForm(made, document);
    return std::string(form.begin(), form.end());
  };
  // The name the loader's way of reading finds: the form's, else the text's, else the problem.
  const auto nameRead = [&] {
    json document;
    std::string text, problem;
    if (!ReadSceneForm(file, document) &&
        !(ReadSceneFile(file, text, problem) && ParseSceneJson(text, document, problem)))
      return problem;
    return document["nodes"][0]["name"].get<std::string>();
  };
  const std::string form = formOf(text, other);
  struct Case {
    const char* name;
    std::string formBytes;
    std::string readText;
    std::string read;
  };
  const Case cases[] = {
      {"its own text", form, text, "FromForm"},
      {"the text edited since", form, R"({"nodes": [{"name": "Edited"}]})", "Edited"},
      {"the text one space longer", form, text + " ", "FromText"},
      {"one letter of the text changed", form, R"({"nodes": [{"name": "FromTexT"}]})", "FromTexT"},
      {"a form cut short", form.substr(0, form.size() - 3), text, "FromText"},
      {"an empty form", "", text, "FromText"},
      {"a form of another text", formOf("{}", other), text, "FromText"},
      {"broken text with an old form", form, R"({"nodes": [)", "not valid JSON"},
  };
  for (const Case& c : cases) {
    write(file, c.readText);
    write(SceneBinaryFile(file), c.formBytes);
    EXPECT_EQ(nameRead(), c.read) << c.name;
  }
  write(file, text);
  std::filesystem::remove(SceneBinaryFile(file));
  EXPECT_EQ(nameRead(), "FromText") << "no form";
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
