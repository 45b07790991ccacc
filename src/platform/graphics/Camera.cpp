// Camera projections, rays and the mesh pass.
#include "platform/graphics/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/GraphicsFields.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/Screen.h"
#include "platform/render/Rasterizer.h"
#include "platform/scene/Scene.h"

// Converts between world and screen points for a view fixed along +z, and draws a scene's meshes
// through its cameras. HalfExtent holds the difference in scale between the orthographic and
// perspective views, and the conversions in both directions rest on it. RenderAll orders the
// enabled cameras and has each Render into the one framebuffer of Screen, so the order decides
// what ends up on top.
GRILLORY_REGISTER(Camera, Behaviour) {
  type.Field("orthographic", &Camera::orthographic);
  type.Field("orthographicSize", &Camera::orthographicSize);
  type.Field("fieldOfView", &Camera::fieldOfView);
  type.Field("nearClipPlane", &Camera::nearClipPlane);
  type.Field("farClipPlane", &Camera::farClipPlane);
  type.Field("depth", &Camera::depth);
  type.Field("cullingMask", &Camera::cullingMask);
  type.Field("clearFlags", &Camera::clearFlags);
  type.Field("backgroundColor", &Camera::backgroundColor);
}

namespace {
// Erasing keeps the order in which the scene found the cameras; main takes the first of them and
// RenderAll's stable sort relies on it for ties.
std::vector<Camera*> EnabledCameras(const Scene& scene) {
  std::vector<Camera*> cameras = scene.FindObjectsOfType<Camera>();
  std::erase_if(cameras, [](Camera* camera) { return !camera->enabled(); });
  return cameras;
}

Rgba ToRgba(Color c) { return Rgba::FromFloat(c.r, c.g, c.b, c.a); }
}  // namespace

Camera* Camera::main() {
  if (!Scene::HasCurrent()) return nullptr;
  const std::vector<Camera*> cameras = EnabledCameras(Scene::Current());
  return cameras.empty() ? nullptr : cameras.front();
}

void Camera::RenderAll(Scene& scene) {
  std::vector<Camera*> cameras = EnabledCameras(scene);
  // Depths 1, 0, 1 draw the second camera, then the first, then the third.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  for (Camera* camera : cameras) camera->Render();
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

// An orthographic view has the same extent at every distance. In perspective, 60 degrees at
// distance 10 gives a half height of 10 * tan(30°), about 5.77, and the width follows from the
// aspect.
Vector2 Camera::HalfExtent(float distance) const {
  const float halfHeight =
      orthographic ? orthographicSize : distance * std::tan(fieldOfView * 0.5f * 3.14159265358979f / 180.0f);
  return {halfHeight * aspect(), halfHeight};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Vector3 eye = node().position();
  const Vector2 half = HalfExtent(screen.z);
  // Maps 0 to the width onto -1 to 1: on a screen 800 pixels wide, x = 600 gives 0.5, halfway from
  // the centre to the right edge.
  const float ndcX = screen.x / static_cast<float>(pixelWidth()) * 2 - 1;
  const float ndcY = screen.y / static_cast<float>(pixelHeight()) * 2 - 1;
  return {eye.x + ndcX * half.x, eye.y + ndcY * half.y, eye.z + screen.z};
}

// Inverse of ScreenToWorldPoint, with z kept as the distance. Behind a perspective camera the
// extents turn negative and the point comes out mirrored, so check for z below 0.
Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector3 offset = world - node().position();
  const Vector2 half = HalfExtent(offset.z);
  // A point in the camera's own plane has no perspective projection; it maps to the centre.
  const float ndcX = half.x != 0 ? offset.x / half.x : 0;
  const float ndcY = half.y != 0 ? offset.y / half.y : 0;
  return {(ndcX + 1) * 0.5f * static_cast<float>(pixelWidth()), (ndcY + 1) * 0.5f * static_cast<float>(pixelHeight()),
          offset.z};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
  const Vector3 onNear = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  // Orthographic rays all run parallel; perspective ones fan out from the eye through the near
  // plane.
  if (orthographic) return Ray(onNear, {0, 0, 1});
  return Ray(onNear, onNear - node().position());
}

void Camera::Render() {
  Rasterizer raster(Screen::FrameBuffer());
  if (clearFlags == CameraClearFlags::SolidColor) raster.Clear(ToRgba(backgroundColor));
  std::vector<MeshRenderer*> renderers = scene().FindObjectsOfType<MeshRenderer>();
  // This must precede the sort, which reads sharedMaterial of every renderer left.
  std::erase_if(renderers, [this](MeshRenderer* renderer) {
    return !renderer->enabled() || !renderer->sharedMaterial || !cullingMask.Contains(renderer->node().layer);
  });
  std::stable_sort(renderers.begin(), renderers.end(), [](MeshRenderer* a, MeshRenderer* b) {
    return a->sharedMaterial->renderQueue < b->sharedMaterial->renderQueue;
  });
  for (MeshRenderer* renderer : renderers) renderer->Draw(raster, *this);
}
