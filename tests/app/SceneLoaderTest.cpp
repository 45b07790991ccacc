// Scene files through the real loader: every kind of problem is reported with the file, the
// node path and the field and leaves nothing awake; good files bind forward references
// before anything wakes, and their templates copy with their references inside the copy.
#include "app/SceneLoader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "CurrentScene.h"
#include "TempDirectory.h"
#include "platform/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/Label.h"

namespace {

// Counts its wake-ups and calls, and remembers whether its reference was bound by then.
class LoaderProbe : public Behaviour {
  GRILLORY_BEHAVIOUR(LoaderProbe)

 public:
  // Shared by all probes in the program, so a test that checks it sets it to 0 before loading its
  // scene.
  static inline int awakened = 0;
  // Takes the node at the path given in the file, whereas `label` below takes the Label component
  // found on the node at its path.
  Ref<Node> target;
  Ref<Label> label;
  int count = 0;
  // Recorded during Awake because looking at `target` after the load could not tell whether it was
  // bound before or after the wake-up.
  bool targetBoundAtAwake = false;
  Node* lastArgument = nullptr;
  int pokes = 0;

  void Awake() override {
    ++awakened;
    targetBoundAtAwake = target.Get() != nullptr;
  }
  void Poke() { ++pokes; }
  // Keeps the node it was handed, so a test can tell whether a click passed the copy or the
  // template.
  void PokeWith(Node* node) {
    ++pokes;
    lastArgument = node;
  }
};

}  // namespace

// Scene files reach the probe through these names only. The remaining members are left out, as
// they hold results for the tests and are not settings.
GRILLORY_REGISTER(LoaderProbe, Behaviour) {
  type.Field("target", &LoaderProbe::target);
  type.Field("label", &LoaderProbe::label);
  type.Field("count", &LoaderProbe::count);
  type.Method("Poke", &LoaderProbe::Poke);
  type.Method("PokeWith", &LoaderProbe::PokeWith);
}

namespace {

struct LoaderErrorCase {
  const char* name;
  const char* document;            // the whole file, in which "Watch" holds a LoaderProbe
  // Each fragment is looked up separately, so their order and the words between them are free to
  // change.
  std::vector<std::string> names;  // fragments the message must contain
};

// A watched probe first, then the node under test.
std::string WithWatch(const std::string& nodes, const std::string& templates = "[]") {
  // The comma after Watch is fixed, so `nodes` must hold at least one node. The first node passed
  // in becomes nodes[1], the index the cases expect for a node that has no usable name.
  return R"({"nodes": [{"name": "Watch", "components": [{"type": "LoaderProbe"}]}, )" + nodes + R"(], "templates": )" +
         templates + "}";
}

// Most messages identify the node by its path, such as 'A/B'. The last two cases have no valid
// name to build a path from, so they expect the place in the list instead.
const std::vector<LoaderErrorCase> kErrorCases = {
    {"unknown type",
     R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]})",
     {"node 'A/B'", "components[0]", "no behaviour type is named 'Nope'"}},
    {"abstract type", R"({"name": "A", "components": [{"type": "Tween"}]})", {"node 'A'", "components[0]", "abstract"}},
    {"unknown field",
     R"({"name": "A", "components": [{"type": "Label", "txt": "hi"}]})",
     {"node 'A'", "Label.txt", "unknown field", "text"}},
    {"wrong value type",
     R"({"name": "A", "components": [{"type": "Label", "fontSize": "big"}]})",
     {"node 'A'", "Label.fontSize", "expected an integer"}},
    {"wrong enabled flag",
     R"({"name": "A", "components": [{"type": "Label", "enabled": 1}]})",
     {"node 'A'", "Label.enabled", "true or false"}},
    {"missing reference target",
     R"({"name": "A", "components": [{"type": "LoaderProbe", "target": "A/Missing"}]})",
     {"node 'A'", "LoaderProbe.target", "no node at path 'A/Missing'"}},
    {"reference to a node without the type",
     R"({"name": "A", "components": [{"type": "LoaderProbe", "label": "Watch"}]})",
     {"node 'A'", "LoaderProbe.label", "has no Label"}},
    {"unknown method",
     R"({"name": "A", "components": [{"type": "ButtonWidget", "onClick": [{"target": "Watch", "method": "Nope"}]}]})",
     {"node 'A'", "ButtonWidget.onClick", "entry 0", "'Nope'"}},
    {"unknown method of a named type",
     R"({"name": "A", "components": [{"type": "ButtonWidget", "onClick": [{"target": "Watch", "type": "LoaderProbe", "method": "Nope"}]}]})",
     {"node 'A'", "ButtonWidget.onClick", "LoaderProbe has no method 'Nope'"}},
    {"bad position", R"({"name": "A", "position": "middle"})", {"node 'A'", "position", "[x, y]"}},
    {"bad active flag", R"({"name": "A", "children": [{"name": "B", "active": "no"}]})", {"node 'A/B'", "active"}},
    {"unknown node setting", R"({"name": "A", "chidren": []})", {"node 'A'", "chidren", "unknown node setting"}},
    {"missing name", R"({"tag": "X"})", {"nodes[1]", "name"}},
    {"slash in a name", R"({"name": "A/B"})", {"nodes[1]", "'A/B'"}},
};

