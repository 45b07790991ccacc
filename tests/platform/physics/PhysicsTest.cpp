/*
 * Casts rays at mesh quads and boxes, then steps the physics to see which overlaps are announced
 * to the listeners on both nodes. Raycast takes no scene argument, so each ray test runs with a
 * CurrentScene built on the scene it fills, whereas Step is handed its scene. Nodes are moved by
 * writing their fields, and the next cast or step has to pick up the new place by itself. Trigger
 * results depend on the step before: an overlap is announced when it starts, so the tests step
 * between moving bodies apart and bringing them together again.
 */
#include "platform/physics/Physics.h"

#include <gtest/gtest.h>

#include "CurrentScene.h"
#include "platform/graphics/ScreenQuad.h"
#include "platform/physics/BoxCollider3D.h"
#include "platform/scene/Reflect.h"

namespace {
constexpr int CanvasLayer = 8;
// A node's layer is a bit index and a mask is a set of such bits, so layer 8 is matched by 1 << 8
// = 256.
constexpr int CanvasMask = 1 << CanvasLayer;

class PhysicsTest : public ::testing::Test {
 protected:
  // The screen size is shared by all tests, and the others use pixel positions that hold only for
  // 720 x 1280, so a test that changes it must not leave its size behind.
  void TearDown() override { Screen::SetSize(720, 1280); }
  Scene scene;
  // Declared after the scene it refers to, so it is destroyed first.
  CurrentScene installedScene{scene};
};

Ray ThroughScreen(const Camera& camera, float x, float y) { return camera.ScreenPointToRay({x, y, 0}); }
}  // namespace

TEST_F(PhysicsTest, ARayThroughTheScreenHitsTheFullScreenQuadAtTheMatchingTextureCoordinate) {
  // The two portrait sizes share one aspect ratio and differ in pixels, while the last is
  // landscape; the perspective camera is tried with both shapes.
  const struct {
    int width, height;
    bool orthographic;
  } screens[] = {{720, 1280, true}, {1080, 1920, true}, {1080, 1920, false}, {1920, 1080, false}};
  // The corners lie exactly on the quad's edges, so a hit test that left out its borders would
  // fail here.
  const struct {
    float x, y;  // fractions of the screen
  } points[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0.5f, 0.5f}, {0.25f, 0.75f}, {0.9f, 0.1f}};
  for (const auto& s : screens) {
    Screen::SetSize(s.width, s.height);
    // A fresh scene for each size keeps the quad made for the previous size out of the ray's way.
    Scene local;
    CurrentScene installedLocal{local};
    const Camera* camera = AddCamera(local, s.orthographic);
    Node* quad = AddFullScreenQuad(local, *camera);
    quad->layer = CanvasLayer;
    for (const auto& p : points) {
      RaycastHit hit;
      // Fractions become pixels, so (0.25, 0.75) on 1080 x 1920 is (270, 1440). The texture
      // coordinate must come back as the same fractions, with neither axis flipped.
      const Ray ray = ThroughScreen(*camera, p.x * s.width, p.y * s.height);
      ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::Infinity, CanvasMask)) << s.width << "x" << s.height;
      EXPECT_NEAR(hit.textureCoord.x, p.x, 1e-4f) << s.width << "x" << s.height << " at " << p.x << ", " << p.y;
      EXPECT_NEAR(hit.textureCoord.y, p.y, 1e-4f) << s.width << "x" << s.height << " at " << p.x << ", " << p.y;
      EXPECT_EQ(hit.collider, quad->GetComponent<MeshCollider>());
      // The quad is flat and 0.1 beyond the near plane, so z is the same for each point, even
      // where a slanted perspective ray travels further to reach it.
      EXPECT_NEAR(hit.point.z, camera->node().position().z + camera->nearClipPlane + 0.1f, 1e-3f);
    }
  }
}

TEST_F(PhysicsTest, ReportsTheDistanceAndTheNearestOfTwoHits) {
  const Camera* camera = AddCamera(scene, true);
  // The farther quad is added first, so a cast that stopped at the first collider it found would
  // report 5 instead of 2.
  AddScreenQuad(scene, *camera, 0, 0, 720, 1280, 5);
  Node* nearer = AddScreenQuad(scene, *camera, 0, 0, 720, 1280, 2);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ThroughScreen(*camera, 100, 100), hit));
  EXPECT_EQ(hit.collider, nearer->GetComponent<MeshCollider>());
  EXPECT_NEAR(hit.distance, 2, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-5f);  // towards the camera
}

