// The score board's start, its delayed fills and count-up, the progress update and its buttons.
#include "game/screens/ScoreBoard.h"

#include "adlib/ZDUtilities.h"
#include "game/audio/SoundManager.h"
#include "game/screens/GameNavigationController.h"
#include "game/state/GameManager.h"
#include "platform/Log.h"
#include "platform/scene/Reflect.h"

// Plays the result of a finished round on a timetable and stores its progress. Start schedules the
// counter rows and the count-up, and books a won round at once through CheckValuesRelatedToModes,
// so the progress does not wait for the animation. ShowScoreAnimation repeats until index passes
// the score, then hands over to ShowResult. The verdict comes from won(), which compares the
// manager's run-time score and target, so raising the stored targets in between does not change
// it.
GRILLORY_REGISTER(ScoreBoard, BasePanel) {
  type.Field("index", &ScoreBoard::index);
  type.Field("trayCountLb", &ScoreBoard::trayCountLb);
  type.Field("burgerCountLb", &ScoreBoard::burgerCountLb);
  type.Field("adonsCountLb", &ScoreBoard::adonsCountLb);
  type.Field("cashLb", &ScoreBoard::cashLb);
  type.Field("moneyLb", &ScoreBoard::moneyLb);
  type.Field("coinsLb", &ScoreBoard::coinsLb);
  type.Field("targetLb", &ScoreBoard::targetLb);
  type.Field("goodjobTxt", &ScoreBoard::goodjobTxt);
  type.Field("newrecordTxt", &ScoreBoard::newrecordTxt);
  type.Field("replayBtn", &ScoreBoard::replayBtn);
  type.Field("continueBtn", &ScoreBoard::continueBtn);
  type.Field("tick", &ScoreBoard::tick);
  type.Field("cross", &ScoreBoard::cross);
  type.Field("conffetiParticle", &ScoreBoard::conffetiParticle);
  type.Method("ReplayBtnClicked", &ScoreBoard::ReplayBtnClicked);
  type.Method("ContinueBtnClicked", &ScoreBoard::ContinueBtnClicked);
  type.Method("ShowScoreAnimation", &ScoreBoard::ShowScoreAnimation);
}

namespace {
constexpr float countUpDelay = 3;
// Seconds for each step of one, so a score of 200 counts up in about 6 seconds.
constexpr float countUpPeriod = 0.03f;
constexpr int timerTargetStep = 23;
constexpr int careerTargetStep = 2;
// Every seventh day of a month is a day off; every tenth career day is 5 seconds longer.
constexpr int daysOffEvery = 7;
constexpr int longerDayEvery = 10;
constexpr int longerDaySeconds = 5;
// The career's day that unlocks the Timer and Maker modes once it is reached.
constexpr int modesUnlockedDay = 5;

void Activate(const Ref<Node>& node) {
  if (node) node->SetActive(true);
}

// The days of `month` (1 = January). A stored month outside the table (edited by hand) is
// read as the month it names modulo twelve, so the career goes on.
int DaysInMonth(const std::vector<int>& daysInMonths, int month) {
  const int months = static_cast<int>(daysInMonths.size());
  if (months == 0) return 31;
  if (month < 1 || month > months) {
    Log::Warning("the stored CurrentMonth " + std::to_string(month) + " is not a month from 1 to " +
                 std::to_string(months) + "; it is read as month " + std::to_string((month - 1) % months + 1));
    // A remainder of a negative number is not positive in C++, hence the added months. With 12
    // months, 0 gives -1, then 11, then month 12; 14 gives 1, stays 1, and becomes month 2.
    month = ((month - 1) % months + months) % months + 1;
  }
  return daysInMonths[month - 1];
}
}  // namespace

void ScoreBoard::Start() {
  ZDUtilities& library = *ZDUtilities::Instance();
  library.HideCrossPromo();
  library.ShowInterstitialAd(true, nullptr);
  SoundManager::Instance()->PlayBackgroundSound();
  const GameManager& manager = *GameManager::Instance();
  const int score = manager.currScoreTimerMode;
  StartSequence(ShowScore(trayCountLb, manager.numOfTrays, 0.5f, "x "));
  StartSequence(ShowScore(burgerCountLb, manager.numOfburgers, 1, "x "));
  StartSequence(ShowScore(adonsCountLb, manager.numOfadons, 1.5f, "x "));
  StartSequence(ShowScore(cashLb, CashShare(score), 2, ""));
  StartSequence(ShowScore(coinsLb, CoinShare(score), 2.5f, ""));
  InvokeRepeating("ShowScoreAnimation", countUpDelay, countUpPeriod);
  // The target is written out before the progress update below, which raises the stored one; after
  // it, a won round would show the next target instead.
  if (!careerRound()) {
    library.LogScreen("ScoreBoard_TimerMode_Grillory");
    targetLb->text = std::to_string(manager.TimerModeTarget()) + "M";
  } else {
    library.LogScreen("ScoreBoard_CareerMode_Grillory");
    targetLb->text = std::to_string(manager.CareerModeTarget()) + "M";
  }
  if (!won()) library.LogEvent("Failed", careerRound() ? "Career Mode" : "Timer Mode", std::to_string(score));
  else CheckValuesRelatedToModes();
}

// Label and prefix are taken by value because the sequence goes on after Start has returned, when
// a reference to the temporary prefix would dangle.
Sequence ScoreBoard::ShowScore(Ref<Label> label, int value, float delay, std::string prefix) {
  co_await Wait(delay);
  SoundManager::Instance()->PlayScoreSound();
  if (label) label->text = prefix + std::to_string(value);
}

