// The navigation controller over panels of its own (Templates and Objects mode): the stack
// after each flow, which panels are shown, what subscribers hear, fresh copies versus kept
// ones, duplicates; and the back key on the shipped game scene, at one and at two entries, and
// during a round, where it pauses first.
#include "TestRun.h"
#include "game/screens/GameNavigationController.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "CurrentScene.h"
#include "GameSceneFixture.h"
#include "TempDirectory.h"
#include "game/play/GameplayBurgerCreator.h"
#include "game/play/OrderPanel.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/backend/sqlite/SqlitePreferenceStore.h"
#include "platform/audio/AudioListener.h"
#include "platform/scene/Scene.h"
#include "platform/resources/PicturePrefetch.h"
#include "platform/time/Time.h"
#include "platform/ui/UIPictures.h"

namespace {

using G = GameState;

// A scene with a node tagged "Camera", and a controller over one plain panel per state.
struct Screens {
  // The controller hangs its shown panels below the node with this tag, so the node has to exist
  // before StartWith.
  Screens() { scene.CreateNode("Camera")->tag = "Camera"; }

  // Builds the controller over panels for `states` (ItemUnlocked is a popup) and starts it.
  void StartWith(GameNavigationController::Mode mode,
                 std::vector<G> states = {G::MainMenu, G::ModeSelection, G::CalenderScene, G::CareerMode, G::ScoreBoard,
                                          G::ItemUnlocked}) {
    Node* holder = scene.CreateNode("GameNavigationController");
    holder->tag = "GameNavigationController";
    // The holder stays inactive while mode and panels are filled in, so the controller wakes up
    // with a complete list.
    holder->SetActive(false);
    controller = holder->AddComponent<GameNavigationController>();
    controller->mode = mode;
    for (G state : states) {
      const std::string name = GameStateName(state);
      // Templates are kept apart from the scene's shown nodes and copied below the camera when
      // needed; in Objects mode the panels themselves stand below the camera and are switched on
      // and off.
      Node* panelNode = mode == GameNavigationController::Mode::Templates
                            ? scene.CreateTemplate(name)
                            : scene.CreateNode(name, scene.FindWithTag("Camera"));
      auto* panel = panelNode->AddComponent<BasePanel>();
      panel->state = state;
      // The single popup among the panels: pushing it must leave the panel beneath on show.
      panel->isPopup = state == G::ItemUnlocked;
      controller->panels.push_back(panel);
    }
    holder->SetActive(true);
    // Subscribed before the first frame, in which the controller starts, so heard begins with the
    // MainMenu announcement.
    controller->Subscribe([this](G g) { heard.push_back(g); });
    scene.Frame(0.02f);
  }

  // The states whose panels are shown now, in state order; after the frame's destruction.
  std::vector<G> Shown() {
    // A destroyed copy stays below the camera until the frame ends, so without this frame a panel
    // already popped could be listed.
    scene.Frame(0.02f);
    std::vector<G> shown;
    Node* camera = scene.FindWithTag("Camera");
    for (int i = 0; i < camera->childCount(); ++i)
      if (Node* child = camera->GetChild(i); child->activeSelf())
        shown.push_back(child->GetComponent<BasePanel>()->state);
    // Sorted by state so that the result can be compared with a table whatever the order of the
    // camera's children.
    std::sort(shown.begin(), shown.end());
    return shown;
  }

  // Null when the state has no copy. The count is asked first because operator[] would add an
  // empty entry and spoil the checks on the size of createdPanels.
  BasePanel* Copy(G state) {
    return controller->createdPanels.count(state) ? controller->createdPanels[state].Get() : nullptr;
  }