TEST_F(PhysicsTest, MissesLeaveTheHitAlone) {
  const Camera* camera = AddCamera(scene, true);
  // The quad covers screen x 0 to 360, so x 500 passes beside it and x 100 meets it.
  Node* quad = AddScreenQuad(scene, *camera, 0, 0, 360, 1280, 2);
  quad->layer = CanvasLayer;
  RaycastHit hit;
  // No cast yields a negative distance, so this value shows whether a miss wrote to the hit.
  hit.distance = -7;
  // Each row has a single reason to miss. In the last one the quad lies 2 away and the ray ends at
  // 1.5.
  const struct {
    const char* why;
    float x;
    int mask;
    float maxDistance;
  } misses[] = {
      {"beside the quad", 500, CanvasMask, Physics::Infinity},
      {"layer outside the mask", 100, ~CanvasMask, Physics::Infinity},
      {"empty mask", 100, 0, Physics::Infinity},
      {"too short", 100, CanvasMask, 1.5f},
  };
  for (const auto& miss : misses) {
    EXPECT_FALSE(Physics::Raycast(ThroughScreen(*camera, miss.x, 640), hit, miss.maxDistance, miss.mask)) << miss.why;
    EXPECT_EQ(hit.distance, -7) << miss.why;
  }
  quad->GetComponent<MeshCollider>()->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(ThroughScreen(*camera, 100, 640), hit)) << "disabled collider";
}

TEST_F(PhysicsTest, HitsAMovedAndScaledQuadWhereItNowIs) {
  const Camera* camera = AddCamera(scene, true);
  Node* quad = AddScreenQuad(scene, *camera, 0, 0, 720, 1280);
  // The quad starts at world x -360 to 360; halving gives -180 to 180, and the move by 180 gives 0
  // to 360.
  quad->localScale = {0.5f, 0.5f, 1};  // around the world origin, the screen centre
  quad->localPosition = {180, 0, 0};
  RaycastHit hit;
  // The quad now spans world x 0..360, screen x 360..720; its left edge has u = 0.
  ASSERT_TRUE(Physics::Raycast(ThroughScreen(*camera, 361, 640), hit));
  // One pixel inside a quad 360 wide is u = 1/360, about 0.003, which is within the tolerance.
  EXPECT_NEAR(hit.textureCoord.x, 0, 0.01f);
  EXPECT_NEAR(hit.textureCoord.y, 0.5f, 0.01f);
  EXPECT_FALSE(Physics::Raycast(ThroughScreen(*camera, 359, 640), hit));
}

TEST_F(PhysicsTest, SkipsTrianglesThatNameMissingVertices) {
  const Camera* camera = AddCamera(scene, true);
  Node* quad = AddScreenQuad(scene, *camera, 0, 0, 720, 1280);
  // Index 9 names no vertex of the quad, while the second triangle stays valid. Only the broken
  // triangle may be skipped, not the whole mesh.
  quad->GetComponent<MeshFilter>()->mesh().triangles = {0, 1, 9, 0, 2, 3};
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(ThroughScreen(*camera, 10, 1200), hit));  // in the broken triangle
  EXPECT_TRUE(Physics::Raycast(ThroughScreen(*camera, 700, 10), hit));
}

TEST_F(PhysicsTest, ABoxIsHitOnItsNearFace) {
  Node* node = scene.CreateNode("Box");
  node->localPosition = {10, 0, 5};
  node->localScale = {2, 2, 1};
  BoxCollider3D* box = node->AddComponent<BoxCollider3D>();
  // The node's scale multiplies the size to 8 x 8 x 2. Centred on z 5, the near face is at z 4,
  // which is 14 from the ray's start at -10.
  box->size = {4, 4, 2};
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({10, 1, -10}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.collider, box);
  EXPECT_NEAR(hit.distance, 14, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-6f);
  EXPECT_FALSE(Physics::Raycast(Ray({10, 4.5f, -10}, {0, 0, 1}), hit));  // above its 8-unit height
}

// Counts what it hears; may disable or destroy the collider that enters.
class TriggerCounter : public Behaviour {
  GRILLORY_BEHAVIOUR(TriggerCounter)

 public:
  int enters = 0;
  // Meant for comparing addresses. After destroyEntering it names a destroyed collider and must
  // not be followed.
  Behaviour* last = nullptr;
  bool disableEntering = false;
  bool destroyEntering = false;
  void OnTriggerEnter(Behaviour& other) override {
    // Counting and recording come first, because other must not be touched once DestroyImmediate
    // has run.
    ++enters;
    last = &other;
    if (disableEntering) other.SetEnabled(false);
    if (destroyEntering) scene().DestroyImmediate(&other);
  }
};
GRILLORY_REGISTER(TriggerCounter, Behaviour) {}

