// Builds a scene from its JSON file (assets/scenes/NAME.json): the live nodes, the templates
// kept outside the live tree, their behaviours and the behaviours' fields.
//
//   {
//     "include":   [ "game/MainMenu.json", ... ],   (see SceneIncludes.h)
//     "nodes":     [ node, ... ],
//     "templates": [ node, ... ]
//   }
//   node      = { "name": "Play", "tag": "Untagged", "layer": 0, "active": true,
//                 "position": [x, y(, z)], "scale": [x, y(, z)], "rotation": degrees or [x, y, z],
//                 "components": [ behaviour, ... ], "children": [ node, ... ] }
//   behaviour = { "type": "Label", "enabled": true, FIELD: value, ... }
//
// Only "name" is required. A node is at most kDeepestNode levels deep, a root being level 1,
// so that nothing that walks the tree can run out of stack; SceneJson.h limits the text. Field values bind through the
// type's field table, so a reference is a "/"-joined node path from a root or a template root, and a click binding is
// {"target": path, "method": name, "passOwnNode": false} in a button's "onClick".
//
// Loading runs in passes so that references may point forward: every node and behaviour
// is created first (no hook runs yet), then the fields are bound, then the calls that
// buttons and tweens bind are checked against their targets, and only then do the new
// behaviours wake. Every problem is reported, each naming the file, the node path and the
// field; a file with any problem wakes nothing and leaves no live node behind.
#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "app/SceneOverride.h"
#include "platform/scene/SceneBindContext.h"

class Behaviour;
class Node;
class Scene;

class SceneLoader final : public SceneBindContext {
 public:
  static constexpr int kDeepestNode = 100;

  // The longest scene name: far below a file system's limit on a file name.
  static constexpr std::size_t kMostSceneNameLength = 100;
  // True when `name` may name a scene: letters, digits, '-' and '_' only, at most
  // kMostSceneNameLength of them, so that a name from the command line can never reach
  // outside assets/scenes/ nor be too long for a file name.
  static bool IsValidSceneName(const std::string& name);
  // assets/scenes/NAME.json under the resources root.
  static std::filesystem::path SceneFile(const std::string& name);
  // The names of the scenes under the resources root, sorted.
  static std::vector<std::string> SceneNames();

  // Loads `file` into `scene`, with `overrides` bound after the file's own settings; false
  // with one message per problem in `errors`.
  static bool Load(Scene& scene, const std::filesystem::path& file, std::vector<std::string>& errors,
                   const std::vector<SceneOverride>& overrides = {});
  // The same from text; `fileName` names the source in the messages.
  static bool LoadText(Scene& scene, const std::string& text, const std::string& fileName,
                       std::vector<std::string>& errors, const std::vector<SceneOverride>& overrides = {});

  Node* ResolveNode(const std::string& path, std::string& error) override;

 private:
  static bool LoadDocument(Scene& scene, nlohmann::json& document, const std::string& fileName,
                           std::vector<std::string>& errors, const std::vector<SceneOverride>& overrides);
  struct PendingBehaviour {
    Behaviour* behaviour;
    const nlohmann::json* settings;
  };
  // A node's place in its list: entry `index` of the file's `section` or of its parent's children.
  struct Place {
    const char* section;
    std::size_t index;
    std::string Text(const Node* parent) const;
  };

  SceneLoader(Scene& scene, std::string fileName) : scene(scene), fileName(std::move(fileName)) {}

  bool Build(const nlohmann::json& document);
  void CreateNodes(const nlohmann::json& document, const char* section, bool templates);
  Node* CreateNode(const nlohmann::json& settings, Node* parent, bool templateRoot, Place place, int depth);
  void ApplyNodeSettings(Node& node, const nlohmann::json& settings);
  void CreateBehaviours(Node& node, const nlohmann::json& list);
  void BindFields(const PendingBehaviour& pending);
  void CheckCalls(const PendingBehaviour& pending);
  void ApplyOverride(const SceneOverride& override);
  void Fail(const std::string& nodePath, const std::string& field, const std::string& problem);

  Scene& scene;
  std::string fileName;
  std::vector<std::string> problems;
  std::vector<PendingBehaviour> pending;
  std::vector<Node*> createdRoots;
  std::vector<SceneOverride> overrides;
};
