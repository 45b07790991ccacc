// The program's arguments: what each accepted line runs with, and a named reason for each
// refused one.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

using Args = std::vector<std::string>;

TEST(CommandLine, DefaultsAreTheDesktopGameAtThePortraitReferenceSize) {
  CommandLine parsed;
  std::string error;
  ASSERT_TRUE(CommandLine::Parse({}, parsed, error));
  EXPECT_EQ(parsed.mode, CommandLine::Mode::Desktop);
  EXPECT_EQ(parsed.scene, "game");
  EXPECT_EQ(parsed.width, 720);
  EXPECT_EQ(parsed.height, 1280);
  EXPECT_EQ(parsed.fps, 60);
  // Settings without a default must test as unset, which lets the program tell an option that was
  // left out from one that was given.
  EXPECT_FALSE(parsed.dataDir || parsed.assetsDir || parsed.seed || parsed.script || parsed.frames);
}

TEST(CommandLine, TakesEveryHeadlessOption) {
  CommandLine parsed;
  std::string error;
  // The seed is 2^32 - 1, the largest accepted; one more is refused in the table below. A lone "-"
  // passes as the script value although words such as "--frames" are refused there. The script
  // also stands in for --frames, since the two exclude each other.
  ASSERT_TRUE(CommandLine::Parse({"--headless", "--size", "360x640", "--fps", "30", "--seed", "4294967295",
                                  "--data-dir", "d", "--scene", "demo", "--script", "-", "--assets", "a"},
                                 parsed, error))
      << error;
  EXPECT_EQ(parsed.mode, CommandLine::Mode::Headless);
  EXPECT_EQ(parsed.width, 360);
  EXPECT_EQ(parsed.height, 640);
  EXPECT_EQ(parsed.fps, 30);
  EXPECT_EQ(parsed.seed, 4294967295u);
  EXPECT_EQ(parsed.dataDir, "d");
  EXPECT_EQ(parsed.DataDirectory(), "d");
  EXPECT_EQ(parsed.scene, "demo");
  EXPECT_EQ(parsed.script, "-");
  EXPECT_EQ(parsed.assetsDir, "a");
}

// Option parsing stops at the word prefs. The "--scene x" after it belongs to the subcommand, so
// the parsed scene keeps its default "game"; options meant for the program itself, like
// --data-dir, have to come first.
TEST(CommandLine, HandsEverythingAfterPrefsToThePrefsCommand) {
  CommandLine parsed;
  std::string error;
  ASSERT_TRUE(CommandLine::Parse({"--data-dir", "d", "prefs", "set", "--scene", "x"}, parsed, error)) << error;
  EXPECT_EQ(parsed.mode, CommandLine::Mode::Prefs);
  EXPECT_EQ(parsed.prefsArgs, (Args{"set", "--scene", "x"}));
  EXPECT_EQ(parsed.scene, "game");
}

// The first equals sign ends the name, and the last dot before it separates node from field.
// "UIRoot/Camera.v1.count=" thus gives the node "UIRoot/Camera.v1", the field "count" and an empty
// value.
TEST(CommandLine, SetMayBeGivenSeveralTimesAndSplitsAtTheLastDotBeforeTheEquals) {
  CommandLine parsed;
  std::string error;
  ASSERT_TRUE(CommandLine::Parse(
      {"--headless", "--frames", "1", "--set", "ZDUtilities.baseUrl=http://127.0.0.1:8765/GSrvrsControl/?a=b", "--set",
       "UIRoot/Camera.v1.count=", "--set", "A.b=2"},
      parsed, error))
      << error;
  ASSERT_EQ(parsed.overrides.size(), 3u);
  EXPECT_EQ(parsed.overrides[0].node, "ZDUtilities");
  EXPECT_EQ(parsed.overrides[0].field, "baseUrl");
  // Everything after the first equals sign is value, so the dots of the address and the second
  // equals sign in "a=b" do not split it again.
  EXPECT_EQ(parsed.overrides[0].value, "http://127.0.0.1:8765/GSrvrsControl/?a=b");
  EXPECT_EQ(parsed.overrides[1].node, "UIRoot/Camera.v1");
  EXPECT_EQ(parsed.overrides[1].field, "count");
  // An empty value is accepted, while an empty node or field is refused further down.
  EXPECT_EQ(parsed.overrides[1].value, "");
  EXPECT_EQ(parsed.overrides[2].value, "2");
}

