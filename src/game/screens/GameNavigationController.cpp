// The navigation controller: filing the panels, the stack moves, showing and hiding panels
// in either mode, the subscribers and the back key.
#include "game/screens/GameNavigationController.h"

#include <algorithm>

#include "game/audio/SoundManager.h"
#include "platform/ApplicationServices.h"
#include "game/screens/PauseScreen.h"
#include "game/screens/ScreenFields.h"
#include "platform/Log.h"
#include "platform/input/Input.h"
#include "platform/net/ScreenVisit.h"
#include "platform/resources/PicturePrefetch.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UIPictures.h"

// Keeps a stack of screen states and keeps the shown panels in step with it. Start files the
// panels by state, empties the stack, hides everything and pushes the initial state; the table
// must be filled first, since a push looks its panel up there. Each push or pop hides what leaves,
// changes the stack, announces the new state and only then shows its panel. ShowPanel and HideMenu
// alone deal with the difference between the two modes, so the stack moves are the same in both.
GRILLORY_REGISTER(GameNavigationController, Behaviour) {
  type.Field("panels", &GameNavigationController::panels);
  type.Field("mode", &GameNavigationController::mode);
  type.Field("initialState", &GameNavigationController::initialState);
  type.Method("PopMenu", &GameNavigationController::PopMenu);
}

namespace {
const char* const controllerTag = "GameNavigationController";
const char* const cameraTag = "Camera";
}  // namespace

// The controller found is stored, so the scene is searched only while none is; null when there is
// no current scene or it holds no controller.
GameNavigationController* GameNavigationController::Instance() {
  if (!instance && Scene::HasCurrent()) instance = Scene::Current().FindObjectOfType<GameNavigationController>();
  return instance.Get();
}

void GameNavigationController::SetInstance(GameNavigationController* controller) { instance = controller; }

// Copies the list, adds to the copy and swaps it in. If another thread swapped first, the exchange
// reloads `current` and the copy is rebuilt from it, so neither change is lost; the handler is
// copied, not moved, because the loop may need it again.
int GameNavigationController::Subscribe(OnGameStateChange handler) {
  const int id = nextSubscription++;
  std::shared_ptr<const SubscriberList> current = GameStateChanged.load();
  std::shared_ptr<const SubscriberList> changed;
  do {
    auto list = std::make_shared<SubscriberList>(*current);
    list->push_back({id, handler});
    changed = std::move(list);
  } while (!GameStateChanged.compare_exchange_weak(current, changed));
  return id;
}

// The same copy-and-swap loop as Subscribe; an id that is not in the list removes nothing.
void GameNavigationController::Unsubscribe(int subscription) {
  std::shared_ptr<const SubscriberList> current = GameStateChanged.load();
  std::shared_ptr<const SubscriberList> changed;
  do {
    auto list = std::make_shared<SubscriberList>(*current);
    std::erase_if(*list, [subscription](const Subscriber& s) { return s.id == subscription; });
    changed = std::move(list);
  } while (!GameStateChanged.compare_exchange_weak(current, changed));
}

// Every screen brought to the front is a new visit of it.
void GameNavigationController::ChangeGameStateTo(GameState g) {
  ScreenVisit::Begin();
  // A snapshot: a subscriber may subscribe or unsubscribe while it is called.
  const std::shared_ptr<const SubscriberList> subscribers = GameStateChanged.load();
  // Because the snapshot is fixed, a handler added during this loop first hears of the next
  // change, and one removed during it may still be called for this one.
  for (const Subscriber& subscriber : *subscribers) subscriber.handler(g);
}

void GameNavigationController::Awake() {
  Subscribe([this](GameState g) { HandleGameStateChanged(g); });
  // The count takes in this node itself, so fewer than two means it is the only controller.
  if (scene().FindAllWithTag(controllerTag).size() < 2) {
    scene().DontDestroyOnLoad(&node());
    // The first screen's pictures, decoded before the first frame.
    for (const Ref<BasePanel>& panel : panels)
      if (panel && panel->state == initialState) PicturePrefetch::Want(PicturesBelow(panel->node()));
  } else {
    leaving = true;
    scene().Destroy(&node());
  }
}

void GameNavigationController::Start() {
  if (leaving) return;
  PopulatePanelsHashTable();
  InitializeNavigationStack();
  HideAllPanels();
  PushPanel(initialState);
}

