// The scene tree: copies of templates with their references, destruction at the end of
// the frame or at once, survival across scene loads, global finds, node messages and moving
// a node to another parent.
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include "CurrentScene.h"
#include "platform/Log.h"
#include "platform/scene/Probe.h"

namespace {

// Builds small node trees by hand in a fresh scene and checks what each scene operation leaves
// behind. Two things are observed: the tree itself, through finds, parents and Ref handles, and
// the hooks that ran, through the journal the probes write to. The journal is shared by the whole
// process and survives the nodes it speaks of, so hooks of destroyed nodes can still be counted.
// Entries carry node names rather than pointers, so nodes with the same name are counted together.
class SceneTest : public ::testing::Test {
 protected:
  // The journal is a static, so entries of an earlier test would otherwise be counted here
  // whenever two tests use the same node name.
  SceneTest() { Probe::Journal().clear(); }

  LogCapture log;
  Scene scene;
  // Declared after the scene it refers to, so it is built after that scene and destroyed before
  // it.
  CurrentScene installedScene{scene};
};

}  // namespace

// The references cover four cases: from the root down to a child, from a child up to the root, and
// from each of them to a node outside. The first two must point into the copy, the others must
// stay as they are.
TEST_F(SceneTest, InstantiateRemapsReferencesInsideTheCopyAndKeepsOutsideOnes) {
  Probe* outside = scene.CreateNode("Table")->AddComponent<Probe>();
  Node* card = scene.CreateTemplate("Card");
  Node* icon = scene.CreateNode("Icon", card);
  Probe* cardProbe = card->AddComponent<Probe>();
  Probe* iconProbe = icon->AddComponent<Probe>();
  cardProbe->value = 5;
  cardProbe->target = icon;
  cardProbe->partner = outside;
  iconProbe->partner = cardProbe;
  iconProbe->target = &outside->node();

  // The outside node is also the new parent, which does not make it part of the copied subtree:
  // references to it are still kept.
  Node* copy = scene.Instantiate(*card, &outside->node());

  Probe* copyProbe = copy->GetComponent<Probe>();
  Node* copyIcon = copy->FindChild("Icon");
  ASSERT_NE(copyIcon, nullptr);
  ASSERT_NE(copyIcon, icon);
  EXPECT_EQ(copy->parent(), &outside->node());
  EXPECT_EQ(copyProbe->value, 5);
  EXPECT_EQ(copyProbe->target.Get(), copyIcon);
  EXPECT_EQ(copyProbe->partner.Get(), outside);
  EXPECT_EQ(copyIcon->GetComponent<Probe>()->partner.Get(), copyProbe);
  EXPECT_EQ(copyIcon->GetComponent<Probe>()->target.Get(), &outside->node());
  EXPECT_EQ(cardProbe->target.Get(), icon) << "the template keeps its own references";
  // The copy has the same name as its template, so both would write "Card:Awake". A count of 1
  // therefore shows that just one of them woke; 2 would mean the template had run its hooks too.
  EXPECT_EQ(Probe::Count("Card:Awake"), 1) << "the copy wakes, the template never does";
  EXPECT_EQ(Probe::Count("Icon:Awake"), 1);
}

