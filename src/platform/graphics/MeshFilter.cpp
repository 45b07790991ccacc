// The node's own mesh instance.
#include "platform/graphics/MeshFilter.h"

#include "platform/graphics/GraphicsFields.h"

// Exposes sharedMesh to scene files and swaps it for a private copy at the first mesh() call.
GRILLORY_REGISTER(MeshFilter, Behaviour) { type.Field("sharedMesh", &MeshFilter::sharedMesh); }

Mesh& MeshFilter::mesh() {
  if (!ownsMesh) {
    sharedMesh = sharedMesh ? std::make_shared<Mesh>(*sharedMesh) : std::make_shared<Mesh>();
    ownsMesh = true;
  }
  return *sharedMesh;
}
