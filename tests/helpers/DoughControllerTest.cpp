// DoughController grows a matching entering node by 0.1 over a second until its x scale is
// 1.5; the next entry switches its collider off and reports "ToolApplyDone". Other nodes
// and a controller without its settings change nothing.
#include "helpers/DoughController.h"

#include <gtest/gtest.h>

#include "CurrentScene.h"
#include "platform/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/ui/BoxCollider.h"

namespace {
// Stands in for the node that is told when the tool has done its work. The count shows both that
// the report came and that it came once.
class ToolReceiver : public Behaviour {
  GRILLORY_BEHAVIOUR(ToolReceiver)
 public:
  int done = 0;
  void ToolApplyDone() { ++done; }
};
}  // namespace

// Binds the text "ToolApplyDone" to the member, so that a report sent by name can reach it;
// without this line done would stay 0.
GRILLORY_REGISTER(ToolReceiver, Behaviour) { type.Method("ToolApplyDone", &ToolReceiver::ToolApplyDone); }

namespace {

class DoughTest : public ::testing::Test {
 protected:
  DoughTest() {
    dough = scene.CreateNode("Dough")->AddComponent<DoughController>();
    // This node is not the one that enters: Entering makes a second node called "Roller", so the
    // match goes by name, not by identity.
    dough->colName = scene.CreateNode("Roller");
    receiver = scene.CreateNode("Bowl")->AddComponent<ToolReceiver>();
    dough->objToNotify = &receiver->node();
  }
  BoxCollider* Entering(const std::string& name, Vector3 scale) {
    Node* node = scene.CreateNode(name);
    node->localScale = scale;
    return node->AddComponent<BoxCollider>();
  }

  LogCapture log;
  Scene scene;
  // Declared after scene, so it is built once the scene exists and is gone before the scene is
  // destroyed.
  CurrentScene installedScene{scene};
  DoughController* dough;
  ToolReceiver* receiver;
};

TEST_F(DoughTest, AMatchingNodeGrowsUntilFullThenItsColliderStopsAndCompletionIsSent) {
  BoxCollider* roller = Entering("Roller", {1.3f, 1.3f, 1});
  dough->OnTriggerEnter(*roller);
  // Ten frames of 0.1 s cover the whole second of growth: x and y go from 1.3 to 1.4, while z goes
  // from 1 to 0.
  for (int i = 0; i < 10; ++i) scene.Frame(0.1f);
  EXPECT_NEAR(roller->node().localScale.x, 1.4f, 1e-4);
  EXPECT_NEAR(roller->node().localScale.y, 1.4f, 1e-4);
  EXPECT_NEAR(roller->node().localScale.z, 0, 1e-4);

  // Set by hand to the full size, so this entry takes the finishing branch instead of growing the
  // node again.
  roller->node().localScale = {1.5f, 1.5f, 0};
  dough->OnTriggerEnter(*roller);
  EXPECT_FALSE(roller->enabled());
  EXPECT_EQ(receiver->done, 1);
}

TEST_F(DoughTest, OtherNodesAndMissingSettingsChangeNothing) {
  // Already at full size, so only its name keeps its collider on.
  BoxCollider* spoon = Entering("Spoon", {1.5f, 1.5f, 1});
  dough->OnTriggerEnter(*spoon);
  EXPECT_TRUE(spoon->enabled());
  // The next roller matches and is full, so the missing setting alone must stop the finish.
  dough->objToNotify = nullptr;
  BoxCollider* roller = Entering("Roller", {1.5f, 1.5f, 1});
  dough->OnTriggerEnter(*roller);
  EXPECT_TRUE(roller->enabled());
  EXPECT_EQ(receiver->done, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "colName and objToNotify must both be set"));
}

}  // namespace
