// The console log at three levels, with pluggable sinks (console, file, test capture).
// The console sink is installed at start; tests replace it with a LogCapture.
#pragma once

#include <functional>
#include <string>
#include <vector>

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  static void Info(const std::string& text);
  static void Warning(const std::string& text);
  static void Error(const std::string& text);
  static void Write(LogLevel level, const std::string& text);

  // Returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  // The console sink writes "[level] text" lines to standard error; it is on by default.
  static void SetConsoleEnabled(bool enabled);
  // The console sink leaves out lines below `least` (the program shows information lines
  // only when asked to); every level by default. Sinks get every line.
  static void SetConsoleLevel(LogLevel least);
};

// Records every line written while it lives; silences the console meanwhile.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return lines; }
  bool Contains(LogLevel level, const std::string& fragment) const;
  int Count(LogLevel level) const;
  void Clear() { lines.clear(); }

 private:
  std::vector<Line> lines;
  int sinkId;
  bool consoleWasEnabled;
};
