// Parsing script lines.
#include "app/headless/Script.h"

#include <cmath>
#include <map>
#include <sstream>
#include <vector>

#include "platform/input/InputEvent.h"

namespace {
using Kind = ScriptCommand::Kind;

// What may follow a command's name. Word takes exactly one word, while Rest takes everything to
// the end of the line, inner spaces included. ParseOperands needs a case for each value: one
// without a case would reach its final return and accept any operands unread.
enum class Operands { None, Seconds, Point, Finger, Word, Rest };

struct Grammar {
  Kind kind;
  Operands operands;
  // Must begin with the command's name and a space or end there, because CommandName cuts the name
  // for error messages out of it.
  const char* usage;
};

// Built on the first call and shared afterwards. The map is sorted, so the unknown-command message
// lists the names alphabetically. The kind given for "finger" is provisional: ParseFinger replaces
// it once it has read the phase.
const std::map<std::string, Grammar>& Commands() {
  static const std::map<std::string, Grammar> commands = {
      {"wait", {Kind::Wait, Operands::Seconds, "wait SECONDS"}},
      {"tap", {Kind::Tap, Operands::Point, "tap X Y"}},
      {"down", {Kind::Down, Operands::Point, "down X Y"}},
      {"move", {Kind::Move, Operands::Point, "move X Y"}},
      {"up", {Kind::Up, Operands::Point, "up X Y"}},
      {"finger", {Kind::FingerDown, Operands::Finger, "finger down|move|up ID X Y"}},
      {"away", {Kind::Away, Operands::Seconds, "away SECONDS"}},
      {"tapnode", {Kind::TapNode, Operands::Rest, "tapnode PATH"}},
      {"key", {Kind::Key, Operands::Word, "key NAME"}},
      {"shot", {Kind::Shot, Operands::Rest, "shot FILE.png"}},
      {"dump", {Kind::Dump, Operands::Rest, "dump FILE.json"}},
      {"waithttp", {Kind::WaitHttp, Operands::None, "waithttp"}},
      {"quit", {Kind::Quit, Operands::None, "quit"}},
  };
  return commands;
}

// Strips carriage returns too, so a script with CRLF line ends parses the same: "  quit\r" has its
// first kept character at 2 and its last at 5, giving "quit".
std::string Trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  // Needed for blank text: substr throws when asked to start at npos.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A whole finite number, nothing after it.
bool ParseNumber(const std::string& word, double& value) {
  std::istringstream in(word);
  in >> value;
  // The stream is tested before peek, since peeking at a stream already at its end sets its fail
  // bit. "12" passes, "5s" leaves an 's' behind and is refused.
  return in && in.peek() == EOF && std::isfinite(value);
}

// The text must be longer than the suffix, so a file called just ".png" is refused. Case counts:
// "a.PNG" does not match ".png".
bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() > suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A day of game time, and the largest framebuffer: beyond these a number is a typo, and
// frame counts or pixel positions computed from it would overflow.
constexpr double kLongestWait = 86400;
// Only a coarse bound, as the framebuffer's size is not known while parsing. ScriptRunner::Pointer
// later refuses points outside the real one, negative ones included.
constexpr double kFarthestPixel = 8192;
// Finger ids as the engine numbers them.
constexpr int kFingers = 20;

// Leaves the command's x and y alone unless both numbers are good. The returns here use the comma
// operator: the message is assigned first, then false is the value returned.
bool ParsePoint(const Grammar& grammar, const std::string& xWord, const std::string& yWord, ScriptCommand& command,
                std::string& error) {
  double x = 0, y = 0;
  if (!ParseNumber(xWord, x) || !ParseNumber(yWord, y))
    return error = "expected \"" + std::string(grammar.usage) + "\"", false;
  if (std::fabs(x) > kFarthestPixel || std::fabs(y) > kFarthestPixel)
    return error = std::string(grammar.usage) + ": X and Y must be pixels from -8192 to 8192", false;
  command.x = static_cast<float>(x);
  command.y = static_cast<float>(y);
  return true;
}

// "down|move|up ID X Y": the phase picks the kind.
bool ParseFinger(const Grammar& grammar, const std::vector<std::string>& list, ScriptCommand& command,
                 std::string& error) {
  static const std::map<std::string, Kind> phases = {
      {"down", Kind::FingerDown}, {"move", Kind::FingerMove}, {"up", Kind::FingerUp}};
  const std::string expected = "expected \"" + std::string(grammar.usage) + "\"";
  // The size is tested before list[0] is read, and the phase is known to exist by the time at()
  // looks it up below.
  if (list.size() != 4 || !phases.contains(list[0])) return error = expected, false;
  double id = 0;
  // Checked as a double before the cast to int: "3" and "3.0" both give finger 3, while 2.5, -1
  // and 20 are refused.
  if (!ParseNumber(list[1], id) || id != std::floor(id) || id < 0 || id >= kFingers)
    return error = "finger: ID must be a whole number from 0 to 19", false;
  command.finger = static_cast<int>(id);
  command.kind = phases.at(list[0]);
  return ParsePoint(grammar, list[2], list[3], command, error);
}

// "away SECONDS" gives "away"; a usage without a space is returned whole.
std::string CommandName(const Grammar& grammar) {
  const std::string usage = grammar.usage;
  return usage.substr(0, usage.find(' '));
}

bool ParseOperands(const Grammar& grammar, const std::string& rest, ScriptCommand& command, std::string& error) {
  std::istringstream words(rest);
  std::vector<std::string> list;
  // Splits on any run of white space, so extra blanks between operands do not matter, but an extra
  // word makes the count wrong and the line is refused.
  for (std::string word; words >> word;) list.push_back(word);
  const std::string expected = "expected \"" + std::string(grammar.usage) + "\"";
  switch (grammar.operands) {
    case Operands::None:
      if (!list.empty()) return error = expected, false;
      return true;
    case Operands::Seconds:
      if (list.size() != 1 || !ParseNumber(list[0], command.seconds)) return error = expected, false;
      if (command.seconds < 0 || command.seconds > kLongestWait)
        return error = CommandName(grammar) + ": the seconds must be from 0 to 86400 (a day)", false;
      return true;
    case Operands::Point:
      if (list.size() != 2) return error = expected, false;
      return ParsePoint(grammar, list[0], list[1], command, error);
    case Operands::Finger: return ParseFinger(grammar, list, command, error);
    case Operands::Word:
      if (list.size() != 1) return error = expected, false;
      command.text = list[0];
      return true;
    case Operands::Rest:
      // Taken from the untouched text, not the word list, so that "my  shot.png" keeps both its
      // spaces.
      command.text = Trim(rest);
      if (command.text.empty()) return error = expected, false;
      return true;
  }
  return true;
}
}  // namespace