class SceneLoaderErrors : public ::testing::TestWithParam<LoaderErrorCase> {};

TEST_P(SceneLoaderErrors, NameFileNodeAndFieldAndWakeNothing) {
  LogCapture quiet;
  // Reset here because earlier tests in the same program may have woken probes.
  LoaderProbe::awakened = 0;
  Scene scene;
  CurrentScene installedScene{scene};
  std::vector<std::string> errors;
  ASSERT_FALSE(SceneLoader::LoadText(scene, WithWatch(GetParam().document), "scenes/broken.json", errors));
  // An assertion that stops the test, since the lines below read errors[0].
  ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
  // Searching backwards from position 0 can match only at the very start, so this tests that the
  // message begins with the file name.
  EXPECT_EQ(errors[0].rfind("scenes/broken.json: ", 0), 0u) << errors[0];
  for (const std::string& fragment : GetParam().names)
    EXPECT_NE(errors[0].find(fragment), std::string::npos) << errors[0];
  // The Watch node is faultless and stands before the broken one, so loading node by node would
  // already have woken its probe. The zero shows that one bad node holds back the whole file.
  EXPECT_EQ(LoaderProbe::awakened, 0);
  EXPECT_TRUE(scene.Roots().empty());
}

// GoogleTest allows only letters, digits and underscores in these names, so "unknown type" becomes
// "unknown_type". Two case names must not turn into the same text.
INSTANTIATE_TEST_SUITE_P(Table, SceneLoaderErrors, ::testing::ValuesIn(kErrorCases), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
});

// A chain of nodes `levels` deep, each the only child of the one above.
std::string NestedNodes(int levels) {
  std::string text;
  // The innermost node gets an empty list: two levels give {"name": "N", "children": [{"name":
  // "N", "children": []}]}.
  for (int i = 0; i < levels; ++i) text += R"({"name": "N", "children": [)";
  for (int i = 0; i < levels; ++i) text += "]}";
  return text;
}

// The value is pasted in as raw JSON, so it may be a number or, as in one case below, thousands of
// nested brackets.
std::string Burst(const std::string& field, const std::string& value) {
  return R"({"name": "B", "components": [{"type": "ParticleBurst", ")" + field + "\": " + value + "}]}";
}

