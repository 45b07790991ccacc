// Scene files: parsing, the create / bind / check passes and their messages.
#include "app/SceneLoader.h"

#include "app/SceneIncludes.h"
#include "app/SceneJson.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "platform/resources/Resources.h"
#include "platform/scene/ReflectJson.h"
#include "platform/scene/Scene.h"
#include "platform/ui/ButtonWidget.h"
#include "platform/ui/Tween.h"

using nlohmann::json;

namespace {
// The keys CreateNode and ApplyNodeSettings read. A new setting must be added here as well, and to
// the message in ApplyNodeSettings, or scenes that use it are refused.
const std::set<std::string> kNodeKeys = {"name",  "tag",      "layer",      "active",  "position",
                                         "scale", "rotation", "components", "children"};

std::string FieldNames(const TypeInfo& type) {
  std::string names;
  for (const FieldInfo* field : type.AllFields()) names += (names.empty() ? "" : ", ") + field->name;
  return names.empty() ? "none" : names;
}

// Checks the calls a list of bindings makes; returns one problem per call that reaches nothing.
std::vector<std::string> UnreachableCalls(const std::vector<EventBinding>& bindings) {
  std::vector<std::string> found;
  for (std::size_t i = 0; i < bindings.size(); ++i) {
    const EventBinding& binding = bindings[i];
    // An entry without a target is passed over; only a target with no receiver for the method is a
    // problem.
    if (!binding.target || binding.Receiver()) continue;
    found.push_back("entry " + std::to_string(i) + ": no behaviour on '" + binding.target->Path() + "' has a method '" +
                    binding.method + "'");
  }
  return found;
}
}  // namespace

bool SceneLoader::IsValidSceneName(const std::string& name) {
  if (name.empty() || name.size() > kMostSceneNameLength) return false;
  // The cast is needed because isalnum is undefined for negative values, which a plain char can
  // hold. Refusing '/' and '.' keeps a name to one file directly in the scenes folder.
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
  return true;
}

std::filesystem::path SceneLoader::SceneFile(const std::string& name) {
  // The name is joined as it stands; IsValidSceneName is the check to make before.
  return Resources::Root() / "scenes" / (name + ".json");
}

