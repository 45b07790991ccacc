// Carries out script commands on a running application whose device takes scripted input
// (headless runs, the web test page): injects the pointer and key events, runs the frames
// they need, saves screenshots and dumps. In headless runs the game advances only through
// the frames a command runs.
#pragma once

#include <ostream>
#include <string>

#include "app/headless/Script.h"
#include "platform/input/InputEvent.h"
#include "platform/math/Vector3.h"

class Application;
class AudioRecorder;
class ScriptableBackend;

class ScriptRunner {
 public:
  // `out` gets one line "wrote FILE" after each screenshot and dump, flushed, so a driver
  // reading it knows the file is complete.
  ScriptRunner(Application& application, ScriptableBackend& backend, std::ostream& out,
               const AudioRecorder* heard = nullptr);

  // False with `error` set (without the line number) when the command cannot be done.
  bool Run(const ScriptCommand& command, std::string& error);
  // Runs frames until `count` ran or the game quit.
  void RunFrames(long count);
  // The script said quit, or the game did.
  bool finished() const;

 private:
  // A pointer event (or a touch of `finger`) inside the framebuffer, then one frame.
  bool Pointer(InputEventKind kind, Vector2 point, std::string& error, int finger = 0);
  bool TapNode(const std::string& path, std::string& error);
  void Key(const std::string& name);
  // Focus lost, `seconds` of frames, focus back and one frame.
  void Away(double seconds);
  bool Shot(const std::string& file, std::string& error);
  bool Dump(const std::string& file, std::string& error);
  void Wrote(const std::string& file);

  Application& application;
  ScriptableBackend& backend;
  std::ostream& out;
  const AudioRecorder* heard;
  bool quitByScript = false;
};
