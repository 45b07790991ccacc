// Script commands as device events, frames and files.
#include "app/headless/ScriptRunner.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/Application.h"
#include "app/headless/SceneDump.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/backend/ScriptableBackend.h"
#include "platform/net/Http.h"
#include "platform/scene/Scene.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/UIRoot.h"

namespace {
// %g drops trailing zeros, so a point reads "(720, 12.5)" in messages.
std::string Describe(Vector2 point) {
  char text[64];
  std::snprintf(text, sizeof text, "(%g, %g)", point.x, point.y);
  return text;
}

// Written beside the target and renamed over it, so a reader never sees half a file.
std::filesystem::path TemporaryBeside(const std::string& file) { return file + ".part"; }

// Uses the error_code forms of the file calls, so a failure comes back as a message instead of an
// exception. The target appears under its own name only when the rename succeeds.
bool Publish(const std::filesystem::path& written, const std::string& file, std::string& error) {
  std::error_code problem;
  std::filesystem::rename(written, file, problem);
  if (!problem) return true;
  error = "cannot write '" + file + "': " + problem.message();
  // Comes after the message is built, since it reuses `problem` and would overwrite the rename's
  // reason.
  std::filesystem::remove(written, problem);
  return false;
}
}  // namespace

// Keeps references, so the application, backend and stream must outlive the runner. `heard` may be
// null; dumps then carry no sounds.
ScriptRunner::ScriptRunner(Application& application, ScriptableBackend& backend, std::ostream& out,
                           const AudioRecorder* heard)
    : application(application), backend(backend), out(out), heard(heard) {}

bool ScriptRunner::finished() const { return quitByScript || application.quitRequested(); }

// Asks finished() before each frame, so once the game or the script has quit, later commands run
// no more frames.
void ScriptRunner::RunFrames(long count) {
  for (long i = 0; i < count && !finished(); ++i) application.Frame();
}

bool ScriptRunner::Run(const ScriptCommand& command, std::string& error) {
  using Kind = ScriptCommand::Kind;
  const Vector2 point{command.x, command.y};
  switch (command.kind) {
    case Kind::None: return true;
    // Rounds to the nearest whole frame: at 60 fps, 0.25 s is 15 frames, and 0.008 s (0.48 of a
    // frame) is none.
    case Kind::Wait: RunFrames(std::lround(command.seconds * backend.fps())); return true;
    case Kind::Tap:
      // A refused press skips the release, so the error reported is the press's.
      return Pointer(InputEventKind::PointerDown, point, error) && Pointer(InputEventKind::PointerUp, point, error);
    case Kind::Down: return Pointer(InputEventKind::PointerDown, point, error);
    case Kind::Move: return Pointer(InputEventKind::PointerMove, point, error);
    case Kind::Up: return Pointer(InputEventKind::PointerUp, point, error);
    case Kind::FingerDown: return Pointer(InputEventKind::TouchBegan, point, error, command.finger);
    case Kind::FingerMove: return Pointer(InputEventKind::TouchMoved, point, error, command.finger);
    case Kind::FingerUp: return Pointer(InputEventKind::TouchEnded, point, error, command.finger);
    case Kind::Away: Away(command.seconds); return true;
    case Kind::TapNode: return TapNode(command.text, error);
    case Kind::Key: Key(command.text); return true;
    case Kind::Shot: return Shot(command.text, error);
    case Kind::Dump: return Dump(command.text, error);
    case Kind::WaitHttp: Http::WaitForAll(Http::kTotalTimeoutSeconds); return true;
    // Only sets a flag; the caller learns of it through finished().
    case Kind::Quit: quitByScript = true; return true;
  }
  return true;
}

bool ScriptRunner::Pointer(InputEventKind kind, Vector2 point, std::string& error, int finger) {
  const FramebufferSize size = backend.Size();
  // The far edges are excluded: in a 720 pixel wide framebuffer x = 719.5 is accepted and x = 720
  // is not. The test precedes Inject, so a refused point sends no event and runs no frame.
  if (point.x < 0 || point.y < 0 || point.x >= size.width || point.y >= size.height) {
    error = Describe(point) + " lies outside the " + std::to_string(size.width) + " x " + std::to_string(size.height) +
            " framebuffer";
    return false;
  }
  backend.Inject({kind, point.x, point.y, finger});
  RunFrames(1);
  return true;
}