// Files written to exhaust the stack, the memory or the time of whoever loads them: each is
// refused at once with the file, the node path where it applies, and the limit.
TEST(SceneLoader, RefusesHostileFilesNamingTheLimit) {
  struct Case {
    std::string name;
    std::string document;
    std::vector<std::string> fragments;
  };
  // Two depth limits are at work. A node nests an object and a list, so 101 nodes make 204 levels
  // with the outer object and its list, which passes the reader's 1000 and meets the loader's
  // limit of 100 nodes. With 20,000 nodes the reader refuses the text first, and no node path can
  // be given.
  const std::vector<Case> cases = {
      {"nodes 20,000 deep", WithWatch(NestedNodes(20000)), {"nests lists and objects deeper than 1000 levels"}},
      {"nodes 101 deep", WithWatch(NestedNodes(101)), {"node 'N/N/N/", "children", "deeper than 100 levels"}},
      {"a value 5,000 deep",
       WithWatch(Burst("gravity", std::string(5000, '[') + std::string(5000, ']'))),
       {"deeper than 1000 levels"}},
      {"a burst of 100,000,000",
       WithWatch(Burst("count", "100000000")),
       {"node 'B'", "ParticleBurst.count", "expected a number from 0 to 1000"}},
      {"a negative burst", WithWatch(Burst("count", "-1")), {"ParticleBurst.count", "from 0 to 1000"}},
      {"an integer beyond int",
       WithWatch(Burst("seed", "12345678901234")),
       {"ParticleBurst.seed", "expected an integer from -2147483648 to 2147483647"}},
      {"a number beyond float",
       WithWatch(Burst("lifetime", "1e300")),
       {"ParticleBurst.lifetime", "within the float range"}},
      {"a font of a million",
       WithWatch(R"({"name": "L", "components": [{"type": "Label", "fontSize": 1000000}]})"),
       {"Label.fontSize", "from 1 to 1000"}},
  };
  for (const Case& c : cases) {
    LogCapture quiet;
    Scene scene;
    CurrentScene installedScene{scene};
    std::vector<std::string> errors;
    EXPECT_FALSE(SceneLoader::LoadText(scene, c.document, "scenes/hostile.json", errors)) << c.name;
    ASSERT_EQ(errors.size(), 1u) << c.name << ": " << ::testing::PrintToString(errors);
    EXPECT_EQ(errors[0].rfind("scenes/hostile.json: ", 0), 0u) << errors[0];
    // Only the first 300 characters of a message are printed on failure, because the path of a
    // deeply nested node can be very long.
    for (const std::string& fragment : c.fragments)
      EXPECT_NE(errors[0].find(fragment), std::string::npos) << c.name << ": " << errors[0].substr(0, 300);
    EXPECT_TRUE(scene.Roots().empty()) << c.name;
  }
}

// The counterpart of the case with 101 nodes: a chain exactly as deep as allowed must still load.
TEST(SceneLoader, LoadsNodesAsDeepAsTheLimit) {
  Scene scene;
  CurrentScene installedScene{scene};
  std::vector<std::string> errors;
  ASSERT_TRUE(SceneLoader::LoadText(scene, R"({"nodes": [)" + NestedNodes(SceneLoader::kDeepestNode) + "]}",
                                    "deep.json", errors))
      << errors.front().substr(0, 300);
  // Starts with one name and adds the rest in the loop, so the path has kDeepestNode names and
  // leads to the innermost node.
  std::string path = "N";
  for (int i = 1; i < SceneLoader::kDeepestNode; ++i) path += "/N";
  ASSERT_NE(scene.FindPath(path), nullptr);
  // Looking up a path and asking the node for its path must agree, even at the greatest depth.
  EXPECT_EQ(scene.FindPath(path)->Path(), path);
}

