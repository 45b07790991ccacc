// The program's command-line manners, run as a player would: --version and --help, errors
// that begin with the program's name, a misspelt scene answered with the scene names, the
// prefs command refusing keys the game never reads, and a console that stays quiet unless
// asked with --verbose.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "GrilloryProcess.h"
#include "TempDirectory.h"

namespace {

using Args = std::vector<std::string>;

// Every line of an error output begins with "grillory: ", or is part of the usage.
void ExpectEveryLineNamed(const std::string& err, const Args& args) {
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);) {
    // The second prefix is seven spaces, the width of "usage: ", so continuation lines of the
    // usage pass too. With a start position of 0, rfind only tests the beginning of the line. An
    // empty line matches neither prefix and fails; wholly empty output passes.
    const bool usage = line.rfind("usage: grillory", 0) == 0 || line.rfind("       ", 0) == 0;
    EXPECT_TRUE(line.rfind("grillory: ", 0) == 0 || usage) << ::testing::PrintToString(args) << ": " << line;
  }
}

TEST(CommandLineConventions, VersionAndHelpGoToStandardOutput) {
  const auto version = GrilloryProcess::Run({"--version"});
  EXPECT_EQ(version.status, 0);
  // regex_match must consume the whole output, so "grillory 1.2.3\n" passes, while "grillory
  // 1.2\n" or a second line fails.
  EXPECT_TRUE(std::regex_match(version.out, std::regex("grillory [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << version.out;

  const auto help = GrilloryProcess::Run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: grillory", 0), 0u) << help.out;
  for (const char* option :
       {"--scene NAME", "--data-dir DIR", "--assets DIR", "--set NODE.FIELD=VALUE", "--verbose", "--headless",
        "--size WxH", "--fps N", "--seed N", "--script FILE|-", "--frames N", "prefs ...", "--help", "--version"}) {
    // One line per option: the option first, then what it does.
    const std::regex line(std::string("\n  ") + std::regex_replace(option, std::regex("[.|]"), "\\$&") + "[ ,].*\\w");
    // The pattern's leading newline and two spaces tie the option to the start of a line, and
    // since "." does not cross a newline, the description must follow on that same line. Escaping
    // matters for "--script FILE|-": a bare "|" would split the pattern into two alternatives,
    // either of which could match alone.
    EXPECT_TRUE(std::regex_search(help.out, line)) << option << " has no line of its own:\n" << help.out;
  }
}

struct Refusal {
  Args args;
  std::string input;  // standard input
  // Looked for anywhere in standard error. An entry ending in a newline also fixes where the
  // message ends; the others leave the rest of the line open.
  std::string says;
};

TEST(CommandLineConventions, ErrorsNameTheProgramAndWhatWasWrong) {
  TempDirectory dir;
  const std::string data = (dir.Path() / "data").string();
  const std::vector<Refusal> cases = {
      {{"--bogus"}, "", "grillory: unknown argument '--bogus'"},
      {{"--headless", "--frames", "1", "--scene", "gmae", "--data-dir", data},
       "",
       "grillory: no scene 'gmae'; the scenes are: demo, eating, game, items, studio\n"},
      {{"--headless", "--scene", "demo", "--data-dir", data, "--script", "-"},
       "jump\n",
       "grillory: standard input:1: unknown command 'jump' (expected one of "},
      {{"--data-dir", data, "prefs", "set", "TotalDays", "5"},
       "",
       "grillory: the game has no preference \"TotalDays\"; the keys are: "},
  };
  for (const Refusal& c : cases) {
    const auto run = GrilloryProcess::Run(c.args, c.input);
    EXPECT_EQ(run.status, 2) << ::testing::PrintToString(c.args) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << ::testing::PrintToString(c.args) << run.err;
    ExpectEveryLineNamed(run.err, c.args);
  }
  // These two are picked by position, so keep the script case third and the prefs case fourth in
  // the table. Their entries stop where the list of names begins; the runs here check names from
  // those lists.
  const auto script = GrilloryProcess::Run(cases[2].args, cases[2].input);
  EXPECT_NE(script.err.find("waithttp"), std::string::npos) << script.err;
  const auto prefs = GrilloryProcess::Run(cases[3].args);
  EXPECT_NE(prefs.err.find("TotalDaysCount"), std::string::npos) << prefs.err;
  EXPECT_NE(prefs.err.find("10_grillory_item"), std::string::npos) << prefs.err;
}

TEST(CommandLineConventions, PrefsResetSaysWhatItDeleted) {
  TempDirectory dir;
  const std::string data = (dir.Path() / "data").string();
  ASSERT_EQ(GrilloryProcess::Run({"--data-dir", data, "prefs", "set", "TotalDaysCount", "5"}).status, 0);
  ASSERT_EQ(GrilloryProcess::Run({"--data-dir", data, "prefs", "set", "USERCONSENT", "1"}).status, 0);
  const auto reset = GrilloryProcess::Run({"--data-dir", data, "prefs", "reset"});
  EXPECT_EQ(reset.status, 0) << reset.err;
  // Only the beginning is compared; the count must match the two keys set above, each by its own
  // process sharing this data directory.
  EXPECT_EQ(reset.out.rfind("deleted 2 preferences from ", 0), 0u) << reset.out;
  // A further process reads the store again, so the deletion is checked beyond what reset
  // reported.
  EXPECT_EQ(GrilloryProcess::Run({"--data-dir", data, "prefs", "list"}).out, "");
}

TEST(CommandLineConventions, TheConsoleShowsInformationOnlyWhenVerbose) {
  TempDirectory dir;
  // Both runs share these arguments and this data directory, so the second starts from whatever
  // the first left there.
  const Args run = {"--headless",
                    "--frames",
                    "30",
                    "--data-dir",
                    (dir.Path() / "data").string(),
                    "--set",
                    "ZDUtilities.baseUrl=http://127.0.0.1:9/GSrvrsControl/"};
  const auto quiet = GrilloryProcess::Run(run);
  EXPECT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.err.find("[info]"), std::string::npos) << quiet.err;

  Args verboseArgs = run;
  verboseArgs.push_back("--verbose");
  const auto verbose = GrilloryProcess::Run(verboseArgs);
  EXPECT_EQ(verbose.status, 0) << verbose.err;
  // This also gives the quiet run its meaning: it shows that such a start does log information,
  // which "[info]" being absent above could not prove alone.
  EXPECT_NE(verbose.err.find("[info] Creating Menu MainMenu"), std::string::npos) << verbose.err;
}

}  // namespace
