// The ad library's logger: every line goes to the log's console in yellow colour mark-up
// under the "ZDINFO - " tag and, when the scene holds the on-screen log view
// "ZDLogScrollView", also onto that view as a numbered entry.
#pragma once

#include <string>

class Node;

class ZD {
 public:
  // The number of the next line written to the on-screen view; never reset during a run.
  static inline int logCounter = 1;

  // Adds "\n", 34 hyphens, "\n", the number, " - " and the text to the view's UI text (child
  // 0 of child 0 of "ZDLogScrollView") when there is a view, then writes
  // `<color=yellow>ZDINFO - "text"</color>` to the console at information level.
  static void Log(const std::string& text);
  // Looks the view up and writes nothing, neither to the view nor to the console.
  static void LogError(const std::string& text);

 private:
  static void WriteToView(Node& view, const std::string& text);
};
