// A camera: how the world maps to the screen (orthographic or perspective), rays through
// screen points, and drawing its layers' mesh renderers into the screen's framebuffer.
//
// The camera sits at its node's world position and looks along +z with y up; the node's
// rotation and scale do not turn or stretch the view. Screen points are pixels from the
// bottom-left corner with z the distance in front of the camera in world units.
//
// In the frame, Camera::RenderAll runs after the scene's frame and before the UI is drawn,
// so meshes lie underneath the widgets.
#pragma once

#include "platform/graphics/LayerMask.h"
#include "platform/graphics/Ray.h"
#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"

enum class CameraClearFlags { SolidColor, Nothing };

class Camera : public Behaviour {
  GRILLORY_BEHAVIOUR(Camera)

 public:
  bool orthographic = true;
  // Half the view's height in world units; 640 shows the 1280-unit reference height.
  float orthographicSize = 640;
  // Vertical, in degrees.
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  // Cameras with a lower depth draw first.
  float depth = 0;
  LayerMask cullingMask = LayerMask::Everything();
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor = Color::Black();

  // The first enabled camera on an active node of the current scene, in tree order; null
  // when there is none.
  static Camera* main();
  // Every enabled camera of `scene` on an active node, by depth (tree order among equals).
  static void RenderAll(Scene& scene);

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // From the near plane through the screen point, away from the camera.
  Ray ScreenPointToRay(Vector3 screen) const;

  // Clears (by clearFlags) and draws the mesh renderers on the layers of cullingMask, lowest
  // render queue first (tree order among equals), into Screen::FrameBuffer().
  void Render();

 private:
  // Half the view's width and height at `distance` in front of the camera.
  Vector2 HalfExtent(float distance) const;
};
