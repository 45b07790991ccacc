// Test scenes shared by the camera, renderer and physics tests: a camera, and a quad that
// covers a rectangle of screen pixels just in front of it, built the way the eating canvas
// builds its full-screen quad.
#pragma once

#include <memory>

#include "platform/graphics/Camera.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/Screen.h"
#include "platform/physics/MeshCollider.h"
#include "platform/scene/Scene.h"

inline Camera* AddCamera(Scene& scene, bool orthographic, Vector3 position = {0, 0, -10}) {
  Node* node = scene.CreateNode("Camera");
  node->localPosition = position;
  Camera* camera = node->AddComponent<Camera>();
  camera->orthographic = orthographic;
  return camera;
}

// Covers screen pixels [left, right] x [bottom, top] at `inFront` past the near plane, with
// texture coordinates (0, 0) at the bottom-left corner and (1, 1) at the top-right one.
inline Node* AddScreenQuad(Scene& scene, const Camera& camera, float left, float bottom, float right, float top,
                           float inFront = 0.1f) {
  Node* node = scene.CreateNode("Quad");
  Mesh& mesh = node->AddComponent<MeshFilter>()->mesh();
  const float z = camera.nearClipPlane + inFront;
  mesh.vertices = {camera.ScreenToWorldPoint({left, bottom, z}), camera.ScreenToWorldPoint({left, top, z}),
                   camera.ScreenToWorldPoint({right, top, z}), camera.ScreenToWorldPoint({right, bottom, z})};
  mesh.uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  mesh.triangles = {0, 1, 2, 0, 2, 3};
  node->AddComponent<MeshCollider>();
  return node;
}

inline Node* AddFullScreenQuad(Scene& scene, const Camera& camera) {
  return AddScreenQuad(scene, camera, 0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

// Shows `texture` on the quad's node with a material of the given render queue.
inline void Show(Node& quad, std::shared_ptr<Texture2D> texture, int renderQueue = 2000) {
  auto material = std::make_shared<Material>();
  material->SetTexture(Material::MainTexture, std::move(texture));
  material->renderQueue = renderQueue;
  quad.AddComponent<MeshRenderer>()->sharedMaterial = material;
}