std::vector<std::string> SceneLoader::SceneNames() {
  std::vector<std::string> names;
  std::error_code problem;
  // Stepped with the error_code form: the range-for's step throws on a folder that fails to read.
  for (std::filesystem::directory_iterator entry(Resources::Root() / "scenes", problem);
       !problem && entry != std::filesystem::directory_iterator(); entry.increment(problem)) {
    const std::filesystem::path& path = entry->path();
    if (path.extension() == ".json" && IsValidSceneName(path.stem().string())) names.push_back(path.stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool SceneLoader::Load(Scene& scene, const std::filesystem::path& file, std::vector<std::string>& errors,
                       const std::vector<SceneOverride>& overrides) {
  json document;
  // A form that is absent or out of date is no error: the text is read instead, and only that path
  // reports problems.
  if (ReadSceneForm(file, document)) return LoadDocument(scene, document, file.string(), errors, overrides);
  std::string text, problem;
  if (!ReadSceneFile(file, text, problem)) {
    errors.push_back(file.string() + ": " + problem);
    return false;
  }
  return LoadText(scene, text, file.string(), errors, overrides);
}

bool SceneLoader::LoadText(Scene& scene, const std::string& text, const std::string& fileName,
                           std::vector<std::string>& errors, const std::vector<SceneOverride>& overrides) {
  json document;
  if (std::string problem; !ParseSceneJson(text, document, problem)) {
    errors.push_back(fileName + ": " + problem);
    return false;
  }
  return LoadDocument(scene, document, fileName, errors, overrides);
}

bool SceneLoader::LoadDocument(Scene& scene, json& document, const std::string& fileName,
                               std::vector<std::string>& errors, const std::vector<SceneOverride>& overrides) {
  // Includes are merged before the loader exists, so a failure here leaves the scene untouched.
  if (!ExpandSceneIncludes(document, fileName, errors)) return false;
  SceneLoader loader(scene, fileName);
  loader.overrides = overrides;
  const bool ok = loader.Build(document);
  // The loader gathers its problems in a list of its own, because Build judges success by that
  // list being empty; messages already in `errors` must not make this load fail.
  errors.insert(errors.end(), loader.problems.begin(), loader.problems.end());
  return ok;
}

// Runs the passes in a fixed order: make all nodes and behaviours, bind their fields, apply the
// overrides, check the calls. Most problems are recorded without stopping, so one load reports as
// many as it can, but a single one undoes the created nodes and returns false.
bool SceneLoader::Build(const json& document) {
  if (!document.is_object()) {
    problems.push_back(fileName + ": expected an object with \"nodes\" and \"templates\"");
    return false;
  }
  // "generatedBy" names the tool that writes a generated file (JSON has no comments).
  for (const auto& [key, value] : document.items())
    if (key == "generatedBy") {
      if (!value.is_string()) Fail("", key, "expected the name of the tool that writes this file");
    } else if (key != "nodes" && key != "templates") {
      Fail("", key, "unknown section (expected nodes, templates, generatedBy)");
    }

  // No return may be added between here and EndLoad, which has to run for a failed load too.
  scene.BeginLoad();
  CreateNodes(document, "nodes", false);
  CreateNodes(document, "templates", true);
  // Binding waits until the nodes and the templates both exist, so a field can name a node that
  // stands later in the file.
  for (const PendingBehaviour& behaviour : pending) BindFields(behaviour);
  // After the file's own fields, so that an override replaces the value from the file. An override
  // that does not fit fails the whole load.
  for (const SceneOverride& override : overrides) ApplyOverride(override);
  // Skipped after any problem: a behaviour left out for a misspelt type would otherwise be
  // reported again by each call that needs it.
  if (problems.empty())
    for (const PendingBehaviour& behaviour : pending) CheckCalls(behaviour);
  if (!problems.empty())
    for (Node* root : createdRoots) scene.DestroyImmediate(root);
  scene.EndLoad();
  return problems.empty();
}

void SceneLoader::CreateNodes(const json& document, const char* section, bool templates) {
  // A section may be left out; one that is present must be a list.
  if (!document.contains(section)) return;
  const json& list = document[section];
  if (!list.is_array()) return Fail("", section, "expected a list of nodes");
  for (std::size_t i = 0; i < list.size(); ++i) {
    Node* node = CreateNode(list[i], nullptr, templates, {section, i}, 1);
    // Only roots of "nodes" are noted for removal on failure; children are reached through their
    // root.
    if (node && !templates) createdRoots.push_back(node);
  }
}

// Where a node without a usable name lies: "nodes[3]", or "Parent/Path/children[2]". Only said
// in a message, so only made for one.
std::string SceneLoader::Place::Text(const Node* parent) const {
  const std::string list = parent ? parent->Path() + "/children" : std::string(section);
  return list + "[" + std::to_string(index) + "]";
}

// Makes one node and, through itself, everything below it. Without a usable name it returns null
// and the whole subtree is skipped, while its siblings are still read. A node with a wrong setting
// is made all the same, so that its components and children are checked too.
Node* SceneLoader::CreateNode(const json& settings, Node* parent, bool templateRoot, Place place, int depth) {
  // The order of these tests matters: reading a missing key of a const json is undefined, and get
  // throws on a value that is not a text.
  if (!settings.is_object() || !settings.contains("name") || !settings["name"].is_string() ||
      settings["name"].get<std::string>().empty()) {
    Fail(place.Text(parent), "name", "a node needs a non-empty \"name\"");
    return nullptr;
  }
  const std::string name = settings["name"].get<std::string>();
  if (name.find('/') != std::string::npos) {
    Fail(place.Text(parent), "name", "'" + name + "' contains '/', which separates the names of a path");
    return nullptr;
  }
  // Only the top node of a template is made as one; its children go through CreateNode with a
  // parent, like those of any other node.
  Node* node = templateRoot ? scene.CreateTemplate(name) : scene.CreateNode(name, parent);
  ApplyNodeSettings(*node, settings);
  if (settings.contains("components")) CreateBehaviours(*node, settings["components"]);
  if (settings.contains("children")) {
    const json& children = settings["children"];
    if (!children.is_array()) {
      // Roots are at depth 1, so a node at depth kDeepestNode may exist but have no children. An
      // empty list is accepted there, since it adds no level.
      Fail(node->Path(), "children", "expected a list of nodes");
    } else if (depth >= kDeepestNode && !children.empty()) {
      Fail(node->Path(), "children",
           "nodes nest deeper than " + std::to_string(kDeepestNode) + " levels, the most a scene may");
    } else {
      for (std::size_t i = 0; i < children.size(); ++i)
        CreateNode(children[i], node, false, {"children", i}, depth + 1);
    }
  }
  return node;
}

// Each setting is checked by itself: a wrong one is reported and the rest are still applied.
// Settings that are absent keep the values the node was made with.
void SceneLoader::ApplyNodeSettings(Node& node, const json& settings) {
  for (const auto& [key, value] : settings.items())
    if (!kNodeKeys.contains(key))
      Fail(node.Path(), key,
           "unknown node setting (expected " +
               std::string("name, tag, layer, active, position, scale, rotation, components, children)"));
  if (settings.contains("tag")) {
    if (settings["tag"].is_string()) node.tag = settings["tag"].get<std::string>();
    else Fail(node.Path(), "tag", "expected a text");
  }
  if (settings.contains("layer")) {
    // A number written with a fraction or exponent, such as 3.0, is held as a float and refused.
    if (settings["layer"].is_number_integer()) node.layer = settings["layer"].get<int>();
    else Fail(node.Path(), "layer", "expected an integer");
  }
  if (settings.contains("active")) {
    if (settings["active"].is_boolean()) node.SetActive(settings["active"].get<bool>());
    else Fail(node.Path(), "active", "expected true or false");
  }
  if (settings.contains("position"))
    if (std::string problem = BindVector3(node.localPosition, settings["position"]); !problem.empty())
      Fail(node.Path(), "position", problem);
  if (settings.contains("scale")) {
    // A 2D scale [x, y] keeps z at 1, so that a later 3D use of the node is not flattened.
    if (std::string problem = BindVector3(node.localScale, settings["scale"]); !problem.empty())
      Fail(node.Path(), "scale", problem);
    else if (settings["scale"].size() == 2) node.localScale.z = 1;
  }
  if (settings.contains("rotation")) {
    const json& rotation = settings["rotation"];
    // A single number turns the node about z: 45 becomes {0, 0, 45}. Anything else must be a
    // vector, and its own message is replaced by one that names both forms.
    if (rotation.is_number()) node.localEulerAngles = {0, 0, rotation.get<float>()};
    else if (std::string problem = BindVector3(node.localEulerAngles, rotation); !problem.empty())
      Fail(node.Path(), "rotation", "expected degrees about z or [x, y, z]");
  }
}

// Adds the behaviours but binds none of their fields, which may name nodes not made yet. A bad
// entry is reported by its index and skipped, and the others are still added.
void SceneLoader::CreateBehaviours(Node& node, const json& list) {
  if (!list.is_array()) return Fail(node.Path(), "components", "expected a list of behaviours");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& settings = list[i];
    const auto where = [i] { return "components[" + std::to_string(i) + "]"; };
    if (!settings.is_object() || !settings.contains("type") || !settings["type"].is_string()) {
      Fail(node.Path(), where(), "a behaviour needs a \"type\" name");
      continue;
    }
    const std::string typeName = settings["type"].get<std::string>();
    const TypeInfo* type = TypeInfo::Find(typeName);
    if (!type) {
      Fail(node.Path(), where(), "no behaviour type is named '" + typeName + "'");
      continue;
    }
    // A type without a create function is known by name but cannot be made.
    if (!type->create) {
      Fail(node.Path(), where(), typeName + " is abstract and cannot be added");
      continue;
    }
    Behaviour* behaviour = node.AddComponent(*type);
    // Keeps a pointer into the document, not a copy, so the document must stay alive and unchanged
    // until Build has bound the fields.
    pending.push_back({behaviour, &settings});
  }
}

void SceneLoader::BindFields(const PendingBehaviour& entry) {
  Behaviour& behaviour = *entry.behaviour;
  const TypeInfo& type = behaviour.Type();
  // The json object holds its keys sorted, so fields are bound in alphabetical order, whatever
  // order the file has. A field's binding must not count on one written above it.
  for (const auto& [key, value] : entry.settings->items()) {
    if (key == "type") continue;
    std::string problem;
    // Handled before the field lookup because it is set through SetEnabled; a type's own field of
    // this name could not be set from a scene file.
    if (key == "enabled") {
      if (value.is_boolean()) behaviour.SetEnabled(value.get<bool>());
      else problem = "expected true or false";
    } else if (const FieldInfo* info = type.FindField(key)) {
      // The bind returns an empty text on success, else the problem. It is given the loader, whose
      // ResolveNode turns paths into nodes.
      problem = info->bind(behaviour, value, *this);
    } else {
      problem = "unknown field (" + type.name + " has: " + FieldNames(type) + ")";
    }
    if (!problem.empty()) Fail(behaviour.node().Path(), type.name + "." + key, problem);
  }
}

// Calls without a behaviour type can only be checked once every behaviour exists and their
// targets are bound; a call that reaches nothing would fail silently at the first tap.
void SceneLoader::CheckCalls(const PendingBehaviour& entry) {
  std::vector<std::string> found;
  std::string field;
  const TypeInfo& type = entry.behaviour->Type();
  // IsA covers derived types as well, which makes the cast below valid. Behaviours of other types
  // yield no problems, so a new type that holds bindings needs a branch of its own here.
  if (type.IsA(ButtonWidget::StaticType())) {
    found = UnreachableCalls(static_cast<ButtonWidget*>(entry.behaviour)->onClick);
    field = type.name + ".onClick";
  } else if (type.IsA(Tween::StaticType())) {
    found = UnreachableCalls(static_cast<Tween*>(entry.behaviour)->onFinished);
    field = type.name + ".onFinished";
  }
  for (const std::string& problem : found) Fail(entry.behaviour->node().Path(), field, problem);
}

// Sets the field on the first behaviour of the node that has it, and stops there whether or not
// the value fits; a later behaviour with the same field is not touched. Messages start with the
// --set words instead of the file name, since the mistake is not in the file.
void SceneLoader::ApplyOverride(const SceneOverride& override) {
  const std::string where = "--set " + override.node + "." + override.field;
  Node* node = scene.FindPath(override.node, true);
  if (!node) return problems.push_back(where + ": no node at path '" + override.node + "'");
  for (const auto& owned : node->Behaviours()) {
    Behaviour& behaviour = *owned;
    const FieldInfo* info = behaviour.Type().FindField(override.field);
    if (!info) continue;
    // The value as JSON when it reads as JSON (5, true, [1, 2]); else, or when that does not
    // fit the field, as plain text.
    const json parsed = json::parse(override.value, nullptr, false);
    std::string problem = parsed.is_discarded() ? "" : info->bind(behaviour, parsed, *this);
    if (parsed.is_discarded() || !problem.empty()) {
      const std::string asText = info->bind(behaviour, json(override.value), *this);
      // For a text field, "5" first fails as a number, then fits as text, and the empty result
      // clears the problem. If both tries fail, the message of the JSON try is kept, as it is
      // about the value as typed; a word like abc has no JSON try, so the text try's message is
      // used.
      if (problem.empty() || asText.empty()) problem = asText;
    }
    if (!problem.empty())
      problems.push_back(where + ": '" + override.value + "' does not fit " + behaviour.Type().name + "." +
                         override.field + ": " + problem);
    return;
  }
  problems.push_back(where + ": no behaviour on '" + override.node + "' has a field '" + override.field + "'");
}

Node* SceneLoader::ResolveNode(const std::string& path, std::string& error) {
  Node* node = scene.FindPath(path, true);
  // `error` is written only on failure, together with a null result.
  if (!node) error = "no node at path '" + path + "'";
  return node;
}

// Only records the problem, so callers must return or continue themselves, yet any record makes
// Build fail. Empty parts are left out: node "Menu/Play" and field "layer" give "FILE: node
// 'Menu/Play': layer: expected an integer", while a problem with a section has no node part.
void SceneLoader::Fail(const std::string& nodePath, const std::string& field, const std::string& problem) {
  std::string message = fileName + ": ";
  if (!nodePath.empty()) message += "node '" + nodePath + "': ";
  if (!field.empty()) message += field + ": ";
  problems.push_back(message + problem);
}
