// The calendar's set-up from the stored career progress and its day button.
#include "game/screens/CalenderScene.h"

#include "adlib/ZDUtilities.h"
#include "game/audio/SoundManager.h"
#include "game/play/OrderPanel.h"
#include "game/screens/GameNavigationController.h"
#include "game/state/GameManager.h"
#include "platform/Log.h"
#include "platform/resources/ResourceFields.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/TextureWidget.h"
#include "platform/ui/TweenScale.h"

// Fills the calendar once, in Start, from the career progress held by the game manager. The labels
// are written before the month page is looked up, so they are right even when no page can be
// shown. The page is then switched on, its cells up to today are activated and today's cell is
// made tappable. A tap leads to a push on the navigation controller.
GRILLORY_REGISTER(CalenderScene, BasePanel) {
  type.Field("currentDay", &CalenderScene::currentDay);
  type.Field("totalDayLb", &CalenderScene::totalDayLb);
  type.Field("targetLb", &CalenderScene::targetLb);
  type.Field("timeLb", &CalenderScene::timeLb);
  type.Field("monthsArray", &CalenderScene::monthsArray);
  type.Field("months", &CalenderScene::months);
  type.Method("DayBtnClicked", &CalenderScene::DayBtnClicked);
}

void CalenderScene::Start() {
  ZDUtilities::Instance()->LogScreen("Calender_Grillory");
  ZDUtilities::Instance()->HideCrossPromo();
  SoundManager::Instance()->PlayBackgroundSound();
  const GameManager& manager = *GameManager::Instance();
  totalDayLb->text = "Day   " + std::to_string(manager.TotalDaysCount());
  targetLb->text = std::to_string(manager.CareerModeTarget()) + "M";
  timeLb->text = OrderPanel::FormatTime(manager.CareerModeTimer());

  const int month = MonthIndex();
  if (month < 0 || !monthsArray[month]) {
    Log::Error("the calendar has no page for month " + std::to_string(manager.CurrentMonth()));
    return;
  }
  Node& page = *monthsArray[month];
  page.SetActive(true);
  // The page bounds the walk, whatever day the store names: past its last cell, the last
  // cell is today, so the day can still be played and the career moves on to the next month.
  Node* days = page.FindChild("days");
  const int cells = days ? days->childCount() : 0;
  int today = manager.CurrentDayIndex();
  if (today > cells) {
    Log::Warning("the calendar page '" + page.name + "' has no cell for day " + std::to_string(today) +
                 "; its last cell is today");
    today = cells;
  }
  for (int i = 0; i < today; ++i)
    if ((i + 1) % daysOffEvery != 0) days->GetChild(i)->SetActive(true);
  if (today > 0) HighlightToday(*days->GetChild(today - 1));
}

int CalenderScene::MonthIndex() const {
  const int pages = static_cast<int>(monthsArray.size());
  if (pages == 0) return -1;
  const int month = GameManager::Instance()->CurrentMonth();
  // Adding the page count before the second remainder keeps the result from going negative. With
  // 12 pages, month 13 gives index 0, and month 0 gives (-1 + 12) % 12 = 11.
  const int index = ((month - 1) % pages + pages) % pages;
  if (index != month - 1)
    Log::Warning("the stored CurrentMonth " + std::to_string(month) + " has no calendar page; page " +
                 std::to_string(index + 1) + " is shown");
  return index;
}

// Today's cell takes the marker picture at its own size, pulses and takes taps; it shows
// even when a hand-edited store puts today on a day off.
void CalenderScene::HighlightToday(Node& cell) {
  cell.SetActive(true);
  if (auto* picture = cell.GetComponent<TextureWidget>()) {
    picture->mainTexture = currentDay;
    picture->MakePixelPerfect();
  }
  if (auto* pulse = cell.GetComponent<TweenScale>()) pulse->PlayForward();
  if (auto* collider = cell.GetComponent<BoxCollider>()) collider->SetEnabled(true);
}

std::vector<GameState> CalenderScene::NextScreens() const {
  std::vector<GameState> next = nextScreens;
  if (!GameManager::Instance()->isNewItemUnlocked) std::erase(next, GameState::ItemUnlocked);
  return next;
}

void CalenderScene::DayBtnClicked() {
  SoundManager::Instance()->PlayButtonClickSound();
  GameManager& manager = *GameManager::Instance();
  GameNavigationController& navigation = *GameNavigationController::Instance();
  // The announcement takes the place of the career day for this tap; the flag is only read here,
  // so it must be cleared elsewhere before a tap can start the day.
  if (manager.isNewItemUnlocked) {
    navigation.PushPanel(GameState::ItemUnlocked);
    return;
  }
  const int month = manager.CurrentMonth();
  // Unlike the page lookup, the name is not wrapped: a month outside the list is logged with an
  // empty name.
  const std::string monthName = month >= 1 && month <= static_cast<int>(months.size()) ? months[month - 1] : "";
  ZDUtilities::Instance()->LogEvent("Current Month", monthName, std::to_string(manager.CurrentDayIndex()));
  navigation.PushPanel(GameState::CareerMode);
}