  TestRun run;
  LogCapture log;
  // The scene has to come before installedScene, which is built from it and, being declared later,
  // is destroyed first.
  Scene scene;
  CurrentScene installedScene{scene};
  GameNavigationController* controller = nullptr;
  std::vector<G> heard;
};

// Inherits Screens so that a test body can use its members directly; the flow table below builds a
// new Screens for each row instead.
class Navigation : public ::testing::Test, protected Screens {};

// One navigation call. The state matters for Push and PopTo; a plain Pop leaves it at its default,
// unread.
struct Move {
  enum Kind { Push, Pop, PopTo } kind;
  G state = G::MainMenu;
};

// A row of the table: the moves to make from MainMenu, then the stack from bottom to top, the
// panels on show and the announcements expected afterwards.
struct Flow {
  const char* name;
  std::vector<Move> moves;
  std::vector<G> stack;
  std::vector<G> shown;
  std::vector<G> heard;  // after the start's MainMenu
};

// A pop announces the state that comes back to the top, not the one that left, and a pop over
// several entries announces just its destination: going from ScoreBoard to CalenderScene says
// nothing of CareerMode in between. A refused move announces nothing, while popping to the state
// already on top announces it once more.
const Flow flows[] = {
    {"push hides the panel below",
     {{Move::Push, G::ModeSelection}},
     {G::MainMenu, G::ModeSelection},
     {G::ModeSelection},
     {G::ModeSelection}},
    {"pop shows the panel below",
     {{Move::Push, G::ModeSelection}, {Move::Pop}},
     {G::MainMenu},
     {G::MainMenu},
     {G::ModeSelection, G::MainMenu}},
    {"a popup is shown over the panel below",
     {{Move::Push, G::ModeSelection}, {Move::Push, G::ItemUnlocked}},
     {G::MainMenu, G::ModeSelection, G::ItemUnlocked},
     {G::ModeSelection, G::ItemUnlocked},
     {G::ModeSelection, G::ItemUnlocked}},
    {"popping a popup leaves the panel below shown",
     {{Move::Push, G::ModeSelection}, {Move::Push, G::ItemUnlocked}, {Move::Pop}},
     {G::MainMenu, G::ModeSelection},
     {G::ModeSelection},
     {G::ModeSelection, G::ItemUnlocked, G::ModeSelection}},
    {"pop to a state below",
     {{Move::Push, G::ModeSelection},
      {Move::Push, G::CalenderScene},
      {Move::Push, G::CareerMode},
      {Move::Push, G::ScoreBoard},
      {Move::PopTo, G::CalenderScene}},
     {G::MainMenu, G::ModeSelection, G::CalenderScene},
     {G::CalenderScene},
     {G::ModeSelection, G::CalenderScene, G::CareerMode, G::ScoreBoard, G::CalenderScene}},
    {"pop to the top leaves the stack",
     {{Move::Push, G::ModeSelection}, {Move::PopTo, G::ModeSelection}},
     {G::MainMenu, G::ModeSelection},
     {G::ModeSelection},
     {G::ModeSelection, G::ModeSelection}},
    {"pushing the top again stacks it twice",
     {{Move::Push, G::ModeSelection}, {Move::Push, G::ModeSelection}},
     {G::MainMenu, G::ModeSelection, G::ModeSelection},
     {G::ModeSelection},
     {G::ModeSelection, G::ModeSelection}},
    {"a state without a panel is not pushed", {{Move::Push, G::TimerMode}}, {G::MainMenu}, {G::MainMenu}, {}},
    {"pop at the bottom changes nothing", {{Move::Pop}}, {G::MainMenu}, {G::MainMenu}, {}},
    {"pop to a state not on the stack changes nothing",
     {{Move::Push, G::ModeSelection}, {Move::PopTo, G::ScoreBoard}},
     {G::MainMenu, G::ModeSelection},
     {G::ModeSelection},
     {G::ModeSelection}},
};

// The same table must hold in both modes, whether the panels shown are copies or the objects
// themselves.
TEST(NavigationFlows, LeaveTheirStackShownPanelsAndAnnouncements) {
  for (auto mode : {GameNavigationController::Mode::Templates, GameNavigationController::Mode::Objects}) {
    for (const Flow& flow : flows) {
      SCOPED_TRACE(std::string(flow.name) +
                   (mode == GameNavigationController::Mode::Objects ? " (Objects)" : " (Templates)"));
      // A new scene and controller for each row, so that no stack, copy or subscriber carries over
      // from the last one.
      Screens fresh;
      fresh.StartWith(mode);
      // Forgets the MainMenu heard at the start, which the table leaves out.
      fresh.heard.clear();
      for (const Move& move : flow.moves) {
        if (move.kind == Move::Push) fresh.controller->PushPanel(move.state);
        if (move.kind == Move::Pop) fresh.controller->PopMenu();
        if (move.kind == Move::PopTo) fresh.controller->PopMenuToState(move.state);
        // A frame after each move lets the panels it destroyed go before the next move is made.
        fresh.scene.Frame(0.02f);
      }
      EXPECT_EQ(fresh.controller->navigationStack, flow.stack);
      EXPECT_EQ(fresh.Shown(), flow.shown);
      EXPECT_EQ(fresh.heard, flow.heard);
    }
  }
}

// The start goes through all the panels, in the order of the list, but only MainMenu ends up on
// the stack, announced and copied.
TEST_F(Navigation, StartFilesEveryPanelHidesThemAndShowsTheInitialState) {
  StartWith(GameNavigationController::Mode::Templates, {G::MainMenu, G::ModeSelection, G::ScoreBoard});
  EXPECT_EQ(controller->navigationStack, std::vector<G>{G::MainMenu});
  EXPECT_EQ(heard, std::vector<G>{G::MainMenu});
  std::vector<std::string> created;
  // Picks the lines that begin with the phrase: rfind with position 0 can match only at the front.
  for (const auto& line : log.Lines())
    if (line.text.rfind("Creating Menu ", 0) == 0) created.push_back(line.text);
  EXPECT_EQ(created, (std::vector<std::string>{"Creating Menu MainMenu", "Creating Menu ModeSelection",
                                               "Creating Menu ScoreBoard"}));
  EXPECT_EQ(Shown(), std::vector<G>{G::MainMenu});
  EXPECT_FALSE(scene.FindTemplate("MainMenu")->activeSelf()) << "templates stay inactive; only copies are shown";
  EXPECT_EQ(Copy(G::MainMenu)->node().parent(), scene.FindWithTag("Camera"));
}

TEST_F(Navigation, TemplatesShowAFreshCopyOnlyWhenThePanelWasHidden) {
  StartWith(GameNavigationController::Mode::Templates);
  controller->PushPanel(G::ModeSelection);
  // Held as a Ref, which turns false once the panel is destroyed; a plain pointer would dangle and
  // could not be tested.
  const Ref<BasePanel> first = Copy(G::ModeSelection);
  controller->PushPanel(G::ItemUnlocked);
  controller->PopMenu();
  EXPECT_EQ(Copy(G::ModeSelection), first.Get()) << "the panel under a popup is kept, not copied again";
  // Popping to the state already on top still swaps its copy for a new one. The frame after it
  // completes the destruction, so first is empty while a new copy is active.
  controller->PopMenuToState(G::ModeSelection);
  scene.Frame(0.02f);
  EXPECT_FALSE(first) << "popping to the top destroys its copy";
  ASSERT_NE(Copy(G::ModeSelection), nullptr);
  EXPECT_TRUE(Copy(G::ModeSelection)->node().activeInHierarchy());
  // MainMenu's copy went when ModeSelection covered it and the popup's went when it was popped, so
  // one entry is left.
  EXPECT_EQ(controller->createdPanels.size(), 1u);
}

// Subscribe returns an id, which is what Unsubscribe takes. After a has left, the pop reaches b
// alone.
TEST_F(Navigation, SubscribersAreCalledInOrderUntilTheyUnsubscribe) {
  StartWith(GameNavigationController::Mode::Templates);
  std::vector<std::string> calls;
  const int a = controller->Subscribe([&](G g) { calls.push_back("a " + GameStateName(g)); });
  controller->Subscribe([&](G g) { calls.push_back("b " + GameStateName(g)); });
  controller->PushPanel(G::ModeSelection);
  controller->Unsubscribe(a);
  controller->PopMenu();
  EXPECT_EQ(calls, (std::vector<std::string>{"a ModeSelection", "b ModeSelection", "b MainMenu"}));
}

TEST_F(Navigation, TwoPanelsOfOneStateKeepTheFirstAndSayWhy) {
  StartWith(GameNavigationController::Mode::Templates, {G::MainMenu, G::ModeSelection});
  BasePanel* first = controller->GetMenuForState(G::ModeSelection);
  Node* second = scene.CreateTemplate("AnotherModeSelection");
  second->AddComponent<BasePanel>()->state = G::ModeSelection;
  controller->panels.push_back(second->GetComponent<BasePanel>());
  // Start is called again by hand to file the panels once more, now with a second ModeSelection at
  // the end of the list. The earlier one in the list must win, and the error must name the state.
  controller->Start();
  EXPECT_EQ(controller->GetMenuForState(G::ModeSelection), first);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "two panels for state ModeSelection"));
}

