// The studio server program (tools/studio-server.py) run by a test on a free port of
// 127.0.0.1, serving a folder the test fills: Config("com.x", xml) is the configuration for
// a bundle, Promo("PromoImages", name, bytes) a promo file. Stopped when the test ends.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "TempDirectory.h"

extern char** environ;

class StudioServer {
 public:
  StudioServer() {
    std::filesystem::create_directories(folder.Path() / "config");
    const std::string script = std::string(GRILLORY_SOURCE_DIR) + "/tools/studio-server.py";
    const std::string log = LogFile().string();
    std::vector<std::string> words = {"python3", script, folder.Path().string()};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int spawned = posix_spawnp(&child, "python3", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start the studio server");
    // The first line names the address once the port is bound.
    for (int tries = 0; tries < 500 && base.empty(); ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      const std::string first = Log().substr(0, Log().find('\n'));
      if (first.rfind("listening on ", 0) == 0 && Log().find('\n') != std::string::npos)
        base = first.substr(std::string("listening on ").size());
    }
    if (base.empty()) throw std::runtime_error("the studio server did not start");
  }
  ~StudioServer() {
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
  }
  StudioServer(const StudioServer&) = delete;
  StudioServer& operator=(const StudioServer&) = delete;

  // "http://127.0.0.1:PORT/GSrvrsControl/"
  const std::string& baseUrl() const { return base; }

  // The configuration answered for `bundle`; "default" answers every other bundle.
  void Config(const std::string& bundle, const std::string& xml) const { Write("config/" + bundle + ".xml", xml); }
  // Holds the answer for `bundle` back, or gives it another status code.
  void Delay(const std::string& bundle, double seconds) const {
    Write("config/" + bundle + ".delay", std::to_string(seconds));
  }
  void Status(const std::string& bundle, int status) const {
    Write("config/" + bundle + ".status", std::to_string(status));
  }
  void Promo(const std::string& kind, const std::string& name, const std::string& bytes) const {
    std::filesystem::create_directories(folder.Path() / kind);
    Write(kind + "/" + name, bytes);
  }

  // Everything the server logged: the address line, then one line a request.
  std::string Log() const {
    std::ifstream in(LogFile());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  std::filesystem::path LogFile() const { return folder.Path() / "server.log"; }
  void Write(const std::string& relative, const std::string& bytes) const {
    std::ofstream(folder.Path() / relative, std::ios::binary) << bytes;
  }

  TempDirectory folder;
  pid_t child = -1;
  std::string base;
};
