// Gives its node a mesh: the shared one, or the node's own instance once mesh() is asked for.
#pragma once

#include <memory>

#include "platform/graphics/Mesh.h"
#include "platform/scene/Behaviour.h"

class MeshFilter : public Behaviour {
  GRILLORY_BEHAVIOUR(MeshFilter)

 public:
  std::shared_ptr<Mesh> sharedMesh;

  // The node's own mesh: on first use a copy of the shared mesh (or a new empty mesh), which
  // then replaces it, so changes never reach other nodes that shared it. Copies of this node
  // share the mesh until they ask for their own.
  Mesh& mesh();

 private:
  bool ownsMesh = false;
};