// A second controller holding the same panels joins while the first is two screens deep. It must
// go without touching the first one's stack or showing a panel of its own.
TEST_F(Navigation, ALaterControllerLeavesAndTheFirstKeepsItsScreens) {
  StartWith(GameNavigationController::Mode::Templates);
  controller->PushPanel(G::ModeSelection);
  Node* later = scene.CreateNode("LaterController");
  // Carries the same tag as the first controller's node, so that the search by tag below finds one
  // node only if this one has really gone.
  later->tag = "GameNavigationController";
  later->AddComponent<GameNavigationController>()->panels = controller->panels;
  // Two frames, to let the later controller start and its node be destroyed.
  scene.Frame(0.02f);
  scene.Frame(0.02f);
  EXPECT_EQ(scene.FindAllWithTag("GameNavigationController").size(), 1u);
  EXPECT_EQ(GameNavigationController::Instance(), controller);
  EXPECT_EQ(controller->navigationStack, (std::vector<G>{G::MainMenu, G::ModeSelection}));
  EXPECT_EQ(Shown(), std::vector<G>{G::ModeSelection}) << "the leaving controller showed nothing";
}

// The back key on the shipped scene.
class BackKey : public GameSceneFixture {};

TEST_F(BackKey, AtTheBottomEndsTheRunAndAboveItGoesBackStoppingTheLoop) {
  StartGame();
  Frames(2);
  std::vector<G> heard;
  // Subscribed after the start, so the list holds only what the moves below announce.
  navigation().Subscribe([&](G g) { heard.push_back(g); });

  navigation().PushPanel(G::ModeSelection);
  // Starts the loop so that the back key has something to stop; the assertion after it shows that
  // the later silence is not just a sound that never played.
  SoundManager::Instance()->PlayRunningOutofTimeSound();
  ASSERT_TRUE(SoundManager::Instance()->inGameLoopAudioSource->isPlaying());
  Key("Escape");
  EXPECT_FALSE(application.quitRequested());
  EXPECT_EQ(navigation().navigationStack, std::vector<G>{G::MainMenu});
  EXPECT_EQ(heard, (std::vector<G>{G::ModeSelection, G::MainMenu}));
  EXPECT_FALSE(SoundManager::Instance()->inGameLoopAudioSource->isPlaying());
  EXPECT_NE(Screen("MainMenu"), nullptr);

  // Stored just before the quitting key, then read back through a second store on the same file.
  // The fallback of 0 differs from the saved 3, so a lost value would show.
  PlayerPrefs::SetInt("TotalDaysCount", 3);
  Key("Escape");
  EXPECT_TRUE(application.quitRequested());
  EXPECT_EQ(navigation().navigationStack, std::vector<G>{G::MainMenu}) << "nothing is popped on the way out";
  // Shut down first, so that the file is read as the ended run leaves it.
  application.Shutdown();
  SqlitePreferenceStore reopened(data.Path() / "prefs.db");
  EXPECT_EQ(reopened.GetInt("TotalDaysCount", 0), 3) << "every saved value stays in place";
}