// The order of the messages shows the stages of a load: the wrong layer in the live nodes, then
// the unknown type inside the template, and last the unknown Label field, although that stands
// before the template in the file. Fields are bound after the nodes and templates have been built.
TEST(SceneLoader, ReportsEveryProblemOfAFileAndProblemsInTemplatesByTheirPath) {
  Scene scene;
  CurrentScene installedScene{scene};
  std::vector<std::string> errors;
  const std::string document =
      WithWatch(R"({"name": "A", "layer": "x", "components": [{"type": "Label", "size": 3}]})",
                R"([{"name": "Card", "children": [{"name": "Icon", "components": [{"type": "Nope"}]}]}])");
  EXPECT_FALSE(SceneLoader::LoadText(scene, document, "s.json", errors));
  ASSERT_EQ(errors.size(), 3u) << ::testing::PrintToString(errors);
  EXPECT_NE(errors[0].find("node 'A': layer"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("node 'Card/Icon': components[0]"), std::string::npos) << errors[1];
  EXPECT_NE(errors[2].find("node 'A': Label.size"), std::string::npos) << errors[2];
}

TEST(SceneLoader, RejectsTextThatIsNotJsonAndFilesThatCannotBeRead) {
  Scene scene;
  CurrentScene installedScene{scene};
  std::vector<std::string> errors;
  EXPECT_FALSE(SceneLoader::LoadText(scene, "{\"nodes\": [", "s.json", errors));
  EXPECT_FALSE(SceneLoader::Load(scene, "/nonexistent/scene.json", errors));
  // Both calls were given the same list, and the second one added to it without removing the
  // message of the first.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "s.json: not valid JSON");
  EXPECT_NE(errors[1].find("/nonexistent/scene.json: does not exist"), std::string::npos);
}

TEST(SceneLoader, AGeneratedFileNamesItsToolAsText) {
  LogCapture quiet;
  struct Case {
    // Pasted in as raw JSON, so the accepted case carries its own quotes while 3 and null stand
    // for values of the wrong type.
    const char* generatedBy;
    bool loads;
  };
  // The first text contains a closing bracket followed by a quote, which would end an ordinary raw
  // string too early; the extra x in its delimiters prevents that.
  for (const Case c :
       {Case{R"x("tools/play-scenes.py (edit the script)")x", true}, Case{"3", false}, Case{"null", false}}) {
    Scene scene;
    CurrentScene installedScene{scene};
    std::vector<std::string> errors;
    const std::string document = std::string(R"({"generatedBy": )") + c.generatedBy + R"(, "nodes": [{"name": "A"}]})";
    EXPECT_EQ(SceneLoader::LoadText(scene, document, "made.json", errors), c.loads) << c.generatedBy;
    if (c.loads) {
      EXPECT_NE(scene.FindPath("A"), nullptr);
    } else {
      ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
      EXPECT_EQ(errors[0], "made.json: generatedBy: expected the name of the tool that writes this file");
      EXPECT_TRUE(scene.Roots().empty());
    }
  }
}

TEST(SceneLoader, BindsForwardReferencesBeforeAnythingWakes) {
  LoaderProbe::awakened = 0;
  Scene scene;
  CurrentScene installedScene{scene};
  std::vector<std::string> errors;
  // A stands before Z in the file and still refers to Z/Deep, so its references can be resolved
  // only once the later nodes exist.
  ASSERT_TRUE(SceneLoader::LoadText(scene, R"({"nodes": [
      {"name": "A", "tag": "Probe", "layer": 5, "position": [10, 20], "scale": [2, 2], "rotation": 90,
       "components": [{"type": "LoaderProbe", "target": "Z/Deep", "label": "Z/Deep", "count": 3}]},
      {"name": "Z", "children": [{"name": "Deep", "components": [{"type": "Label", "text": "hello"}]}]},
      {"name": "Off", "active": false, "components": [{"type": "LoaderProbe"}]}]})",
                                    "s.json", errors))
      << ::testing::PrintToString(errors);
  Node* a = scene.FindPath("A");
  auto* probe = a->GetComponent<LoaderProbe>();
  EXPECT_EQ(a->tag, "Probe");
  EXPECT_EQ(a->layer, 5);
  // The file gives two numbers; the third becomes 0 for a position and 1 for a scale.
  EXPECT_EQ(a->localPosition, (Vector3{10, 20, 0}));
  EXPECT_EQ(a->localScale, (Vector3{2, 2, 1}));
  EXPECT_EQ(a->localEulerAngles.z, 90);
  EXPECT_EQ(probe->target.Get(), scene.FindPath("Z/Deep"));
  // The same path "Z/Deep" gave the node for `target` and the Label on it for `label`; the type of
  // the field decides.
  EXPECT_EQ(probe->label->text, "hello");
  EXPECT_EQ(probe->count, 3);
  EXPECT_TRUE(probe->targetBoundAtAwake);
  EXPECT_EQ(LoaderProbe::awakened, 1) << "the inactive node's probe waits for its activation";
  // Waking was only put off: switching the node on wakes its probe and brings the count to 2.
  scene.FindPath("Off")->SetActive(true);
  EXPECT_EQ(LoaderProbe::awakened, 2);
}

