// Log sinks and the console default.
#include "platform/Log.h"

#include <cstdio>
#include <utility>

#include "platform/PrintableText.h"

namespace {

// Each log line goes first to standard error, if the console is on and the level reaches its
// threshold, and then to every registered sink regardless of either setting. Info, Warning and
// Error all funnel into Write. LogCapture is built on the same sink list: it registers itself on
// construction and unregisters on destruction, holding the console off in between.
struct SinkEntry {
  int id;
  Log::Sink sink;
};

std::vector<SinkEntry>& Sinks() {
  static std::vector<SinkEntry> sinks;
  return sinks;
}

// Counts up and is not wound back on removal, so a stale id cannot hit a later sink.
int nextSinkId = 1;
bool consoleEnabled = true;
LogLevel consoleLeast = LogLevel::Info;

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::Info(const std::string& text) { Write(LogLevel::Info, text); }
void Log::Warning(const std::string& text) { Write(LogLevel::Warning, text); }
void Log::Error(const std::string& text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, const std::string& text) {
  // Log lines carry names from scene files and the store: one line each, nothing the terminal obeys.
  if (consoleEnabled && level >= consoleLeast)
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), PrintableText(text).c_str());
  // A sink may add or remove sinks; walk a copy.
  const std::vector<SinkEntry> snapshot = Sinks();
  // A sink removed during this walk still receives the current line; one added during it starts
  // with the next.
  for (const SinkEntry& entry : snapshot) entry.sink(level, text);
}

int Log::AddSink(Sink sink) {
  const int id = nextSinkId++;
  Sinks().push_back({id, std::move(sink)});
  return id;
}

void Log::RemoveSink(int id) {
  std::erase_if(Sinks(), [id](const SinkEntry& entry) { return entry.id == id; });
}

void Log::SetConsoleEnabled(bool enabled) { consoleEnabled = enabled; }

void Log::SetConsoleLevel(LogLevel least) { consoleLeast = least; }

// The old console state is read before the body switches it off. Nested captures must end in
// reverse order, or the console is left in the wrong state.
LogCapture::LogCapture() : consoleWasEnabled(consoleEnabled) {
  consoleEnabled = false;
  sinkId = Log::AddSink([this](LogLevel level, const std::string& text) { lines.push_back({level, text}); });
}

LogCapture::~LogCapture() {
  // The sink holds `this`, so it has to go before `lines` is destroyed.
  Log::RemoveSink(sinkId);
  consoleEnabled = consoleWasEnabled;
}

bool LogCapture::Contains(LogLevel level, const std::string& fragment) const {
  for (const Line& line : lines)
    if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(LogLevel level) const {
  int count = 0;
  for (const Line& line : lines) count += line.level == level;
  return count;
}
