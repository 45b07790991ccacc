// The scripted input of headless runs: plain text, one command a line.
//
//   wait SECONDS      run frames for that much game-clock time (round(SECONDS x fps) frames),
//                     0 to 86400 seconds
//   tap X Y           pointer down at (X, Y), one frame, pointer up there, one frame
//   down X Y          pointer down, one frame     move X Y   pointer move, one frame
//   up X Y            pointer up, one frame
//   finger down ID X Y   finger ID (0 to 19) touches at (X, Y), one frame; the other fingers
//   finger move ID X Y   stay as they are, so fingers may overlap: each is a pointer of its
//   finger up ID X Y     own (the mouse commands above are one more)
//   away SECONDS      the player leaves (the window loses its focus, the page is hidden), that
//                     much time passes (round(SECONDS x fps) frames) and the player is back,
//                     one frame; 0 to 86400 seconds
//   tapnode PATH      tap the centre of the collider of the node at PATH ("/"-joined names);
//                     the node must be active; a disabled collider lets the tap through
//   key NAME          key down, one frame, key up, one frame ("Escape" is the back key)
//   shot FILE.png     save the last presented frame
//   dump FILE.json    save the scene dump (see SceneDump.h)
//   waithttp          hold the clock (no frame runs) until every HTTP transfer has finished,
//                     at most the transport's time-out; the next frame hands the results over
//   quit              end the run
//
// X and Y are framebuffer pixels from the top-left corner, y down, as a screenshot shows
// them. Blank lines and lines whose first non-blank character is '#' are skipped. PATH and
// FILE are the rest of the line, so they may contain spaces.
#pragma once

#include <string>

struct ScriptCommand {
  enum class Kind {
    None,
    Wait,
    Tap,
    Down,
    Move,
    Up,
    FingerDown,
    FingerMove,
    FingerUp,
    Away,
    TapNode,
    Key,
    Shot,
    Dump,
    WaitHttp,
    Quit
  };

  Kind kind = Kind::None;
  int line = 0;
  double seconds = 0;
  float x = 0;
  float y = 0;
  int finger = 0;
  std::string text;  // the node path, key name or file
};

class Script {
 public:
  // Parses one line; a blank or comment line gives Kind::None. False with `error` set
  // (without the line number) when the line is not a command.
  static bool ParseLine(const std::string& text, int line, ScriptCommand& command, std::string& error);
};