// Destroy only schedules the end of the node: until the frame has run, handles and finds still see
// it and no OnDestroy is noted.
TEST_F(SceneTest, DestroyWaitsForTheEndOfTheFrame) {
  Node* node = scene.CreateNode("Doomed");
  scene.CreateNode("Kid", node)->AddComponent<Probe>();
  node->AddComponent<Probe>();
  Ref<Node> ref(node);
  // The handle is taken through the parent because the line that created the child returned its
  // probe, not the node.
  Ref<Node> kid(node->GetChild(0));

  scene.Destroy(node);
  EXPECT_TRUE(ref);
  EXPECT_EQ(scene.Find("Doomed"), node);
  EXPECT_EQ(Probe::Count("Doomed:OnDestroy"), 0);

  scene.Frame(0.016f);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(kid) << "children go with their node";
  EXPECT_EQ(Probe::EntriesOf("Doomed"),
            (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnDestroy"}))
      << "its last frame runs in full";
  // The child is never passed to Destroy itself; its hook runs because its parent goes.
  EXPECT_EQ(Probe::Count("Kid:OnDestroy"), 1);
  EXPECT_EQ(scene.Find("Doomed"), nullptr);
}

// Unlike Destroy, the handle is empty and OnDestroy is noted before any frame has run.
TEST_F(SceneTest, DestroyImmediateRunsTheHooksAtOnce) {
  Node* node = scene.CreateNode("Doomed");
  node->AddComponent<Probe>();
  Ref<Node> ref(node);

  scene.DestroyImmediate(node);
  EXPECT_FALSE(ref);
  EXPECT_EQ(Probe::Count("Doomed:OnDestroy"), 1);
  EXPECT_EQ(scene.Find("Doomed"), nullptr);
  scene.Destroy(node);  // a second destruction of a dead node is harmless
  // A frame is run so that a destruction still waiting for its end would show up as a second
  // OnDestroy.
  scene.Frame(0.016f);
  EXPECT_EQ(Probe::Count("Doomed:OnDestroy"), 1);
}

// The mark is set on a child, yet the child can survive only if its root does, so the path lookup
// from the root checks both at once.
TEST_F(SceneTest, OnlyNodesMarkedToSurviveOutliveASceneLoad) {
  Node* kept = scene.CreateNode("Services");
  Node* keptChild = scene.CreateNode("Sound", kept);
  keptChild->AddComponent<Probe>();
  scene.CreateNode("Menu")->AddComponent<Probe>();
  scene.DontDestroyOnLoad(keptChild);  // marks the whole tree from its root

  scene.UnloadAllButPersistent();

  EXPECT_EQ(scene.Find("Services/Sound"), keptChild);
  EXPECT_EQ(Probe::Count("Sound:OnDestroy"), 0);
  EXPECT_EQ(scene.Find("Menu"), nullptr);
  EXPECT_EQ(Probe::Count("Menu:OnDestroy"), 1);
  // Stops the test if "Menu" or anything else stayed among the roots; the one left is "Services".
  ASSERT_EQ(scene.Roots().size(), 1u);
}

// Covers three ways of being out of sight: a node switched off itself, an active node below it,
// and a template. All of them carry the same tag and component as the visible node, so a find that
// misses the activity check returns too many.
TEST_F(SceneTest, FindsSeeActiveNodesOnly) {
  Node* root = scene.CreateNode("Root");
  Node* shown = scene.CreateNode("Shown", root);
  Node* hidden = scene.CreateNode("Hidden", root);
  Node* deep = scene.CreateNode("Deep", hidden);
  Node* template_ = scene.CreateTemplate("Template");
  for (Node* node : {shown, hidden, deep, template_}) {
    node->tag = "Item";
    node->AddComponent<Probe>();
  }
  // Only "Hidden" is switched off; "Deep" keeps its own setting and drops out through its parent.
  hidden->SetActive(false);

  EXPECT_EQ(scene.Find("Shown"), shown);
  EXPECT_EQ(scene.Find("Root/Shown"), shown);
  for (const char* missing : {"Hidden", "Deep", "Root/Hidden/Deep", "Template", "Nowhere", "Root/Nowhere"})
    EXPECT_EQ(scene.Find(missing), nullptr) << missing;
  EXPECT_EQ(scene.FindPath("Root/Hidden/Deep"), deep) << "paths reach inactive nodes";
  EXPECT_EQ(scene.FindWithTag("Item"), shown);
  EXPECT_EQ(scene.FindAllWithTag("Item"), std::vector<Node*>{shown});
  EXPECT_EQ(scene.FindObjectOfType<Probe>(), shown->GetComponent<Probe>());
  EXPECT_EQ(scene.FindObjectsOfType<Probe>().size(), 1u);

  // Switching the parent on brings back "Deep" as well, without touching it. The list is compared
  // in order, parent before child, and the template is still left out, hence 3 and not 4.
  hidden->SetActive(true);
  EXPECT_EQ(scene.FindAllWithTag("Item"), (std::vector<Node*>{shown, hidden, deep}));
  EXPECT_EQ(scene.FindObjectsOfType<Probe>().size(), 3u);
}

// The behaviour without methods sits between the two probes, so a message that stopped at the
// first component unable to take it would be counted once instead of twice.
TEST_F(SceneTest, NodeMessagesReachEveryReceiverAndSkipTheRest) {
  Node* node = scene.CreateNode("Button");
  node->AddComponent<Probe>();
  node->AddComponent<Behaviour>();  // has no methods at all
  node->AddComponent<Probe>();
  Node* argument = scene.CreateNode("Clicked");
  // Drops what the setup may have logged, so that the final check speaks of the three messages
  // alone.
  log.Clear();

  node->SendMessage("Tick");
  node->SendMessage("Take", argument);
  node->SendMessage("NoSuchMethod");

  EXPECT_EQ(Probe::Count("Button:Tick"), 2);
  EXPECT_EQ(Probe::Count("Button:Take Clicked"), 2);
  EXPECT_TRUE(log.Lines().empty()) << "a missing receiver is no error";
}

TEST_F(SceneTest, SetParentMovesANodeWithItsLocalPlaceUnderTheNewParentsActivity) {
  Node* shelf = scene.CreateNode("Shelf");
  Node* bin = scene.CreateNode("Bin");
  bin->localPosition = {100, 0, 0};
  bin->SetActive(false);
  Node* cup = scene.CreateNode("Cup", shelf);
  cup->localPosition = {10, 5, 0};
  cup->AddComponent<Probe>();
  // Removes the Awake and OnEnable of the setup, so the lists below hold just what the moves
  // cause.
  Probe::Journal().clear();

  cup->SetParent(bin);
  EXPECT_EQ(cup->parent(), bin);
  EXPECT_EQ(shelf->childCount(), 0);
  EXPECT_EQ(bin->GetChild(0), cup);
  EXPECT_EQ(cup->localPosition, (Vector3{10, 5, 0})) << "the local place is kept, the world place follows the parent";
  // The parent's 100 plus the local 10.
  EXPECT_EQ(cup->position().x, 110);
  EXPECT_EQ(Probe::EntriesOf("Cup"), std::vector<std::string>{"OnDisable"}) << "under an inactive parent";

  // Without a parent the node hangs on its own activity alone, which was never switched off, so
  // OnEnable follows.
  cup->SetParent(nullptr);
  EXPECT_EQ(cup->parent(), nullptr);
  EXPECT_EQ(scene.Find("Cup"), cup) << "a root of the scene, active again";
  EXPECT_EQ(Probe::EntriesOf("Cup"), (std::vector<std::string>{"OnDisable", "OnEnable"}));

  cup->SetParent(shelf);
  // This would close a loop, as the cup already lies under the shelf. The call changes nothing:
  // the shelf stays a root and the cup stays its child.
  shelf->SetParent(cup);
  EXPECT_EQ(shelf->parent(), nullptr) << "a node never moves under its own subtree";
  EXPECT_EQ(cup->parent(), shelf);
}