namespace {
struct Body {
  Node* node;
  BoxCollider3D* collider;
  TriggerCounter* counter;
};

// The box keeps its default size, and the tests rely on that: bodies 0.5 or 0.9 apart overlap, and
// bodies 3 apart do not. The counter sits on the collider's own node so that it hears that
// collider's overlaps.
Body AddBody(Scene& scene, const char* name, float x, bool trigger) {
  Node* node = scene.CreateNode(name);
  node->localPosition = {x, 0, 0};
  BoxCollider3D* collider = node->AddComponent<BoxCollider3D>();
  collider->isTrigger = trigger;
  return {node, collider, node->AddComponent<TriggerCounter>()};
}
}  // namespace

TEST_F(PhysicsTest, TriggerEnterReachesBothNodesOncePerOverlapStart) {
  Body dough = AddBody(scene, "dough", 0, true);
  Body tool = AddBody(scene, "tool", 0.5f, false);
  Physics::Step(scene);
  EXPECT_EQ(dough.counter->enters, 1);
  EXPECT_EQ(dough.counter->last, tool.collider);
  // One trigger in the pair is enough for both sides to be told, including the node whose own
  // collider is not a trigger.
  EXPECT_EQ(tool.counter->enters, 1);
  EXPECT_EQ(tool.counter->last, dough.collider);

  Physics::Step(scene);  // still overlapping
  EXPECT_EQ(dough.counter->enters, 1);

  tool.node->localPosition.x = 3;
  // This step is what ends the overlap. Writing a position notifies nobody, so without it the move
  // away and back would go unseen and the second enter would not come.
  Physics::Step(scene);
  tool.node->localPosition.x = 0.9f;
  Physics::Step(scene);
  EXPECT_EQ(dough.counter->enters, 2);
  EXPECT_EQ(tool.counter->enters, 2);
}

TEST_F(PhysicsTest, OverlapsWithoutATriggerAreNotReported) {
  Body a = AddBody(scene, "a", 0, false);
  Body b = AddBody(scene, "b", 0.5f, false);
  Physics::Step(scene);
  EXPECT_EQ(a.counter->enters + b.counter->enters, 0);
}

TEST_F(PhysicsTest, ADisabledColliderEntersAgainWhenEnabled) {
  Body dough = AddBody(scene, "dough", 0, true);
  Body tool = AddBody(scene, "tool", 0.5f, false);
  dough.counter->disableEntering = true;  // as a reaction that retires the tool
  Physics::Step(scene);
  EXPECT_FALSE(tool.collider->enabled());
  // The tool was disabled while the first step was delivering, so this step finds no overlap to
  // announce.
  Physics::Step(scene);
  EXPECT_EQ(dough.counter->enters, 1);

  dough.counter->disableEntering = false;
  tool.collider->SetEnabled(true);
  Physics::Step(scene);
  EXPECT_EQ(dough.counter->enters, 2);

  // Off and on again between two steps is a new overlap too, whichever side it was.
  for (BoxCollider3D* toggled : {dough.collider, tool.collider}) {
    const int before = dough.counter->enters;
    // No step runs while the collider is off, so the physics cannot learn of this by comparing
    // positions or enabled flags between steps; the toggle itself must leave a trace.
    toggled->SetEnabled(false);
    toggled->SetEnabled(true);
    Physics::Step(scene);
    EXPECT_EQ(dough.counter->enters, before + 1) << toggled->node().name;
  }
}

TEST_F(PhysicsTest, AColliderDestroyedByAListenerIsReportedNoFurther) {
  Body dough = AddBody(scene, "dough", 0, true);
  Body tool = AddBody(scene, "tool", 0.5f, false);
  dough.counter->destroyEntering = true;
  // A second listener on the same node, after the one that destroys the tool's collider. The rest
  // of the delivery must stop there, for this listener and for the tool's side alike. Only the
  // collider is destroyed, so the tool's counter can still be read.
  TriggerCounter* second = dough.node->AddComponent<TriggerCounter>();
  Physics::Step(scene);
  EXPECT_EQ(dough.counter->enters, 1);
  EXPECT_EQ(second->enters, 0);
  EXPECT_EQ(tool.counter->enters, 0);
}
