// Runs the built grillory program as a player's machine would: with arguments, standard
// input and the exit status, either to the end (Run) or line by line while it plays
// (Start, then Send and ReadLine). Standard error is kept in a file and read at the end.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "TempDirectory.h"

extern char** environ;

class GrilloryProcess {
 public:
  struct Result {
    int status = -1;  // the exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
  };

  // Runs to the end with `input` on standard input; `program` is another copy of the game.
  static Result Run(const std::vector<std::string>& args, const std::string& input = "",
                    const std::string& program = GRILLORY_BINARY) {
    GrilloryProcess process(args, program);
    process.Send(input);
    process.CloseInput();
    Result result;
    for (std::string line; process.ReadLine(line);) result.out += line + "\n";
    result.status = process.Wait();
    result.err = process.Errors();
    return result;
  }

  explicit GrilloryProcess(const std::vector<std::string>& args, const std::string& program = GRILLORY_BINARY) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe failed");
    const std::string errFile = (scratch.Path() / "stderr").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    std::vector<std::string> words = {program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    toChild = in[1];
    fromChild = out[0];
    if (spawned != 0) throw std::runtime_error("cannot start " + program);
    signal(SIGPIPE, SIG_IGN);  // a child that already quit must not end the test program
  }

  ~GrilloryProcess() {
    CloseInput();
    if (fromChild >= 0) close(fromChild);
    if (child > 0) {
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
    }
  }

  void Send(const std::string& text) {
    for (std::size_t sent = 0; sent < text.size();) {
      const ssize_t n = write(toChild, text.data() + sent, text.size() - sent);
      if (n <= 0) return;
      sent += static_cast<std::size_t>(n);
    }
  }

  void CloseInput() {
    if (toChild >= 0) close(toChild);
    toChild = -1;
  }

  // The next line of standard output without its newline; false at the end of the output
  // or after `timeoutSeconds` without one.
  bool ReadLine(std::string& line, int timeoutSeconds = 60) {
    for (;;) {
      if (const std::size_t end = buffered.find('\n'); end != std::string::npos) {
        line = buffered.substr(0, end);
        buffered.erase(0, end + 1);
        return true;
      }
      pollfd ready{fromChild, POLLIN, 0};
      if (poll(&ready, 1, timeoutSeconds * 1000) <= 0) return false;
      char chunk[4096];
      const ssize_t n = read(fromChild, chunk, sizeof chunk);
      if (n <= 0) return false;
      buffered.append(chunk, static_cast<std::size_t>(n));
    }
  }

  // Waits for the exit; the status, or -1 when it did not exit normally.
  int Wait() {
    int raw = 0;
    waitpid(child, &raw, 0);
    child = -1;
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  std::string Errors() const {
    std::ifstream in(scratch.Path() / "stderr");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  TempDirectory scratch;
  pid_t child = -1;
  int toChild = -1;
  int fromChild = -1;
  std::string buffered;
};
