// The screen state machine: a stack of GameStates whose top is the screen in front. Screens
// move forward with PushPanel, back with PopMenu (the back key, back buttons) and several
// steps back with PopMenuToState. It shows and hides the panels filed by state (fresh copies
// of templates, or existing nodes, by `mode`) and announces each change to subscribers.
// One controller per run, on a node tagged "GameNavigationController" that survives loads;
// it owns the stack, the state -> panel table and, in Templates mode, the live copies.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "game/screens/BasePanel.h"
#include "game/screens/GameState.h"
#include "platform/AtomicSharedPtr.h"
#include "platform/Object.h"
#include "platform/scene/Behaviour.h"

using OnGameStateChange = std::function<void(GameState)>;

class GameNavigationController : public Behaviour {
  GRILLORY_BEHAVIOUR(GameNavigationController)
 public:
  enum class Mode {
    Templates = 0,  // `panels` are templates: each showing is a fresh copy, destroyed on hiding
    Objects = 1,    // `panels` are live nodes: showing activates, hiding deactivates
  };

  // The controller of the run: the one stored, else the first found in the scene.
  static GameNavigationController* Instance();
  static void SetInstance(GameNavigationController* controller);

  // Settings: one panel per state, each carrying its own `state`.
  std::vector<Ref<BasePanel>> panels;
  Mode mode = Mode::Templates;
  std::map<GameState, Ref<BasePanel>> panelsTable;
  // The screen history; back() is the current screen.
  std::vector<GameState> navigationStack;
  // Templates mode: the live copy of each shown state's panel.
  std::map<GameState, Ref<BasePanel>> createdPanels;
  bool isBackBtnPressed = false;
  GameState initialState = GameState::MainMenu;

  // Subscribers are called in subscription order on every state change. Subscribe returns
  // the id that Unsubscribe takes; both swap the whole list in one atomic step.
  int Subscribe(OnGameStateChange handler);
  void Unsubscribe(int subscription);

  void ChangeGameStateTo(GameState g);
  void PushPanel(GameState g);
  // Back one step; the state below the top is shown again.
  void PopMenu();
  // Back to the nearest g on the stack; g's panel is always shown as a fresh copy.
  void PopMenuToState(GameState g);
  // NOTE: the stack must not be empty.
  GameState NavigationStackPeek() const;
  // Empties the stack without hiding or showing anything.
  void PurgeNavigationStack();
  // The panel filed under g, or null.
  BasePanel* GetMenuForState(GameState g) const;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  struct Subscriber {
    int id;
    OnGameStateChange handler;
  };
  using SubscriberList = std::vector<Subscriber>;

  void PopulatePanelsHashTable();
  void InitializeNavigationStack();
  void HandleGameStateChanged(GameState g) {}
  void InformStateHandler(GameState g) { ChangeGameStateTo(g); }
  void ShowMenuAtState(GameState g);
  // The pictures of the screens in front (the last full screen and the pop-ups over it) and of
  // the screens they can open are wanted decoded.
  void WantPictures();
  void HideMenuAtState(GameState g);
  void HideAllPanels();
  void ShowPanel(BasePanel* bm);
  void HideMenu(BasePanel* bm);
  // The back key: the pause screen's first (a round against the clock pauses, see PauseScreen.h);
  // else at the bottom of the stack it ends the process, above it one step back.
  void BackKeyPressed();
  // Tells the platform whether the back key has a screen to go back to.
  void StackChanged();
  // Copies the template of `bm` under the node tagged "Camera" and shows the copy.
  BasePanel* ShowNewCopy(BasePanel& bm);

  static inline Ref<GameNavigationController> instance;

  AtomicSharedPtr<const SubscriberList> GameStateChanged{std::make_shared<const SubscriberList>()};
  std::atomic<int> nextSubscription{1};
  // A duplicate brought by a later scene: it leaves at the end of the frame and does nothing.
  bool leaving = false;
};