// The reason is a fragment of the message, so a row can pin the part that matters to it and leave
// the rest of the wording free.
struct RefusedCase {
  Args args;
  const char* reason;
};

// Rows with a bad size, rate or seed leave out --frames and --script on purpose: the bad value
// must be named ahead of the missing companion. Several rows sit just past a limit, such as seed
// 4294967296 after 4294967295 and 86400001 frames after 86400000. Others add junk to a good value,
// as in "10x10x" and "6o", and so require the whole word to be read.
const std::vector<RefusedCase> kRefused = {
    {{"--bogus"}, "unknown argument '--bogus'"},
    {{"--scene"}, "--scene needs a value"},
    {{"--scene", "../etc"}, "--scene '../etc'"},
    {{"--scene", "a/b"}, "only letters, digits"},
    {{"--headless", "--size", "720"}, "--size '720'"},
    {{"--headless", "--size", "0x10"}, "--size '0x10'"},
    {{"--headless", "--size", "9000x10"}, "--size '9000x10'"},
    {{"--headless", "--size", "10x10x"}, "--size '10x10x'"},
    {{"--headless", "--fps", "0"}, "--fps '0'"},
    {{"--headless", "--fps", "6o"}, "--fps '6o'"},
    {{"--headless", "--seed", "-1"}, "--seed '-1'"},
    {{"--headless", "--seed", "4294967296"}, "--seed '4294967296'"},
    {{"--headless", "--frames", "-3"}, "--frames '-3'"},
    {{"--headless", "--frames", "86400001"},
     "--frames '86400001': expected a whole number of frames from 0 to 86400000"},
    {{"--data-dir", "--headless", "prefs", "list"}, "--data-dir needs a path, not '--headless' (write ./--headless"},
    {{"--headless", "--script", "--frames", "3"}, "--script needs a path, not '--frames'"},
    {{"--headless", "--script", ""}, "--script needs a file"},
    {{"--headless", "--script", "s.txt", "--frames", "3"}, "do not go together"},
    {{"--headless", "--seed", "3"}, "--headless needs --frames N or --script FILE"},
    {{"--frames", "10"}, "--frames works only with --headless"},
    {{"--headless", "--headless"}, "--headless is given twice"},
    {{"--scene", "a", "--scene", "b"}, "--scene is given twice"},
    {{"--scene", "demo", "prefs", "list"}, "--scene does not go with prefs"},
    {{"--set", "baseUrl=x"}, "--set 'baseUrl=x': expected NODE.FIELD=VALUE"},
    {{"--set", "ZDUtilities.baseUrl"}, "--set 'ZDUtilities.baseUrl': expected NODE.FIELD=VALUE"},
    {{"--set", ".baseUrl=x"}, "expected NODE.FIELD=VALUE"},
    {{"--set", "ZDUtilities.=x"}, "expected NODE.FIELD=VALUE"},
    {{"--set", "A.b=1", "prefs", "list"}, "--set does not go with prefs"},
    {{"--data-dir", ""}, "--data-dir needs a directory"},
    {{"--assets", ""}, "--assets needs a directory"},
    {{"--assets", "a", "prefs", "list"}, "--assets does not go with prefs"},
};

TEST(CommandLine, RefusesBadArgumentsNamingThem) {
  for (const RefusedCase& c : kRefused) {
    // A new result for each row keeps an option from an earlier row from counting as already
    // given.
    CommandLine parsed;
    std::string error;
    EXPECT_FALSE(CommandLine::Parse(c.args, parsed, error)) << ::testing::PrintToString(c.args);
    EXPECT_NE(error.find(c.reason), std::string::npos) << ::testing::PrintToString(c.args) << ": " << error;
  }
}

}  // namespace
