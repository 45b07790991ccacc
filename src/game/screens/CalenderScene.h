// The career calendar: the page of the current month with the days worked so far marked,
// today's cell highlighted and pulsing, the overall day number and the target and length of
// the coming day. Tapping today starts the career day, or first announces the item that the
// last won day unlocked. It reads the stored career progress and changes nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/screens/BasePanel.h"
#include "platform/Object.h"
#include "platform/resources/Texture2D.h"
#include "platform/scene/Node.h"
#include "platform/ui/Label.h"

class CalenderScene : public BasePanel {
  GRILLORY_BEHAVIOUR(CalenderScene)
 public:
  // Every seventh day of a month is a day off.
  static constexpr int daysOffEvery = 7;

  // Settings.
  std::shared_ptr<Texture2D> currentDay;
  Ref<Label> totalDayLb;
  Ref<Label> targetLb;
  Ref<Label> timeLb;
  // One page per month, entry 0 for month 1; each page's child "days" holds the day cells
  // in order (child i is day i + 1). Pages and cells are inactive as laid out.
  std::vector<Ref<Node>> monthsArray;
  // The months' names, entry 0 for month 1, for analytics.
  std::vector<std::string> months;

  // The click handler of today's cell, the only cell that takes taps.
  void DayBtnClicked();
  // The item-unlocked screen comes next only when the last won day unlocked an item.
  std::vector<GameState> NextScreens() const override;

  void Start() override;

 private:
  // The page index of the stored month; a month outside the pages (edited by hand) is read
  // modulo their number, as the score board reads it.
  int MonthIndex() const;
  void HighlightToday(Node& cell);
};