bool Script::ParseLine(const std::string& text, int line, ScriptCommand& command, std::string& error) {
  // Clears what an earlier line left in a reused command, so a blank or comment line comes back as
  // Kind::None.
  command = ScriptCommand{};
  command.line = line;
  const std::string trimmed = Trim(text);
  // '#' starts a comment only at the front: "wait 1 # pause" has too many words and is an error.
  if (trimmed.empty() || trimmed.front() == '#') return true;
  const std::size_t split = trimmed.find_first_of(" \t");
  const std::string name = trimmed.substr(0, split);
  // "tap 10 20" splits at 3 into "tap" and " 10 20". A command without operands has no split
  // point, and substr from npos would throw.
  const std::string rest = split == std::string::npos ? "" : trimmed.substr(split);
  auto found = Commands().find(name);
  if (found == Commands().end()) {
    std::string known;
    for (const auto& [command, grammar] : Commands()) known += (known.empty() ? "" : ", ") + command;
    error = "unknown command '" + name + "' (expected one of " + known + ")";
    return false;
  }
  // Set before the operands are parsed, because ParseFinger may overwrite it with FingerMove or
  // FingerUp.
  command.kind = found->second.kind;
  if (!ParseOperands(found->second, rest, command, error)) return command.kind = Kind::None, false;
  // The grammar only says that some text must follow, so endings and key names are checked here,
  // once that text has been trimmed.
  if (command.kind == Kind::Shot && !EndsWith(command.text, ".png"))
    return error = "shot: the file must end in .png", false;
  if (command.kind == Kind::Dump && !EndsWith(command.text, ".json"))
    return error = "dump: the file must end in .json", false;
  if (command.kind == Kind::Key && !IsKeyName(command.text))
    return error = "key: no key is named '" + command.text + "' (expected " + kKeyNamesText + ")", false;
  return true;
}
