// The web page's program: the game on the page's canvas, one frame per animation frame of the
// browser. The module's assets are packaged under /assets; the data directory (the promotion
// video's cache) lives in the module's memory, and the preferences in the browser's storage.
//
// Opened with "?test" in its address, the page runs on the scripted clock (1/60 s a frame)
// with a fixed seed, and takes the headless runner's script commands, one line at a time,
// through Module.grilloryScript(line) (see app/headless/Script.h): "" when done, else why not;
// waithttp is refused (the page waits for answers between calls).
// Screenshots and dumps are written into the module's files, read with Module.FS.
#include <emscripten.h>

#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/headless/Script.h"
#include "app/headless/ScriptRunner.h"
#include "platform/backend/web/WebAudio.h"
#include "platform/backend/web/WebBackend.h"
#include "platform/backend/web/WebConsole.h"

namespace {
// clang-format off
EM_JS(int, web_is_test_page, (), { return new URLSearchParams(location.search).has('test') ? 1 : 0; });

EM_JS(void, web_show_problem, (const char* text), {
  if (Module.grilloryProblem) Module.grilloryProblem(UTF8ToString(text));
});

// The game has ended (the back key at the bottom of the screens): the page's own history
// entry goes, so the next back leaves the page.
EM_JS(void, web_game_ended, (), {
  window.removeEventListener('popstate', Module.grilloryBack);
  if (history.state && history.state.grillory) history.back();
  if (Module.grilloryEnded) Module.grilloryEnded();
});
// clang-format on

struct Game {
  explicit Game(bool test) : backend(test), application(backend), runner(application, backend, written) {}

  WebAudio audio;
  WebBackend backend;
  Application application;
  std::ostringstream written;
  ScriptRunner runner;
  bool test = false;
  bool ended = false;
};

Game* game = nullptr;

void End() {
  if (game->ended) return;
  game->ended = true;
  emscripten_cancel_main_loop();
  game->application.Shutdown();
  web_game_ended();
}

void Frame() {
  game->application.Frame();
  if (game->application.quitRequested()) End();
}
}  // namespace

extern "C" {
// One script command on the test page; "" when it was done, else why not.
EMSCRIPTEN_KEEPALIVE const char* grillory_web_script(const char* line) {
  static std::string answer;
  answer.clear();
  if (!game || !game->test) return answer = "script commands are taken only by the test page", answer.c_str();
  if (game->ended) return answer = "the game has ended", answer.c_str();
  ScriptCommand command;
  if (!Script::ParseLine(line, 1, command, answer)) return answer.c_str();
  // The browser hands answers over only between turns of the page, so holding the clock in
  // the command would wait for nothing until the transfers time out.
  if (command.kind == ScriptCommand::Kind::WaitHttp)
    return answer = "waithttp cannot hold the page: answers arrive between calls; wait in the page instead",
           answer.c_str();
  if (!game->runner.Run(command, answer) && answer.empty()) answer = "the command failed";
  if (game->application.quitRequested() || game->runner.finished()) End();
  return answer.c_str();
}
}

int main() {
  WebConsole::Install();
  const bool test = web_is_test_page() != 0;
  game = new Game(test);
  game->test = test;
  const std::filesystem::path dataDir = "/data";
  std::error_code ignored;
  std::filesystem::create_directories(dataDir, ignored);
  // The test page repeats itself; every player's game is a new one.
  const std::uint32_t seed = test ? 1 : std::random_device{}();
  std::vector<std::string> errors;
  if (!game->application.Start({"/assets", dataDir, "game", seed, {}}, errors)) {
    std::string text;
    for (const std::string& error : errors) text += error + "\n";
    web_show_problem(text.c_str());
    return 1;
  }
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}
