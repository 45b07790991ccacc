// What a field binder may ask of the scene being built: references by node path and
// packaged resources by path. The scene loader implements it.
#pragma once

#include <string>

class Node;

class SceneBindContext {
 public:
  virtual ~SceneBindContext() = default;
  // The node at a "/"-joined path of names from the scene root (templates included);
  // null with `error` set when there is none.
  virtual Node* ResolveNode(const std::string& path, std::string& error) = 0;
};
