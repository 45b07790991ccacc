// The pause screen: "Paused", Resume and Home over a frozen round. It is the one place that
// knows which screens are rounds and when the game pauses over them:
//
//   round                 the player comes back   the back key
//   Timer round           pauses                  pauses
//   career day            pauses                  pauses
//   Maker mode            pauses                  goes back a screen (no clock to lose)
//   any other screen      -                       goes back a screen
//   the pause screen      stays                   leaves the round, one screen back
//
// It goes up the moment the player leaves (the window loses its focus, the page is hidden),
// so it is what the player finds on coming back. While it is up the game is paused
// (GameManager's pause: time scale 0) and every sound with it (the listener pause); Resume
// gives both back, Home leaves the round for the main menu. A new round screen joins by a
// line in the table of rounds in PauseScreen.cpp.
#pragma once

#include "game/screens/GameState.h"
#include "platform/Object.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Node.h"

class PauseScreen : public Behaviour {
  GRILLORY_BEHAVIOUR(PauseScreen)
 public:
  // Setting: what stands over the round, inactive as laid out.
  Ref<Node> screen;

  // The first pause screen of the scene, or null (scenes without rounds have none).
  static PauseScreen* Instance();
  // True when the screen in front is a round the game pauses over.
  static bool RoundOn();

  bool shown() const;
  // Pauses the round in front and stands over it; nothing happens when no round is on.
  void Show();
  // The buttons: back into the round, or out of it to the main menu.
  void Resume();
  void Home();
  // The back key, before the screens see it; true when it was taken here (see the table).
  bool TakeBackKey();

  void OnApplicationPause(bool paused) override;

 private:
  // Takes the screen down and lets the game run again.
  void Hide();
  // Leaves the round as the back key does elsewhere: the loop sound stops, one screen back.
  void LeaveRound();
};
