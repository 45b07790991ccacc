// The order of the behaviour hooks: Awake and OnEnable at creation or first activation,
// Start once before the first Update only while enabled and active, Update, LateUpdate,
// OnDisable, and OnDestroy only after Awake.
#include <gtest/gtest.h>

#include "CurrentScene.h"
#include "platform/Log.h"
#include "platform/scene/Probe.h"
#include "platform/scene/Scene.h"

namespace {

using Hooks = std::vector<std::string>;

// The probe journal is shared by the whole test program, while the scene and the read position are
// made anew for each test.
class BehaviourHooksTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the journal starts empty and agrees with `seen` at
  // 0.
  BehaviourHooksTest() { Probe::Journal().clear(); }

  // The hooks `node` received since the last call.
  Hooks Since(const std::string& node) {
    Hooks all = Probe::EntriesOf(node);
    // One position serves whichever node is asked for, so a test must keep to one node and not
    // clear the journal between calls. After Awake and OnEnable `seen` is 2; a first frame brings
    // the entries to 5, and the last three are returned.
    Hooks fresh(all.begin() + static_cast<long>(seen), all.end());
    seen = all.size();
    return fresh;
  }

  LogCapture log;
  Scene scene;
  // Declared after `scene`, so it is destroyed first, while the scene it refers to still exists.
  CurrentScene installedScene{scene};
  std::size_t seen = 0;
};

}  // namespace

TEST_F(BehaviourHooksTest, ActiveNodeRunsTheWholeLifeInOrder) {
  Node* node = scene.CreateNode("A");
  node->AddComponent<Probe>();
  EXPECT_EQ(Since("A"), (Hooks{"Awake", "OnEnable"}));

  scene.Frame(0.016f);
  EXPECT_EQ(Since("A"), (Hooks{"Start", "Update", "LateUpdate"}));
  scene.Frame(0.016f);
  EXPECT_EQ(Since("A"), (Hooks{"Update", "LateUpdate"}));

  node->SetActive(false);
  scene.Frame(0.016f);
  EXPECT_EQ(Since("A"), (Hooks{"OnDisable"}));
  node->SetActive(true);
  scene.Frame(0.016f);
  EXPECT_EQ(Since("A"), (Hooks{"OnEnable", "Update", "LateUpdate"})) << "Start runs once only";

  scene.DestroyImmediate(node);
  EXPECT_EQ(Since("A"), (Hooks{"OnDisable", "OnDestroy"}));
}

TEST_F(BehaviourHooksTest, InactiveNodeWakesAtItsFirstActivation) {
  Node* parent = scene.CreateNode("Parent");
  parent->SetActive(false);
  scene.CreateNode("Child", parent)->AddComponent<Probe>();
  scene.Frame(0.016f);
  // The child's own flag is on; the inactive parent alone holds back its Awake, even through a
  // frame.
  EXPECT_EQ(Since("Child"), Hooks{});

  parent->SetActive(true);
  // Checked before any frame: both hooks run inside SetActive.
  EXPECT_EQ(Since("Child"), (Hooks{"Awake", "OnEnable"}));
  scene.Frame(0.016f);
  EXPECT_EQ(Since("Child"), (Hooks{"Start", "Update", "LateUpdate"}));
}

TEST_F(BehaviourHooksTest, StartWaitsUntilTheBehaviourIsEnabled) {
  Probe* probe = scene.CreateNode("A")->AddComponent<Probe>();
  // The node is active, so AddComponent has already run Awake and OnEnable; disabling now adds
  // OnDisable but leaves Start pending.
  probe->SetEnabled(false);
  scene.Frame(0.016f);
  scene.Frame(0.016f);
  EXPECT_EQ(Since("A"), (Hooks{"Awake", "OnEnable", "OnDisable"}));

  probe->SetEnabled(true);
  scene.Frame(0.016f);
  scene.Frame(0.016f);
  EXPECT_EQ(Since("A"), (Hooks{"OnEnable", "Start", "Update", "LateUpdate", "Update", "LateUpdate"}));
}

TEST_F(BehaviourHooksTest, StartWaitsUntilTheNodeIsActiveAgain) {
  Node* node = scene.CreateNode("A");
  node->AddComponent<Probe>();
  node->SetActive(false);
  scene.Frame(0.016f);
  EXPECT_EQ(Since("A"), (Hooks{"Awake", "OnEnable", "OnDisable"}));

  node->SetActive(true);
  scene.Frame(0.016f);
  EXPECT_EQ(Since("A"), (Hooks{"OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(BehaviourHooksTest, NeverWokenBehaviourGetsNoOnDestroy) {
  Node* node = scene.CreateNode("A");
  // This must come before AddComponent, which would otherwise wake the probe at once and earn it
  // an OnDestroy.
  node->SetActive(false);
  node->AddComponent<Probe>();
  scene.DestroyImmediate(node);
  scene.Frame(0.016f);
  EXPECT_EQ(Since("A"), Hooks{});
}

TEST_F(BehaviourHooksTest, DisabledBehaviourOnDestructionGetsOnDestroyOnly) {
  Probe* probe = scene.CreateNode("A")->AddComponent<Probe>();
  scene.Frame(0.016f);
  probe->SetEnabled(false);
  // Skips the hooks up to OnDisable, so the next call returns only what destruction adds.
  Since("A");
  scene.DestroyImmediate(probe);
  EXPECT_EQ(Since("A"), (Hooks{"OnDestroy"}));
}

// Root
// +-- A
// |   +-- A1   (inactive at first)
// +-- B
TEST_F(BehaviourHooksTest, ATreeWakesParentFirstAndUpdatesInWakeOrder) {
  Node* root = scene.CreateNode("Root");
  // With the root inactive, adding the probes wakes none of them, and one activation later wakes
  // the tree in a single pass.
  root->SetActive(false);
  Node* a = scene.CreateNode("A", root);
  Node* a1 = scene.CreateNode("A1", a);
  Node* b = scene.CreateNode("B", root);
  for (Node* node : {root, a, a1, b}) node->AddComponent<Probe>();
  a1->SetActive(false);
  Probe::Journal().clear();

  root->SetActive(true);
  // The whole journal is compared here, since the order between nodes matters.
  EXPECT_EQ(Probe::Journal(), (Hooks{"Root:Awake", "Root:OnEnable", "A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable"}));
  Probe::Journal().clear();
  scene.Frame(0.016f);
  // Each phase finishes for all nodes before the next begins.
  EXPECT_EQ(Probe::Journal(), (Hooks{"Root:Start", "A:Start", "B:Start", "Root:Update", "A:Update", "B:Update",
                                     "Root:LateUpdate", "A:LateUpdate", "B:LateUpdate"}));

  // A1 comes before B in the tree but woke after it: it updates last.
  a1->SetActive(true);
  // Drops A1's own Awake and OnEnable, leaving only the frame's hooks.
  Probe::Journal().clear();
  scene.Frame(0.016f);
  EXPECT_EQ(Probe::Journal(), (Hooks{"A1:Start", "Root:Update", "A:Update", "B:Update", "A1:Update", "Root:LateUpdate",
                                     "A:LateUpdate", "B:LateUpdate", "A1:LateUpdate"}));

  Probe::Journal().clear();
  root->SetActive(false);
  // Disabling follows the tree, not the wake order: A1 comes before B again.
  EXPECT_EQ(Probe::Journal(), (Hooks{"Root:OnDisable", "A:OnDisable", "A1:OnDisable", "B:OnDisable"}));
}