// Settings given from outside (--set) bind after the file's own, through the same field
// tables: JSON where it is JSON, plain text otherwise.
TEST(SceneLoader, OverridesReplaceSettingsBeforeAnythingWakes) {
  const char* document = R"({"nodes": [
      {"name": "A", "components": [{"type": "LoaderProbe", "count": 3}]},
      {"name": "Z", "children": [{"name": "Deep", "components": [{"type": "Label", "text": "hello"}]}]}]})";
  LoaderProbe::awakened = 0;
  Scene scene;
  CurrentScene installedScene{scene};
  std::vector<std::string> errors;
  // An override names a node and a field but no behaviour. The value 42 reads as a JSON number,
  // which a text field does not take, so it is then used as the plain text "42".
  ASSERT_TRUE(SceneLoader::LoadText(scene, document, "s.json", errors,
                                    {{"A", "count", "7"}, {"A", "target", "Z/Deep"}, {"Z/Deep", "text", "42"}}))
      << ::testing::PrintToString(errors);
  auto* probe = scene.FindPath("A")->GetComponent<LoaderProbe>();
  // The 3 in the file has given way to the 7 from outside.
  EXPECT_EQ(probe->count, 7);
  EXPECT_EQ(probe->target.Get(), scene.FindPath("Z/Deep"));
  EXPECT_TRUE(probe->targetBoundAtAwake);
  EXPECT_EQ(scene.FindPath("Z/Deep")->GetComponent<Label>()->text, "42") << "a number that fits only as text";

  struct Refused {
    SceneOverride override;
    const char* message;
  };
  const Refused refused[] = {
      {{"Missing", "count", "1"}, "--set Missing.count: no node at path 'Missing'"},
      {{"A", "nothing", "1"}, "--set A.nothing: no behaviour on 'A' has a field 'nothing'"},
      {{"A", "count", "many"}, "--set A.count: 'many' does not fit LoaderProbe.count: expected an integer"},
      {{"A", "target", "Nowhere"},
       "--set A.target: 'Nowhere' does not fit LoaderProbe.target: no node at path 'Nowhere'"},
  };
  // The document is the one that loaded above, so each refusal here comes from the override alone.
  for (const Refused& r : refused) {
    LoaderProbe::awakened = 0;
    Scene other;
    CurrentScene installedOther{other};
    std::vector<std::string> problems;
    EXPECT_FALSE(SceneLoader::LoadText(other, document, "s.json", problems, {r.override}));
    // Compared as a whole list, so a refused override must give this one message and nothing
    // besides.
    EXPECT_EQ(problems, std::vector<std::string>{r.message});
    EXPECT_EQ(LoaderProbe::awakened, 0);
    // A bad override leaves the scene without the nodes of the file, just as an error in the file
    // itself does.
    EXPECT_EQ(other.FindPath("A"), nullptr);
  }
}

