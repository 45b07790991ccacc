// The web page's program: the game on the page's canvas, one frame per animation frame of the
// browser. The module's assets are packaged under /assets; the data directory (the promotion
// video's cache) lives in the module's memory, and the preferences in the browser's storage.
//
// Opened with "?test" in its address, the page runs on the scripted clock (1/60 s a frame)
// with a fixed seed, and takes the headless runner's script commands, one line at a time,
// through Module.grilloryScript(line) (see app/headless/Script.h): "" when done, else why not;
// waithttp is refused (the page waits for answers between calls).
// Screenshots and dumps are written into the module's files, read with Module.FS.
// "?test&scene=NAME" starts another scene of the assets (the eating demo: scene=eating).
//
// The later screens' pictures arrive after the first frame (the loader says when): until
// then the game draws each of them clear.
//
// One tab of the page plays at a time (the page's script holds the turn, see index.html): the
// game starts when this tab has the turn, and stops at once, writing nothing more, when another
// tab takes it; script commands are refused meanwhile.
#include <emscripten.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/SceneLoader.h"
#include "app/headless/Script.h"
#include "app/headless/ScriptRunner.h"
#include "platform/backend/web/WebAudio.h"
#include "platform/backend/web/WebBackend.h"
#include "platform/backend/web/WebConsole.h"
#include "platform/resources/Resources.h"

namespace {
// clang-format off
EM_JS(int, web_is_test_page, (), { return new URLSearchParams(location.search).has('test') ? 1 : 0; });

EM_JS(int, web_pictures_pending, (), { return Module.grilloryPicturesPending ? 1 : 0; });

// The scene the address names ("" when none), in a buffer the caller frees.
EM_JS(char*, web_scene_asked, (), {
  const name = new URLSearchParams(location.search).get('scene') || "";
  const size = lengthBytesUTF8(name) + 1;
  const buffer = _malloc(size);
  stringToUTF8(name, buffer, size);
  return buffer;
});

EM_JS(void, web_show_problem, (const char* text), {
  if (Module.grilloryProblem) Module.grilloryProblem(UTF8ToString(text));
});

// Starts the game once this tab has the turn to play (at once where the page keeps no turns).
EM_JS(void, web_take_turn, (), {
  const begin = () => Module._grillory_web_begin();
  if (Module.grilloryTakeTurn) Module.grilloryTakeTurn(begin);
  else begin();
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
  bool ended = false;
  // Another tab took the turn: the game stands still and writes nothing more.
  bool elsewhere = false;
};

Game* game = nullptr;
bool testPage = false;

void End() {
  if (game->ended) return;
  game->ended = true;
  emscripten_cancel_main_loop();
  game->application.Shutdown();
  web_game_ended();
}

// The game's scene, or on the test page the one its address names; "" (and why, in `errors`)
// when that name cannot be a scene's.
std::string SceneToStart(std::vector<std::string>& errors) {
  if (!testPage) return "game";
  char* asked = web_scene_asked();
  const std::string name = asked;
  std::free(asked);
  if (name.empty()) return "game";
  if (SceneLoader::IsValidSceneName(name)) return name;
  errors.push_back("scene=" + name + " in the address: a scene's name has only letters, digits, '-' and '_'");
  return "";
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
  if (!testPage) return answer = "script commands are taken only by the test page", answer.c_str();
  if (!game || game->elsewhere) return answer = "the game plays in another tab", answer.c_str();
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

// The page's turn keeper calls these: this tab has the turn, or another tab took it.
EMSCRIPTEN_KEEPALIVE void grillory_web_begin() {
  if (game) return;
  game = new Game(testPage);
  const std::filesystem::path dataDir = "/data";
  std::error_code ignored;
  std::filesystem::create_directories(dataDir, ignored);
  // The test page repeats itself; every player's game is a new one.
  const std::uint32_t seed = testPage ? 1 : std::random_device{}();
  std::vector<std::string> errors;
  const std::string scene = SceneToStart(errors);
  Resources::SetFilesArriving(web_pictures_pending() != 0);
  if (scene.empty() || !game->application.Start({"/assets", dataDir, scene, seed, {}, &game->audio}, errors)) {
    std::string text;
    for (const std::string& error : errors) text += error + "\n";
    web_show_problem(text.c_str());
    return;
  }
  emscripten_set_main_loop(Frame, 0, false);
}

// The loader has put the later screens' pictures in place, or given up on them.
EMSCRIPTEN_KEEPALIVE void grillory_web_pictures_arrived() { Resources::SetFilesArriving(false); }

// NOTE: no shut-down here: what this tab still holds is older than what the other tab plays.
EMSCRIPTEN_KEEPALIVE void grillory_web_lost_turn() {
  if (!game || game->ended || game->elsewhere) return;
  game->elsewhere = true;
  emscripten_cancel_main_loop();
}
}

int main() {
  WebConsole::Install();
  testPage = web_is_test_page() != 0;
  web_take_turn();
  return 0;
}
