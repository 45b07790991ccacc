// Draws its node's mesh (from the MeshFilter beside it) with a material's main texture.
//
// NOTE: drawing goes through the raster core's affine image blit, so a mesh is drawn as one
// affine image of its texture: the map from texture coordinates to the screen is fitted
// through the first triangle, and the part of the texture inside the bounds of the mesh's
// texture coordinates is drawn through it. That is exact for a quad facing the camera (the
// eating canvas, sprites); other meshes show as the parallelogram their first triangle spans.
// No depth test, no lighting, no wrap beyond the texture's edge.
#pragma once

#include <memory>

#include "platform/graphics/Material.h"
#include "platform/scene/Behaviour.h"

class Camera;
class Rasterizer;

class MeshRenderer : public Behaviour {
  GRILLORY_BEHAVIOUR(MeshRenderer)

 public:
  // The material this renderer draws with, possibly shared with other renderers.
  std::shared_ptr<Material> sharedMaterial;

  // The renderer's own material: on first use a copy of the shared one (or a new material),
  // which then replaces it, so changes stay on this renderer.
  Material& material();
  // Makes `own` this renderer's own material, used as given.
  void SetMaterial(std::shared_ptr<Material> own);

  // Draws into `raster` as `camera` sees it; nothing without a mesh, a material or a main
  // texture, or when a vertex of the first triangle lies outside the camera's depth range.
  void Draw(Rasterizer& raster, const Camera& camera) const;

 private:
  bool ownsMaterial = false;
};