TEST(SceneLoader, TemplatesStayAsleepAndCopyWithTheirInsideReferencesAndOwnNodeCalls) {
  TempDirectory dir;
  const auto file = dir.Path() / "cards.json";
  // The stream is a temporary that is closed at the end of the statement, so the file is complete
  // when Load reads it.
  std::ofstream(file) << R"({
    "nodes": [{"name": "Table"}],
    "templates": [{"name": "Card",
      "components": [{"type": "LoaderProbe", "target": "Card/Icon", "label": "Table/Title"},
                     {"type": "ButtonWidget", "onClick": [{"target": "Card", "method": "PokeWith", "passOwnNode": true}]},
                     {"type": "BoxCollider", "size": [100, 100]}],
      "children": [{"name": "Icon"}]}],
    "scratch": null
  })";
  // "scratch" is an unknown section: fix the file and load again.
  std::vector<std::string> errors;
  {
    // The refused load gets a scene of its own in a block of its own, so the second load starts
    // with a fresh one.
    Scene rejected;
    CurrentScene installedRejected{rejected};
    ASSERT_FALSE(SceneLoader::Load(rejected, file, errors));
    // Only the first message is checked. This version of the file also lacks the node Table/Title
    // that the template refers to, so others may follow it.
    EXPECT_NE(errors[0].find("scratch: unknown section"), std::string::npos) << errors[0];
  }
  // Opening the file for writing again empties it first, so nothing of the earlier text remains.
  std::ofstream(file) << R"({
    "nodes": [{"name": "Table", "children": [{"name": "Title", "components": [{"type": "Label"}]}]}],
    "templates": [{"name": "Card",
      "components": [{"type": "LoaderProbe", "target": "Card/Icon", "label": "Table/Title"},
                     {"type": "ButtonWidget", "onClick": [{"target": "Card", "method": "PokeWith", "passOwnNode": true}]},
                     {"type": "BoxCollider", "size": [100, 100]}],
      "children": [{"name": "Icon"}]}]
  })";
  LoaderProbe::awakened = 0;
  Scene scene;
  CurrentScene installedScene{scene};
  // Load adds to the list it is given, so the messages of the refused attempt are removed first.
  errors.clear();
  ASSERT_TRUE(SceneLoader::Load(scene, file, errors)) << ::testing::PrintToString(errors);
  // The only probe in the file sits in the template, so a count of 0 means that loading did not
  // wake it.
  EXPECT_EQ(LoaderProbe::awakened, 0);
  EXPECT_EQ(scene.Find("Card"), nullptr) << "a template is not in the live tree";

  Node* table = scene.FindPath("Table");
  // Placing the copy under a live node wakes it, which is why the count of awakened probes is 1
  // straight afterwards.
  Node* copy = scene.Instantiate(*scene.FindTemplate("Card"), table);
  auto* probe = copy->GetComponent<LoaderProbe>();
  EXPECT_EQ(LoaderProbe::awakened, 1);
  EXPECT_EQ(probe->target.Get(), copy->FindChild("Icon")) << "inside references follow the copy";
  EXPECT_EQ(probe->label.Get(), scene.FindPath("Table/Title")->GetComponent<Label>()) << "outside ones stay";

  // The click goes through the whole chain: collider, ButtonWidget, its onClick entry, then
  // PokeWith. The entry names "Card", which in the copy must mean the copy itself.
  copy->GetComponent<BoxCollider>()->Click();
  EXPECT_EQ(probe->pokes, 1);
  // With passOwnNode set, the call receives the node the button is on, here the copy.
  EXPECT_EQ(probe->lastArgument, copy);
  // Had the copied entry still pointed at the template, the poke would have been counted there.
  EXPECT_EQ(scene.FindTemplate("Card")->GetComponent<LoaderProbe>()->pokes, 0);
}

TEST(SceneLoader, SceneNamesAreOnlyPlainNames) {
  // Exactly as long as allowed. It is expected to pass, and the same text with one letter more, in
  // the second list, is expected to fail.
  const std::string longest(SceneLoader::kMostSceneNameLength, 'a');
  for (const std::string& good : std::vector<std::string>{"demo", "game", "eating-2", "a_B9", longest})
    EXPECT_TRUE(SceneLoader::IsValidSceneName(good)) << good;
  // These names would lead out of the scene folder, bring in a folder or an extension of their
  // own, or use characters beyond plain ASCII letters, digits, hyphen and underscore. The two \x
  // bytes are an accented letter in UTF-8.
  for (const std::string& bad : std::vector<std::string>{"", "..", "../game", "a/b", "a.json", "a b", "/etc/passwd",
                                                         "caf\xc3\xa9", longest + "a"})
    EXPECT_FALSE(SceneLoader::IsValidSceneName(bad)) << bad;
}

}  // namespace