// The pause screen of the shipped scene.
Node* PauseShown(GameRun& run) {
  // Null both when the screen is not in the scene and when it is there but switched off.
  Node* screen = run.scene().FindPath("PauseScreen/Screen");
  return screen && screen->activeSelf() ? screen : nullptr;
}

// The rounds run one after another in a single game, each pushed from MainMenu over ModeSelection
// and popped back to it before the next.
TEST_F(BackKey, DuringATimerRoundOrACareerDayItPausesAndAgainLeavesTheRound) {
  struct Case {
    G round;
    bool pauses;
  };
  const Case cases[] = {{G::TimerMode, true}, {G::CareerMode, true}, {G::MakerMode, false}};
  StartGame();
  Frames(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(GameStateName(c.round));
    navigation().PushPanel(G::ModeSelection);
    navigation().PushPanel(c.round);
    Seconds(1);
    Key("Escape");
    // In the Maker the key pops the round straight away, so ModeSelection is on top already and
    // one more pop reaches MainMenu.
    if (!c.pauses) {
      EXPECT_EQ(PauseShown(*this), nullptr);
      EXPECT_EQ(navigation().NavigationStackPeek(), G::ModeSelection) << "back goes back a screen at once";
      navigation().PopMenu();
      continue;
    }
    ASSERT_NE(PauseShown(*this), nullptr) << "one back costs the round nothing";
    EXPECT_EQ(navigation().NavigationStackPeek(), c.round);
    // Pausing stops both the game's time and its sound; both must be running again once the round
    // is left, or the next round would start frozen.
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(AudioListener::pause());
    // Pressed while the time scale is 0, so the key has to work although game time stands still.
    Key("Escape");
    EXPECT_EQ(PauseShown(*this), nullptr);
    EXPECT_EQ(navigation().NavigationStackPeek(), G::ModeSelection) << "back on the pause screen leaves the round";
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(AudioListener::pause());
    navigation().PopMenu();
  }
  // Confirms that each case took off the stack what it had put on.
  EXPECT_EQ(navigation().navigationStack, std::vector<G>{G::MainMenu});
}

