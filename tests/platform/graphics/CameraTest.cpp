/*
 * Checks how a camera maps between screen pixels and world positions, which camera counts as the
 * main one, and which screen sizes are turned down. Each test sets the shared screen size or
 * relies on 720 x 1280, adds cameras to the fixture's scene and compares converted points within a
 * tolerance. Since the screen size outlives a test, the fixture puts it back afterwards.
 */
#include "platform/graphics/Camera.h"

#include <gtest/gtest.h>

#include "CurrentScene.h"
#include "platform/Log.h"
#include "platform/graphics/ScreenQuad.h"

namespace {
struct ScreenCase {
  int width, height;
  bool orthographic;
};

constexpr ScreenCase ScreenCases[] = {
    {720, 1280, true},  {1080, 1920, true},  {1920, 1080, true},
    {720, 1280, false}, {1080, 1920, false}, {1920, 1080, false},
};

std::string Describe(const ScreenCase& c) {
  return std::to_string(c.width) + "x" + std::to_string(c.height) + (c.orthographic ? " orthographic" : " perspective");
}

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class CameraTest : public ::testing::Test {
 protected:
  void TearDown() override { Screen::SetSize(720, 1280); }
  Scene scene;
  // Declared after `scene` because it is built from it: members are constructed in this order and
  // destroyed in reverse.
  CurrentScene installedScene{scene};
};
}  // namespace

TEST_F(CameraTest, ScreenAndWorldPointsRoundTripForEveryScreen) {
  for (const ScreenCase& c : ScreenCases) {
    Screen::SetSize(c.width, c.height);
    const Camera* camera = AddCamera(scene, c.orthographic, {30, -40, -10});
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    // The z of a screen point is its depth from the camera, so each corner or inner point is tried
    // at a chosen distance.
    const Vector3 points[] = {{0, 0, 0.4f}, {w, h, 0.4f}, {w / 2, h / 2, 10}, {w * 0.1f, h * 0.7f, 250}};
    for (Vector3 screen : points) {
      const Vector3 world = camera->ScreenToWorldPoint(screen);
      ExpectNear(camera->WorldToScreenPoint(world), screen, 0.01f, Describe(c));
    }
    EXPECT_EQ(camera->pixelWidth(), c.width);
    EXPECT_EQ(camera->pixelHeight(), c.height);
  }
}

TEST_F(CameraTest, OrthographicViewShowsTheReferenceHeightAroundTheCamera) {
  Screen::SetSize(1080, 1920);
  const Camera* camera = AddCamera(scene, true, {100, 50, -10});
  // 640 units above and below the camera; the width follows the screen's aspect (9:16).
  ExpectNear(camera->ScreenToWorldPoint({0, 0, 1}), {100 - 360, 50 - 640, -9}, 0.01f, "bottom-left");
  // Half the width is 640 * 1080 / 1920 = 360; z is the camera's -10 plus the depth of 1.
  ExpectNear(camera->ScreenToWorldPoint({1080, 1920, 1}), {100 + 360, 50 + 640, -9}, 0.01f, "top-right");
  ExpectNear(camera->ScreenToWorldPoint({540, 960, 1}), {100, 50, -9}, 0.01f, "centre");
}

TEST_F(CameraTest, PerspectiveViewWidensWithDistance) {
  Camera* camera = AddCamera(scene, false, {0, 0, 0});
  camera->fieldOfView = 90;  // the half height equals the distance
  // Relies on the 720 x 1280 screen: at depth 2 the top right corner is at y = 2 and x = 2 * 720 /
  // 1280 = 1.125.
  ExpectNear(camera->ScreenToWorldPoint({720, 1280, 2}), {2 * 720.0f / 1280, 2, 2}, 1e-4f, "depth 2");
  ExpectNear(camera->ScreenToWorldPoint({720, 1280, 8}), {8 * 720.0f / 1280, 8, 8}, 1e-4f, "depth 8");
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndPassThroughTheScreenPoint) {
  for (bool orthographic : {true, false}) {
    const Camera* camera = AddCamera(scene, orthographic);
    const Vector3 screen{200, 900, 0};
    const Ray ray = camera->ScreenPointToRay(screen);
    ExpectNear(camera->WorldToScreenPoint(ray.origin), {200, 900, camera->nearClipPlane}, 0.01f, "origin");
    // A perspective ray may run at a slant, so 50 units along it is not a depth of 50; only x, y
    // and being past the near plane are checked.
    const Vector3 far = ray.GetPoint(50);
    const Vector3 seen = camera->WorldToScreenPoint(far);
    EXPECT_NEAR(seen.x, 200, 0.01f);
    EXPECT_NEAR(seen.y, 900, 0.01f);
    EXPECT_GT(seen.z, camera->nearClipPlane);
  }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveNode) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* disabled = AddCamera(scene, true);
  disabled->SetEnabled(false);
  Camera* inactive = AddCamera(scene, true);
  inactive->node().SetActive(false);
  Camera* first = AddCamera(scene, true);
  AddCamera(scene, true);
  EXPECT_EQ(Camera::main(), first);
}

TEST_F(CameraTest, RefusesAScreenWithoutPixels) {
  LogCapture log;
  Screen::SetSize(0, 500);
  // One zero side is enough for refusal, and the size in force before the call stays.
  EXPECT_EQ(Screen::width(), 720);
  EXPECT_EQ(Screen::height(), 1280);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "0 x 500"));
}
