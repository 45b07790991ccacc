// Script lines: what each command parses into, and the reason given for each bad line.
#include "app/headless/Script.h"

#include <gtest/gtest.h>

namespace {

using Kind = ScriptCommand::Kind;

// One good line and every field it must parse into. Fields that a command does not use are
// expected to be zero or empty, so a value leaking into the wrong field fails the row.
struct ParsedCase {
  const char* line;
  Kind kind;
  double seconds;
  float x, y;
  const char* text;
  // Last and defaulted, so only rows with a non-zero finger spell it out; "finger down 0 7 8"
  // relies on the default as well.
  int finger = 0;
};

// Blank lines and comments succeed as Kind::None rather than failing. The limits themselves are
// accepted: 86400 seconds, -8192 and 8192 pixels, finger 19. Outer spaces and a trailing carriage
// return are dropped, but spaces inside a node path or file name are kept, as in "out/first
// shot.png".
const std::vector<ParsedCase> kParsed = {
    {"", Kind::None, 0, 0, 0, ""},
    {"   \t", Kind::None, 0, 0, 0, ""},
    {"  # tap 1 2", Kind::None, 0, 0, 0, ""},
    {"wait 1.5", Kind::Wait, 1.5, 0, 0, ""},
    {"wait 0", Kind::Wait, 0, 0, 0, ""},
    {"wait 86400", Kind::Wait, 86400, 0, 0, ""},
    {"tap -8192 8192", Kind::Tap, 0, -8192, 8192, ""},
    {"tap 10 20.5", Kind::Tap, 0, 10, 20.5f, ""},
    {"  down 1 2  ", Kind::Down, 0, 1, 2, ""},
    {"move 3 4\r", Kind::Move, 0, 3, 4, ""},
    {"up 5 6", Kind::Up, 0, 5, 6, ""},
    {"finger down 0 7 8", Kind::FingerDown, 0, 7, 8, ""},
    {"finger move 19 1.5 2", Kind::FingerMove, 0, 1.5f, 2, "", 19},
    {"finger up 3 9 10", Kind::FingerUp, 0, 9, 10, "", 3},
    {"away 20", Kind::Away, 20, 0, 0, ""},
    {"tapnode Canvas/Play Button", Kind::TapNode, 0, 0, 0, "Canvas/Play Button"},
    {"key Escape", Kind::Key, 0, 0, 0, "Escape"},
    {"key u", Kind::Key, 0, 0, 0, "u"},
    {"key 7", Kind::Key, 0, 0, 0, "7"},
    {"key Backspace", Kind::Key, 0, 0, 0, "Backspace"},
    {"shot out/first shot.png", Kind::Shot, 0, 0, 0, "out/first shot.png"},
    {"dump d.json", Kind::Dump, 0, 0, 0, "d.json"},
    {"quit", Kind::Quit, 0, 0, 0, ""},
    {"waithttp", Kind::WaitHttp, 0, 0, 0, ""},
};

TEST(Script, ParsesEachCommand) {
  for (const ParsedCase& c : kParsed) {
    // Fresh for each row, so no field can carry over from the line before.
    ScriptCommand command;
    std::string error;
    // The 7 is an arbitrary line number that must come back in command.line. A refused line ends
    // the test here, since its fields would mean nothing.
    ASSERT_TRUE(Script::ParseLine(c.line, 7, command, error)) << c.line << ": " << error;
    EXPECT_EQ(command.kind, c.kind) << c.line;
    EXPECT_EQ(command.line, 7);
    // Exact comparison is fine because the fractions used, such as 1.5 and 20.5, have exact binary
    // forms.
    EXPECT_EQ(command.seconds, c.seconds) << c.line;
    EXPECT_EQ(command.x, c.x) << c.line;
    EXPECT_EQ(command.y, c.y) << c.line;
    EXPECT_EQ(command.text, c.text) << c.line;
    EXPECT_EQ(command.finger, c.finger) << c.line;
  }
}

// A line that must be refused, with a piece of text that its error must contain.
struct BadCase {
  const char* line;
  const char* reason;
};

// Wrong shape and wrong range get different reasons: "wait 1e308" is still a finite double and
// fails the range, while "wait 1e400" does not fit a double and is reported like a word that is no
// number. Commands and key names are case-sensitive, so "Wait", "escape" and "key U" fail although
// "wait", "Escape" and "key u" parse. The second number in "tap 10 2O" ends in a letter O, and
// ".png" alone fails despite its ending.
const std::vector<BadCase> kBad = {
    {"jump 1", "unknown command 'jump'"},
    {"Wait 1", "unknown command 'Wait'"},
    {"wait", "expected \"wait SECONDS\""},
    {"wait soon", "expected \"wait SECONDS\""},
    {"wait 1 2", "expected \"wait SECONDS\""},
    {"wait -1", "wait: the seconds must be from 0 to 86400"},
    {"wait 86400.5", "wait: the seconds must be from 0 to 86400"},
    {"wait 1e17", "wait: the seconds must be from 0 to 86400"},
    {"wait 1e308", "wait: the seconds must be from 0 to 86400"},
    {"wait 1e400", "expected \"wait SECONDS\""},
    {"away -2", "away: the seconds must be from 0 to 86400"},
    {"away", "expected \"away SECONDS\""},
    {"tap 1e300 5", "tap X Y: X and Y must be pixels from -8192 to 8192"},
    {"move 5 -8193", "move X Y: X and Y must be pixels from -8192 to 8192"},
    {"wait nan", "expected \"wait SECONDS\""},
    {"tap 10", "expected \"tap X Y\""},
    {"tap 10 2O", "expected \"tap X Y\""},
    {"down 1 2 3", "expected \"down X Y\""},
    {"tapnode", "expected \"tapnode PATH\""},
    {"key", "expected \"key NAME\""},
    {"key Left Shift", "expected \"key NAME\""},
    {"key NoSuchKey", "key: no key is named 'NoSuchKey' (expected Escape, Return, Space"},
    {"key escape", "key: no key is named 'escape'"},
    {"key U", "key: no key is named 'U'"},
    {"shot frame.jpg", "shot: the file must end in .png"},
    {"shot .png", "shot: the file must end in .png"},
    {"dump scene.txt", "dump: the file must end in .json"},
    {"quit now", "expected \"quit\""},
    {"finger 1 2 3", "expected \"finger down|move|up ID X Y\""},
    {"finger tap 1 2 3", "expected \"finger down|move|up ID X Y\""},
    {"finger down 1 2", "expected \"finger down|move|up ID X Y\""},
    {"finger down 20 1 2", "finger: ID must be a whole number from 0 to 19"},
    {"finger up 1.5 1 2", "finger: ID must be a whole number from 0 to 19"},
    {"finger move -1 1 2", "finger: ID must be a whole number from 0 to 19"},
    {"finger down 2 9000 2", "finger down|move|up ID X Y: X and Y must be pixels from -8192 to 8192"},
    {"waithttp 5", "expected \"waithttp\""},
};

TEST(Script, RefusesBadLinesSayingWhy) {
  for (const BadCase& c : kBad) {
    ScriptCommand command;
    std::string error;
    // Unlike the test above, a failure here does not stop the loop, so one run reports each bad
    // row.
    EXPECT_FALSE(Script::ParseLine(c.line, 1, command, error)) << c.line;
    // A substring search lets a row quote only the start of a long message, as the NoSuchKey row
    // does with its list of keys.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.line << ": " << error;
  }
}

}  // namespace
