// The result screen of a Timer round or a career day: it fills in the round's counters one
// after another, counts the earnings up, shows success or failure with continue or replay,
// and, once per won round, advances the stored progress of the mode just played. Owns only
// the count-up position of its showing.
#pragma once

#include <string>
#include <vector>

#include "game/screens/BasePanel.h"
#include "platform/Object.h"
#include "platform/time/Sequence.h"
#include "platform/ui/Label.h"

class ScoreBoard : public BasePanel {
  GRILLORY_BEHAVIOUR(ScoreBoard)

 public:
  int index = 0;
  Ref<Label> trayCountLb;
  Ref<Label> burgerCountLb;
  Ref<Label> adonsCountLb;
  Ref<Label> cashLb;
  Ref<Label> moneyLb;
  Ref<Label> coinsLb;
  Ref<Label> targetLb;
  Ref<Node> goodjobTxt;
  Ref<Node> newrecordTxt;
  Ref<Node> replayBtn;
  Ref<Node> continueBtn;
  Ref<Node> tick;
  Ref<Node> cross;
  Ref<Node> conffetiParticle;

  void ReplayBtnClicked();
  void ContinueBtnClicked();

  // Waits `delay` seconds, plays the score sound and shows `prefix` and `value` on `label`.
  Sequence ShowScore(Ref<Label> label, int value, float delay, std::string prefix);
  // One step of the count-up; the last one shows the result.
  void ShowScoreAnimation();
  // The progress update after a won round.
  void CheckValuesRelatedToModes();

  // The coin and cash shares of a score S: S x 30 / 100 in coins and the rest in cash, so
  // the two rows always add up to the total beside them.
  static int CoinShare(int score) { return score * 30 / 100; }
  static int CashShare(int score) { return score - CoinShare(score); }

  // The screen its button leads to: the round again after a lost round or a won Timer round;
  // after a won career day the calendar, or the mode selection on the day the modes open.
  std::vector<GameState> NextScreens() const override;

  void Start() override;

 private:
  bool careerRound() const;
  bool won() const;
  void AdvanceCareer();
  void ShowResult();
};