// Turns the path into a pixel and taps there like any pointer, so whatever the game finds at that
// point gets the tap. The lookups come first and fail without sending input.
bool ScriptRunner::TapNode(const std::string& path, std::string& error) {
  Scene& scene = application.scene();
  Node* node = scene.FindPath(path);
  if (!node) return error = "no node at path '" + path + "'", false;
  if (!node->activeInHierarchy()) return error = "node '" + path + "' is inactive", false;
  const BoxCollider* collider = node->GetComponent<BoxCollider>();
  if (!collider) return error = "node '" + path + "' has no BoxCollider", false;
  const FramebufferSize size = backend.Size();
  const UIRoot* root = scene.FindObjectOfType<UIRoot>();
  const UIScreen screen = root ? root->Screen(size.width, size.height) : UIScreen::Fit(size.width, size.height);
  // Worked out once for both events. The press runs a frame that may move or remove the node, so
  // neither node nor collider is used after it.
  const Vector2 point = screen.ToScreen(collider->WorldCenter());
  // Pointer's message becomes the tail of this one: "node 'Canvas/Play': its centre (800, 100)
  // lies outside the 720 x 1280 framebuffer".
  if (!Pointer(InputEventKind::PointerDown, point, error))
    return error = "node '" + path + "': its centre " + error, false;
  return Pointer(InputEventKind::PointerUp, point, error);
}

void ScriptRunner::Away(double seconds) {
  backend.Inject({InputEventKind::FocusLost});
  // These frames run between the two focus events, so the game passes the whole time without
  // focus. With 0 seconds, both events are injected before the one frame below.
  RunFrames(std::lround(seconds * backend.fps()));
  backend.Inject({InputEventKind::FocusGained});
  RunFrames(1);
}

// The press and the release each get their own frame, so the game can see the key held in between.
// ParseLine has already checked the name.
void ScriptRunner::Key(const std::string& name) {
  backend.Inject({InputEventKind::KeyDown, 0, 0, 0, name});
  RunFrames(1);
  backend.Inject({InputEventKind::KeyUp, 0, 0, 0, name});
  RunFrames(1);
}

bool ScriptRunner::Shot(const std::string& file, std::string& error) {
  // Before anything has been presented there is no picture to save, so one is rendered first.
  if (backend.LastFrame().Empty()) application.Render();
  const std::filesystem::path written = TemporaryBeside(file);
  if (!backend.LastFrame().SavePng(written.string(), error))
    return error = "cannot write '" + file + "': " + error, false;
  if (!Publish(written, file, error)) return false;
  Wrote(file);
  return true;
}

bool ScriptRunner::Dump(const std::string& file, std::string& error) {
  const std::filesystem::path written = TemporaryBeside(file);
  {
    // The inner block closes the stream before Publish renames the file. Truncating discards a
    // leftover .part file, and binary mode keeps line ends the same on every platform.
    std::ofstream stream(written, std::ios::binary | std::ios::trunc);
    nlohmann::ordered_json dump = SceneDump::Make(application.scene());
    if (heard) {
      dump["sounds"] = SceneDump::Sounds(*heard);
      dump["soundsDropped"] = heard->Dropped();
    }
    stream << dump.dump(2) << '\n';
    // Flushing brings write errors out before the file is published; a stream that could not be
    // opened fails here too.
    if (!stream.flush()) return error = "cannot write '" + file + "'", false;
  }
  if (!Publish(written, file, error)) return false;
  Wrote(file);
  return true;
}

// Called only after Publish has succeeded; std::endl does the flushing that a waiting driver
// relies on.
void ScriptRunner::Wrote(const std::string& file) { out << "wrote " << file << std::endl; }