// The call that takes index past the score ends the count. From index 0, a score of 3 shows 1, 2
// and 3 and ends on the fourth call; a score of 0 ends on the first, with moneyLb left as it was.
void ScoreBoard::ShowScoreAnimation() {
  SoundManager::Instance()->PlayScoreCountSound();
  index += 1;
  if (index > GameManager::Instance()->currScoreTimerMode) {
    SoundManager::Instance()->StopInGameLoop();
    CancelInvoke("ShowScoreAnimation");
    ShowResult();
    return;
  }
  moneyLb->text = "= " + std::to_string(index) + "M";
}

void ScoreBoard::ShowResult() {
  if (!won()) {
    SoundManager::Instance()->PlayLevelFailSound();
    for (const Ref<Node>& node : {replayBtn, cross, goodjobTxt}) Activate(node);
  } else {
    SoundManager::Instance()->PlayCelebrationSound();
    for (const Ref<Node>& node : {newrecordTxt, tick, continueBtn, conffetiParticle}) Activate(node);
  }
}

void ScoreBoard::CheckValuesRelatedToModes() {
  GameManager& manager = *GameManager::Instance();
  const std::string score = std::to_string(manager.currScoreTimerMode);
  if (!careerRound()) {
    ZDUtilities::Instance()->LogEvent("Target Achieved", "Timer Mode", score);
    manager.SetTimerModeTarget(manager.TimerModeTarget() + timerTargetStep);
    return;
  }
  ZDUtilities::Instance()->LogEvent("Target Achieved", "Career Mode", score);
  AdvanceCareer();
}

// Keeps two counts apart: the calendar day, which skips days off and restarts each month, and the
// total of won days, which goes up by one and drives difficulty, unlocks and day length.
void ScoreBoard::AdvanceCareer() {
  GameManager& manager = *GameManager::Instance();
  int day = manager.CurrentDayIndex() + 1;
  // After day 6 comes 7, a day off, so the career goes straight to 8.
  if (day % daysOffEvery == 0) day += 1;
  manager.SetCurrentDayIndex(day);
  const int totalDays = manager.TotalDaysCount() + 1;
  manager.SetTotalDaysCount(totalDays);
  const int month = manager.CurrentMonth();
  // Tests the local day, because the stored one stops at the end of its range. In a 28-day month,
  // day 27 leads to 28, a day off, and so to 29, which starts the next month at day 1.
  if (day > DaysInMonth(manager.daysInMonths, month)) {
    manager.SetCurrentDayIndex(1);
    // After the last month of the table the career goes on with its first.
    manager.SetCurrentMonth(month >= static_cast<int>(manager.daysInMonths.size()) ? 1 : month + 1);
  }
  // Reads the total back from the store, so it must come after SetTotalDaysCount.
  manager.UpdateDifficultyLevel();
  const int unlock = manager.UnlockItemIndex();
  // At most one item unlocks per won day. With the default table, entry 0 has day count 1 and
  // opens when the total reaches 2; an index past the end of the table unlocks nothing.
  if (unlock >= 0 && unlock < static_cast<int>(manager.numOfDaysToUnlockItems.size()) &&
      manager.numOfDaysToUnlockItems[unlock] < totalDays) {
    manager.isNewItemUnlocked = true;
    if (const auto item = manager.itemsToUnlock.find(unlock); item != manager.itemsToUnlock.end() && item->second)
      item->second->SetLocked(false);
    manager.SetUnlockItemIndex(unlock + 1);
  }
  manager.SetCareerModeTarget(manager.CareerModeTarget() + careerTargetStep);
  if (totalDays % longerDayEvery == 0) manager.SetCareerModeTimer(manager.CareerModeTimer() + longerDaySeconds);
}

void ScoreBoard::ReplayBtnClicked() {
  GameNavigationController::Instance()->PopMenuToState(careerRound() ? GameState::CareerMode : GameState::TimerMode);
}

// Start has already counted the won day, so the mode selection opens on the board that takes the
// total from 4 to 5; at 6 the button leads to the calendar.
void ScoreBoard::ContinueBtnClicked() {
  GameNavigationController& navigation = *GameNavigationController::Instance();
  if (!careerRound()) {
    navigation.PopMenuToState(GameState::TimerMode);
  } else if (GameManager::Instance()->TotalDaysCount() == modesUnlockedDay) {
    GameManager::Instance()->isParticleShown = true;
    navigation.PopMenuToState(GameState::ModeSelection);
  } else {
    navigation.PopMenuToState(GameState::CalenderScene);
  }
}

std::vector<GameState> ScoreBoard::NextScreens() const {
  const bool career = careerRound();
  // A lost round offers its replay, a won one its continue (ContinueBtnClicked); asked as the
  // board shows, before its Start counts a won day.
  GameState leadsTo = career ? GameState::CareerMode : GameState::TimerMode;
  if (won() && career)
    leadsTo = GameManager::Instance()->TotalDaysCount() + 1 == modesUnlockedDay ? GameState::ModeSelection
                                                                                : GameState::CalenderScene;
  // Keeps from the panel's own list only the screen the button leads to; the result is empty when
  // that screen is not on the list.
  std::vector<GameState> next = nextScreens;
  std::erase_if(next, [leadsTo](GameState screen) { return screen != leadsTo; });
  return next;
}

bool ScoreBoard::careerRound() const { return GameManager::Instance()->gameMode == GameMode::CareerMode; }

// Both modes share this pair of fields, and a score equal to the target wins.
bool ScoreBoard::won() const {
  const GameManager& manager = *GameManager::Instance();
  return manager.currScoreTimerMode >= manager.currTargetTimerMode;
}