// Uses the Maker on purpose: the back key does not pause there, but losing the focus does, and the
// pause has to outlast the return of the focus.
TEST_F(BackKey, ThePauseScreenOfAPlayerBackFromAwayGoesHomeOrResumes) {
  StartGame();
  Frames(2);
  navigation().PushPanel(G::ModeSelection);
  navigation().PushPanel(G::MakerMode);
  Frames(2);
  backend.Inject({InputEventKind::FocusLost});
  Frames(1);
  ASSERT_NE(PauseShown(*this), nullptr) << "it stands over the round as the player leaves";
  backend.Inject({InputEventKind::FocusGained});
  Frames(1);
  ASSERT_NE(PauseShown(*this), nullptr) << "and waits for the player";
  // Resume takes the pause screen away and sets time going again; the round stays for the second
  // half of the test.
  TapNode("PauseScreen/Screen/Resume");
  EXPECT_EQ(PauseShown(*this), nullptr);
  EXPECT_EQ(Time::timeScale(), 1);

  // Both events arrive within one frame here, and even so short an absence has to leave the pause
  // screen up.
  backend.Inject({InputEventKind::FocusLost});
  backend.Inject({InputEventKind::FocusGained});
  Frames(1);
  // Home goes past ModeSelection right down to MainMenu, unlike the second back key, which stops
  // one screen below the round.
  TapNode("PauseScreen/Screen/Home");
  Frames(1);
  EXPECT_EQ(PauseShown(*this), nullptr);
  EXPECT_EQ(navigation().navigationStack, std::vector<G>{G::MainMenu});
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(AudioListener::pause());

  // The same two events with MainMenu on top, where there is nothing to pause.
  backend.Inject({InputEventKind::FocusLost});
  backend.Inject({InputEventKind::FocusGained});
  Frames(1);
  EXPECT_EQ(PauseShown(*this), nullptr) << "no round, no pause";
}

}  // namespace

// The first screen's pictures are decoded before the first frame, and the pictures of the
// screens a screen can open in the frames that follow it, without any of them being shown.
TEST_F(GameSceneFixture, TheNextScreensPicturesAreDecodedBeforeTheyAreShown) {
  StartGame();
  // Tells whether the pictures below the panel filed for a state are all decoded. A panel without
  // pictures counts as not decoded, since all_of is true for an empty list and would prove
  // nothing.
  const auto decoded = [&](G state) {
    for (const Ref<BasePanel>& panel : navigation().panels) {
      if (!panel || panel->state != state) continue;
      const std::vector<std::shared_ptr<Texture2D>> pictures = PicturesBelow(panel->node());
      return !pictures.empty() &&
             std::all_of(pictures.begin(), pictures.end(), [](const auto& picture) { return picture->IsDecoded(); });
    }
    return false;
  };
  // Frames while the wanted pictures are decoded, each frame a few rows at most.
  const auto framesUntilDecoded = [&] {
    int frames = 0;
    // The limit of 1000 frames ends the wait if the decoding never finishes; the checks on the
    // pictures afterwards then fail instead of the test hanging.
    for (; !PicturePrefetch::Done() && frames < 1000; ++frames) Frames(1);
    return frames;
  };
  EXPECT_TRUE(decoded(G::MainMenu)) << "before the first frame";
  EXPECT_FALSE(decoded(G::ModeSelection));
  // One frame first, so that the pictures of the next screens have been asked for; the count above
  // 0 then shows that their decoding is spread over later frames.
  Frames(1);
  EXPECT_GT(framesUntilDecoded(), 0);
  EXPECT_TRUE(decoded(G::ModeSelection));
  // The pictures are ready although no ModeSelection panel has been put on show.
  EXPECT_EQ(Screen("ModeSelection"), nullptr);
  Tap("MainMenu/PlayBtn");
  EXPECT_GT(framesUntilDecoded(), 0);
  // The three screens that can be opened from mode selection; its own coming to the front is what
  // asks for their pictures.
  for (G next : {G::TimerMode, G::CalenderScene, G::MakerMode}) EXPECT_TRUE(decoded(next)) << GameStateName(next);
  EXPECT_FALSE(decoded(G::ScoreBoard)) << "two screens away: not yet";
}