void GameNavigationController::Update() {
  if (!leaving && Input::GetKeyDown("Escape")) BackKeyPressed();
}

void GameNavigationController::BackKeyPressed() {
  // A round against the clock pauses first (see PauseScreen.h).
  if (PauseScreen* pause = PauseScreen::Instance(); pause && pause->TakeBackKey()) return;
  // Only a stack of exactly one ends the run; an empty one, as PurgeNavigationStack leaves it,
  // goes on to PopMenu, which just logs a warning.
  if (navigationStack.size() == 1) {
    // Every stored value is already written when it is set, so nothing is left to save.
    ApplicationServices::Quit();
    return;
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->StopInGameLoop();
  PopMenu();
}

void GameNavigationController::PopulatePanelsHashTable() {
  panelsTable.clear();
  createdPanels.clear();
  for (std::size_t i = 0; i < panels.size(); ++i) {
    BasePanel* panel = panels[i].Get();
    if (!panel) {
      Log::Warning("GameNavigationController: panels entry " + std::to_string(i) + " is empty; skipped");
      continue;
    }
    Log::Info("Creating Menu " + GameStateName(panel->state));
    // emplace keeps the entry already there, so the first panel listed for a state wins.
    if (!panelsTable.emplace(panel->state, panel).second) {
      Log::Error("GameNavigationController: two panels for state " + GameStateName(panel->state) + "; '" +
                 panel->node().Path() + "' is ignored");
      continue;
    }
    panel->node().SetActive(true);
    panel->node().SetActive(false);
  }
}

void GameNavigationController::InitializeNavigationStack() { navigationStack.clear(); }

// In Templates mode this finds nothing to do, as createdPanels was just cleared; in Objects mode
// it deactivates each filed panel's node.
void GameNavigationController::HideAllPanels() {
  for (const auto& [state, panel] : panelsTable) HideMenu(panel.Get());
}

BasePanel* GameNavigationController::GetMenuForState(GameState g) const {
  auto found = panelsTable.find(g);
  return found == panelsTable.end() ? nullptr : found->second.Get();
}

void GameNavigationController::ShowMenuAtState(GameState g) { ShowPanel(GetMenuForState(g)); }

void GameNavigationController::HideMenuAtState(GameState g) { HideMenu(GetMenuForState(g)); }

GameState GameNavigationController::NavigationStackPeek() const { return navigationStack.back(); }

void GameNavigationController::PurgeNavigationStack() {
  navigationStack.clear();
  StackChanged();
}

void GameNavigationController::StackChanged() { ApplicationServices::UseBackKey(navigationStack.size() > 1); }

// A state without a panel cannot be shown, so it is not pushed either: the current screen
// stays in front and the way back stays as it was.
void GameNavigationController::PushPanel(GameState g) {
  BasePanel* panel = GetMenuForState(g);
  if (!panel) {
    Log::Error("GameNavigationController: no panel for state " + GameStateName(g) + "; the screen stays as it is");
    return;
  }
  // The empty test guards back() on the very first push, when there is no screen to hide.
  if (!panel->isPopup && !navigationStack.empty()) HideMenuAtState(navigationStack.back());
  navigationStack.push_back(g);
  StackChanged();
  // Subscribers run with g already on top of the stack but before its panel is shown.
  ChangeGameStateTo(g);
  ShowPanel(panel);
}

void GameNavigationController::PopMenu() {
  if (navigationStack.size() < 2) {
    Log::Warning("GameNavigationController: nothing to go back to");
    return;
  }
  HideMenuAtState(navigationStack.back());
  navigationStack.pop_back();
  StackChanged();
  const GameState a = navigationStack.back();
  ChangeGameStateTo(a);
  // After a pop-up closes, the screen below still has its live copy and ShowPanel reuses it; after
  // a full screen closes, Templates mode makes a new copy.
  ShowMenuAtState(a);
}

void GameNavigationController::PopMenuToState(GameState g) {
  // Tested before anything is hidden: without g on the stack, the loop below would pop it empty
  // and then read back() of nothing.
  if (std::find(navigationStack.begin(), navigationStack.end(), g) == navigationStack.end()) {
    Log::Warning("GameNavigationController: state " + GameStateName(g) + " is not on the way back");
    return;
  }
  HideMenuAtState(navigationStack.back());
  // Hides g's own panel too. From MainMenu, ModeSelection, CareerMode back to MainMenu it hides
  // CareerMode, then ModeSelection, then MainMenu, which is why Templates mode shows g as a fresh
  // copy.
  while (navigationStack.back() != g) {
    navigationStack.pop_back();
    HideMenuAtState(navigationStack.back());
  }
  StackChanged();
  ChangeGameStateTo(g);
  ShowMenuAtState(g);
}

void GameNavigationController::WantPictures() {
  std::vector<std::shared_ptr<Texture2D>> pictures;
  std::vector<BasePanel*> shown;
  // Walks down from the top and stops at the first full screen; inserting at the front leaves
  // `shown` ordered from that screen up to the topmost pop-up.
  for (auto state = navigationStack.rbegin(); state != navigationStack.rend(); ++state) {
    BasePanel* panel = GetMenuForState(*state);
    if (panel) shown.insert(shown.begin(), panel);
    if (panel && !panel->isPopup) break;
  }
  auto add = [&](const BasePanel* panel) {
    if (!panel) return;
    std::vector<std::shared_ptr<Texture2D>> more = PicturesBelow(panel->node());
    pictures.insert(pictures.end(), more.begin(), more.end());
  };
  for (const BasePanel* panel : shown) add(panel);
  // These are the filed panels, so in Templates mode the template answers PicturesPicked and
  // NextScreens, not the live copy; overrides cannot count on what a copy set up for itself.
  for (const BasePanel* panel : shown) {
    std::vector<std::shared_ptr<Texture2D>> picked = panel->PicturesPicked();
    pictures.insert(pictures.end(), picked.begin(), picked.end());
  }
  // Added last, so the screens in front come before those that may follow; a next state without a
  // panel gives null, which `add` skips.
  for (const BasePanel* panel : shown)
    for (GameState next : panel->NextScreens()) add(GetMenuForState(next));
  PicturePrefetch::Want(std::move(pictures));
}

void GameNavigationController::ShowPanel(BasePanel* bm) {
  if (!bm) return;
  WantPictures();
  if (mode == Mode::Objects) {
    bm->MenuWillAppear();
    bm->node().SetActive(true);
    bm->MenuDidAppear();
    return;
  }
  auto live = createdPanels.find(bm->state);
  // An entry can outlast its panel, so the reference is tested as well; an empty one leads to a
  // new copy that replaces it.
  if (live != createdPanels.end() && live->second) {
    BasePanel* copy = live->second.Get();
    copy->MenuWillAppear();
    copy->node().SetActive(true);
    copy->MenuDidAppear();
    return;
  }
  createdPanels[bm->state] = ShowNewCopy(*bm);
}

BasePanel* GameNavigationController::ShowNewCopy(BasePanel& bm) {
  Node* camera = scene().FindWithTag(cameraTag);
  if (!camera) Log::Error("GameNavigationController: no node tagged \"Camera\"; the panel is put at the root");
  // The copy gets a new parent, so the template's world position is read here and set again
  // afterwards to keep the panel where it was laid out.
  const Vector3 worldPosition = bm.node().position();
  Node* copyNode = scene().Instantiate(bm.node(), camera);
  copyNode->SetPosition(worldPosition);
  copyNode->localScale = Vector3::One();
  // Looked up by the template's own type, so the copy's matching derived panel is found.
  auto* copy = static_cast<BasePanel*>(copyNode->GetComponent(bm.Type()));
  copy->MenuWillAppear();
  copyNode->SetActive(true);
  copy->MenuDidAppear();
  return copy;
}

void GameNavigationController::HideMenu(BasePanel* bm) {
  if (!bm) return;
  if (mode == Mode::Objects) {
    bm->MenuWillDisappear();
    bm->node().SetActive(false);
    bm->MenuDidDisappear();
    return;
  }
  auto live = createdPanels.find(bm->state);
  // A state with no live copy is left alone, so PopMenuToState may hide states whose panels were
  // already hidden.
  if (live == createdPanels.end()) return;
  BasePanel* copy = live->second.Get();
  // The pointer is taken before erase makes `live` invalid; with the entry gone, the next showing
  // of this state makes a new copy instead of reusing this one.
  createdPanels.erase(live);
  if (!copy) return;
  copy->MenuWillDisappear();
  copy->node().SetActive(false);
  copy->MenuDidDisappear();
  scene().Destroy(&copy->node());
}
