// One console call per log line.
#include "platform/backend/web/WebConsole.h"

#include <emscripten.h>

#include "platform/Log.h"

namespace {
// clang-format off
EM_JS(void, web_console, (int level, const char* text), {
  const line = UTF8ToString(text);
  if (level === 2) console.error(line); else if (level === 1) console.warn(line); else console.log(line);
});
// clang-format on
}  // namespace

void WebConsole::Install() {
  Log::SetConsoleEnabled(false);
  Log::AddSink([](LogLevel level, const std::string& text) {
    // The number picks the console call in web_console: 2 error, 1 warn, anything else log. The
    // temporary string lives until the call returns, and UTF8ToString has copied it by then.
    web_console(static_cast<int>(level), ("[" + std::string(LogLevelName(level)) + "] " + text).c_str());
  });
}