namespace {

// The pictures a play screen's code puts on the tray and the order card are decoded while the
// screen is in front, before a tap or an order first draws one.
class PickedPictures : public GameSceneFixture {
 protected:
  // The mode behind `button` shown, and every wanted picture decoded.
  void OpenDecoded(const std::string& button) {
    StartGame();
    // Stored before mode selection is opened, so that the screen finds the modes unlocked when it
    // comes up.
    PlayerPrefs::SetInt("TotalDaysCount", 5);  // the Timer and Maker modes open
    Frames(1);
    Tap("MainMenu/PlayBtn");
    Seconds(1);
    Tap("ModeSelection/Modes/" + button);
    // Waits for the pictures asked for by the mode now in front, with a limit so that an endless
    // wait turns into a failed check.
    for (int frames = 0; !PicturePrefetch::Done() && frames < 1000; ++frames) Frames(1);
  }
  // True for an empty list as well, so the tests also check that the list holds something.
  static bool AllDecoded(const std::vector<std::shared_ptr<Texture2D>>& pictures) {
    return std::all_of(pictures.begin(), pictures.end(), [](const auto& picture) { return picture->IsDecoded(); });
  }
  // Compares addresses: the piece drawn must use the very texture that was decoded, as an equal
  // picture loaded again would still have to be decoded.
  static bool Among(const std::vector<std::shared_ptr<Texture2D>>& pictures, const Texture2D* picture) {
    return std::any_of(pictures.begin(), pictures.end(), [&](const auto& p) { return p.get() == picture; });
  }
};

}  // namespace

// Asks the maker for its pictures before any tap, then taps one item and checks that the piece it
// places draws one of them.
TEST_F(PickedPictures, MakerModesPiecesAreDecodedBeforeTheFirstTap) {
  OpenDecoded("MakerBtn");
  const GameplayBurgerCreator* maker = scene().FindObjectOfType<GameplayBurgerCreator>();
  ASSERT_NE(maker, nullptr);
  const std::vector<std::shared_ptr<Texture2D>> placed = maker->PicturesPicked();
  // Also guards the next check, which an empty list would pass.
  EXPECT_EQ(placed.size(), maker->itemsColliders.size()) << "one picture for every item button";
  EXPECT_TRUE(AllDecoded(placed));
  Tap("MakerMode/Buttons/1");
  ASSERT_TRUE(maker->itemClone);
  const TextureWidget* piece = maker->itemClone->GetComponent<TextureWidget>();
  ASSERT_NE(piece, nullptr);
  EXPECT_TRUE(Among(placed, piece->mainTexture.get())) << "the bottom bun's picture was wanted";
}

// Takes the list of pictures before the first order, then compares it with what that order really
// puts on the card.
TEST_F(PickedPictures, ARoundsOrderCardIsDecodedBeforeTheFirstOrder) {
  OpenDecoded("TimerBtn");
  const OrderPanel* round = scene().FindObjectOfType<OrderPanel>();
  ASSERT_NE(round, nullptr);
  const std::vector<std::shared_ptr<Texture2D>> picked = round->PicturesPicked();
  EXPECT_TRUE(AllDecoded(picked));
  Seconds(4);  // the ready count, then the first order on the card
  // Read after the wait, because currentOption picks the card in use and the order has to be on it
  // by then.
  const Node& card = *round->burgerSets[size_t(round->currentOption)];
  int slots = 0;
  // A card may lack one of the two groups, which is then skipped; slots counts on across both.
  for (const char* group : {"burger", "drinks"})
    if (const Node* slotsNode = card.FindChild(group))
      for (int i = 0; i < slotsNode->childCount(); ++i, ++slots) {
        const TextureWidget* slot = slotsNode->GetChild(i)->GetComponent<TextureWidget>();
        ASSERT_NE(slot, nullptr) << slotsNode->GetChild(i)->Path();
        EXPECT_TRUE(Among(picked, slot->mainTexture.get())) << slotsNode->GetChild(i)->Path();
      }
  // Without a slot found, the loop would have checked nothing and the test would pass for an empty
  // card.
  EXPECT_GT(slots, 0);
}
