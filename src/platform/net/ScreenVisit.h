// The visits of the game's screens, counted: the game's navigation begins a new visit each
// time a screen comes to the front, so that a network resource whose fetch failed is asked
// for again at most once per visit of the screen that shows it (the house adverts' pictures),
// besides waiting out its back-off. The count starts at 0 and only grows during a run.
#pragma once

class ScreenVisit {
 public:
  // A screen has come to the front.
  static void Begin();
  // The number of the visit of the screen in front.
  static long Current();
};
