// The `prefs` command line on a real preference file: each subcommand, its output and exit
// status, and what the file holds afterwards.
#include "app/PrefsCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <optional>
#include <sstream>

#include "TempDirectory.h"
#include "platform/backend/sqlite/OtherProgram.h"
#include "app/DataDirectory.h"
#include "platform/backend/sqlite/SqlitePreferenceStore.h"

namespace {

using Entry = PreferenceStore::Entry;

// Each row is one run of the command on a freshly seeded directory. Because `after` lists the
// complete contents of the store, a row also fails when the command changes a key it was not asked
// about.
struct PrefsCase {
  const char* name;
  std::vector<std::string> args;
  // The rows expect 0 for a command carried out, 1 for a key that is not stored, and 2 for
  // arguments or values the command refuses.
  int status;
  std::string out;  // what the output begins with; nothing when empty
  // Searched for anywhere in the error output; when empty, the command must print no error at all.
  std::string errContains;
  // Compared element by element with List(), so the entries must stand in the order List() gives
  // them, which is by key.
  std::vector<Entry> after;
};

// Every case starts from these stored values.
const std::vector<Entry> kSeeded = {{"PlayerScore", true, "300"}, {"VAOpened", false, "say \"hi\"\nbye"}};

// Meant for a key that is not seeded. A seeded key would end up in the list twice, which is why
// the rows that overwrite one spell out their entries by hand.
std::vector<Entry> With(Entry added) {
  std::vector<Entry> entries = kSeeded;
  entries.push_back(std::move(added));
  // The order is by character code, not alphabetical: "4_grillory_item" lands before
  // "PlayerScore", while "soundEnabled" lands after "VAOpened" because capitals sort before small
  // letters.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  return entries;
}

// The rows copy kSeeded when this table is initialised, so the table has to stay below kSeeded in
// the file; objects at this scope are initialised in the order they are defined.
const std::vector<PrefsCase> kCases = {
    {"list", {"list"}, 0, "PlayerScore=300\nVAOpened=\"say \\\"hi\\\"\\nbye\"\n", "", kSeeded},
    {"get integer", {"get", "PlayerScore"}, 0, "300\n", "", kSeeded},
    {"get text unquoted, escaped", {"get", "VAOpened"}, 0, "say \"hi\"\\nbye\n", "", kSeeded},
    {"get missing key", {"get", "Nope"}, 1, "", "no preference named \"Nope\"", kSeeded},
    {"set integer", {"set", "soundEnabled", "1"}, 0, "", "", With({"soundEnabled", true, "1"})},
    {"set overwrites", {"set", "PlayerScore", "-5"}, 0, "", "", {{"PlayerScore", true, "-5"}, kSeeded[1]}},
    {"set int minimum",
     {"set", "PlayerScore", "-2147483648"},
     0,
     "",
     "",
     {{"PlayerScore", true, "-2147483648"}, kSeeded[1]}},
    {"set beyond int refused", {"set", "TimerModeWins", "2147483648"}, 2, "", "0 to 2147483647", kSeeded},
    {"set text", {"set", "IsPlayerScoreSet", "True"}, 0, "", "", With({"IsPlayerScoreSet", false, "True"})},
    {"set unknown key refused, naming the keys",
     {"set", "TotalDays", "5"},
     2,
     "",
     "the game has no preference \"TotalDays\"; the keys are: 10_grillory_item, 1_grillory_adon",
     kSeeded},
    {"set catalog key beyond the catalog", {"set", "11_grillory_item", "1"}, 2, "", "no preference", kSeeded},
    {"set game integer", {"set", "TotalDaysCount", "12"}, 0, "", "", With({"TotalDaysCount", true, "12"})},
    {"set game integer to text",
     {"set", "TotalDaysCount", "abc"},
     2,
     "",
     "\"TotalDaysCount\" holds a whole number",
     kSeeded},
    {"set game integer to 20 digits",
     {"set", "PlayerScore", "12345678901234567890"},
     2,
     "",
     "-2147483648 to 2147483647",
     kSeeded},
    {"set game integer to a decimal", {"set", "soundEnabled", "1.0"}, 2, "", "not \"1.0\"", kSeeded},
    {"set game text to digits", {"set", "VAOpened", "123"}, 0, "", "", {kSeeded[0], {"VAOpened", false, "123"}}},
    {"set catalog text to digits", {"set", "4_grillory_item", "1"}, 0, "", "", With({"4_grillory_item", false, "1"})},
    {"set empty key", {"set", "", "1"}, 2, "", "a preference key cannot be empty", kSeeded},
    {"set spaced text kept as written", {"set", "VAOpened", " 7"}, 0, "", "", {kSeeded[0], {"VAOpened", false, " 7"}}},
    {"set empty text", {"set", "VAOpened", ""}, 0, "", "", {kSeeded[0], {"VAOpened", false, ""}}},
    {"reset", {"reset"}, 0, "deleted 2 preferences from ", "", {}},
    {"keys", {"keys"}, 0, "10_grillory_item\n1_grillory_adon\n", "", kSeeded},
    {"no subcommand", {}, 2, "", kPrefsUsage, kSeeded},
    {"unknown subcommand", {"delete", "PlayerScore"}, 2, "", kPrefsUsage, kSeeded},
    {"list with an argument", {"list", "x"}, 2, "", kPrefsUsage, kSeeded},
    {"get without key", {"get"}, 2, "", kPrefsUsage, kSeeded},
    {"set without value", {"set", "PlayerScore"}, 2, "", kPrefsUsage, kSeeded},
    {"set with extra word", {"set", "PlayerScore", "1", "w"}, 2, "", kPrefsUsage, kSeeded},
    {"reset with an argument", {"reset", "all"}, 2, "", kPrefsUsage, kSeeded},
};

// The store is a local variable, so it is gone before the command or another program opens the
// same file.
void Seed(const std::filesystem::path& dataDir) {
  SqlitePreferenceStore store(PreferenceFile(dataDir), SqlitePreferenceStore::PrintWarningToStderr);
  // These two values repeat kSeeded by hand, and later tests check for the 300 as well, so a
  // change here has to be made in those places too. An integer comes back from List() as its
  // decimal text, hence "300" there.
  store.SetInt("PlayerScore", 300);
  store.SetString("VAOpened", "say \"hi\"\nbye");
}

TEST(PrefsCommand, EachSubcommandGivesItsOutputStatusAndStoredState) {
  for (const PrefsCase& c : kCases) {
    // A new directory for each row keeps what one row writes out of the next.
    TempDirectory dir;
    Seed(dir.Path());
    std::ostringstream out;
    std::ostringstream err;

    const int status = RunPrefsCommand(c.args, dir.Path(), out, err);

    EXPECT_EQ(status, c.status) << c.name;
    // An empty expectation needs its own branch: as a prefix of length 0 it would match any
    // output.
    if (c.out.empty()) {
      EXPECT_EQ(out.str(), "") << c.name;
    } else {
      // Only the beginning is compared, since the reset row goes on with more text after "from "
      // and the keys row gives just the first two names. Output shorter than expected still fails,
      // as substr then returns all of it.
      EXPECT_EQ(out.str().substr(0, c.out.size()), c.out) << c.name;
    }
    if (c.errContains.empty()) {
      EXPECT_EQ(err.str(), "") << c.name;
    } else {
      EXPECT_NE(err.str().find(c.errContains), std::string::npos) << c.name << ": " << err.str();
    }
    // A new store opened after the command has returned reads what the file holds, not what the
    // command had in memory.
    SqlitePreferenceStore store(PreferenceFile(dir.Path()), SqlitePreferenceStore::PrintWarningToStderr);
    EXPECT_EQ(store.List(), c.after) << c.name;
  }
}

TEST(PrefsCommand, BadArgumentsTouchNoFiles) {
  TempDirectory dir;
  // The test never creates this folder, so its existence afterwards could only come from the
  // command.
  const std::filesystem::path dataDir = dir.Path() / "data";
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunPrefsCommand({"bogus"}, dataDir, out, err), 2);
  // The whole message is compared here, while the table above only looks for the usage text
  // somewhere in it.
  EXPECT_EQ(err.str(), std::string(kPrefsUsage) + "\n");
  EXPECT_FALSE(std::filesystem::exists(dataDir));
}

TEST(PrefsCommand, ReadingAMissingDataDirectoryCreatesNothing) {
  TempDirectory dir;
  // Two missing levels, so that creating just the upper one would be noticed too; the last check
  // therefore looks at "new" and not at "deeper".
  const std::filesystem::path dataDir = dir.Path() / "new" / "deeper";
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunPrefsCommand({"list"}, dataDir, out, err), 0);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "");
  // The streams are shared with the list call above. That call was just shown to leave `err`
  // empty, so the message found next comes from this one.
  EXPECT_EQ(RunPrefsCommand({"get", "PlayerScore"}, dataDir, out, err), 1);
  EXPECT_NE(err.str().find("no preference named \"PlayerScore\""), std::string::npos) << err.str();
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "new"));
}

// Every integer the game reads, with the values that mean something to it: set takes each
// end and refuses the 32-bit extremes and the first value past either end, naming the range.
TEST(PrefsCommand, SetKeepsEveryGameIntegerInItsRange) {
  const struct {
    const char* key;
    // Both ends belong to the range.
    int min, max;
  } keys[] = {
      {"CurrentMonth", 1, 12},
      {"CurrentDayIndex", 1, 31},
      {"TotalDaysCount", 1, 100000},
      {"CareerModeTarget", 1, 1000000},
      {"CareerModeTimer", 0, 100000},
      {"UnlockItemIndex", 0, 13},
      {"TimerModeTarget", 1, 1000000},
      {"TimerModeTimer", 0, 100000},
      {"TimerModeWins", 0, INT_MAX},
      {"FirstSessionPlayed", 0, 1},
      {"VAIndex", 0, 2},
      {"USERCONSENT", 0, 1},
      {"soundEnabled", 0, 1},
      {"showAds", 0, 1},
      {"rateClicked", 0, 1},
      {"prefsSet", 0, 1},
  };
  for (const auto& k : keys) {
    const std::string range = std::to_string(k.min) + " to " + std::to_string(k.max);
    // The sums are done in long long because an int would overflow: for TimerModeWins the value
    // past the upper end is 2147483648.
    std::vector<long long> refused = {INT_MIN, INT_MAX, k.min - 1LL, k.max + 1LL};
    // An extreme that is itself allowed must not be expected to fail. For TimerModeWins this drops
    // INT_MAX and leaves -2147483648, -1 and 2147483648.
    std::erase_if(refused, [&](long long v) { return v >= k.min && v <= k.max; });
    TempDirectory dir;
    for (long long value : refused) {
      SCOPED_TRACE(std::string(k.key) + " " + std::to_string(value));
      std::ostringstream out, err;
      EXPECT_EQ(RunPrefsCommand({"set", k.key, std::to_string(value)}, dir.Path(), out, err), 2);
      // For CurrentMonth and 13 the text is: "CurrentMonth" holds a whole number from 1 to 12, not
      // "13".
      EXPECT_NE(err.str().find("\"" + std::string(k.key) + "\" holds a whole number from " + range + ", not \"" +
                               std::to_string(value) + "\""),
                std::string::npos)
          << err.str();
    }
    // The order matters: the upper end is written last, and the check after the loop expects to
    // find exactly that value.
    for (int value : {k.min, k.max}) {
      SCOPED_TRACE(std::string(k.key) + " " + std::to_string(value));
      std::ostringstream out, err;
      EXPECT_EQ(RunPrefsCommand({"set", k.key, std::to_string(value)}, dir.Path(), out, err), 0) << err.str();
    }
    SqlitePreferenceStore store(PreferenceFile(dir.Path()), SqlitePreferenceStore::PrintWarningToStderr);
    // One entry is expected although two values were accepted, because the second set replaces the
    // first under the same key.
    EXPECT_EQ(store.List(), (std::vector<Entry>{{k.key, true, std::to_string(k.max)}})) << "nothing refused was kept";
  }
}

// Keys come from the file as they are: none may forge a line or reach the terminal raw.
TEST(PrefsCommand, ListEscapesKeysAsWellAsValues) {
  TempDirectory dir;
  {
    // The inner block destroys this store before the command opens the file.
    SqlitePreferenceStore store(PreferenceFile(dir.Path()));
    // Printed raw, the line break in this key would put a second line in the list that reads like
    // a PlayerScore entry.
    store.SetInt("a\nPlayerScore=999", 1);
    // The character \x1b starts a terminal control sequence, so it has to come out as the four
    // visible characters, in the key as well as in the value.
    store.SetString("b\x1b[31m", "\x1b]0;title\x07");
    // The backslash at the end of the key has to be doubled. Left single, it would stand right
    // before the separating = and make it look like an escaped one that belongs to the key.
    store.SetInt("c=d\\", 2);
  }
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunPrefsCommand({"list"}, dir.Path(), out, err), 0);
  EXPECT_EQ(out.str(),
            "a\\nPlayerScore\\=999=1\n"
            "b\\x1b[31m=\"\\x1b]0;title\\x07\"\n"
            "c\\=d\\\\=2\n");
}

// Another program holding the file: a write that cannot be made says so and fails; a
// program that only reads does not keep the write from being made, nor draws a warning.
TEST(PrefsCommand, SetReportsOnlyWhatReallyHappenedWhileAnotherProgramUsesTheFile) {
  for (const auto holds : {OtherProgram::Holds::WriteLock, OtherProgram::Holds::ReadSnapshot}) {
    // Of the two ways to hold the file, only the write lock is expected to stop the command; all
    // expectations below follow from this flag.
    const bool locked = holds == OtherProgram::Holds::WriteLock;
    TempDirectory dir;
    Seed(dir.Path());
    std::ostringstream out;
    std::ostringstream err;
    {
      // The hold lasts until the end of this block, so the store that checks the result below
      // opens the file after it has been let go.
      OtherProgram other(PreferenceFile(dir.Path()), holds);
      EXPECT_EQ(RunPrefsCommand({"set", "PlayerScore", "7"}, dir.Path(), out, err), locked ? 1 : 0);
    }
    if (locked) {
      EXPECT_NE(err.str().find("could not store \"PlayerScore\""), std::string::npos) << err.str();
      const std::string said = err.str();
      // Exactly one line break means the failure is told once, without a separate warning from the
      // store next to it.
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    } else {
      EXPECT_EQ(err.str(), "");
    }
    SqlitePreferenceStore store(PreferenceFile(dir.Path()));
    // 300 is the seeded value, so a refused write must have left it as it was.
    EXPECT_EQ(store.GetInt("PlayerScore", 0), locked ? 300 : 7);
  }
}

// Writing to a store that lives only in memory would claim a change that is not kept.
TEST(PrefsCommand, AnUnusableDataDirectoryFailsWithTheReason) {
  TempDirectory dir;
  const std::filesystem::path notADirectory = dir.Path() / "file";
  // The temporary stream is closed at the end of this statement, so a finished ordinary file
  // stands where the command needs a folder.
  std::ofstream(notADirectory) << "x";
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunPrefsCommand({"set", "PlayerScore", "1"}, notADirectory, out, err), 1);
  EXPECT_NE(err.str().find(notADirectory.string()), std::string::npos) << err.str();
}

// Each command whose file cannot be opened says why in one line and fails: reading the
// preferences is not told that settings will not be kept, and a data folder that is a file
// is no empty list.
TEST(PrefsCommand, AFileThatCannotBeOpenedFailsWithItsCauseInOneLine) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool held;  // else --data-dir names a file
    std::string says;
  };
  const std::vector<Case> cases = {
      {"get while held", {"get", "PlayerScore"}, true, "cannot read the preferences: "},
      {"list while held", {"list"}, true, "cannot read the preferences: "},
      {"set while held", {"set", "PlayerScore", "7"}, true, "cannot store \"PlayerScore\": "},
      {"list in a file", {"list"}, false, "cannot read the preferences: "},
      {"get in a file", {"get", "PlayerScore"}, false, "cannot read the preferences: "},
  };
  for (const Case& c : cases) {
    TempDirectory dir;
    Seed(dir.Path());
    // In the cases that are not held, the preference file itself is passed as the data folder, so
    // the path exists but is not a folder.
    const std::filesystem::path dataDir = c.held ? dir.Path() : dir.Path() / "prefs.db";
    std::ostringstream out;
    std::ostringstream err;
    {
      // Optional, so that the file is held only in the cases that ask for it, and let go at the
      // end of the block in time for the last check to read it.
      std::optional<OtherProgram> other;
      if (c.held) other.emplace(PreferenceFile(dir.Path()), OtherProgram::Holds::Exclusive);
      EXPECT_EQ(RunPrefsCommand(c.args, dataDir, out, err), 1) << c.name;
    }
    const std::string said = err.str();
    EXPECT_EQ(out.str(), "") << c.name;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.name << ": " << said;
    EXPECT_NE(said.find(c.says), std::string::npos) << c.name << ": " << said;
    EXPECT_NE(said.find(c.held ? "held by another program" : "is not a folder"), std::string::npos) << said;
    EXPECT_EQ(said.find("will not be kept"), std::string::npos) << c.name << ": " << said;
    // Checked for the reading commands too; for the refused set it shows that the 7 did not get
    // into the file.
    EXPECT_EQ(SqlitePreferenceStore(PreferenceFile(dir.Path())).GetInt("PlayerScore", 0), 300) << c.name;
  }
}

TEST(PrefsCommand, ADamagedFileIsReportedAndSetAside) {
  TempDirectory dir;
  std::ofstream(PreferenceFile(dir.Path())) << "this is not a database, it is a note that is long enough";
  std::ostringstream out;
  std::ostringstream err;
  // Damage does not make list fail: it reports no preferences and status 0, and the error output
  // names the file the damaged one was put aside as.
  EXPECT_EQ(RunPrefsCommand({"list"}, dir.Path(), out, err), 0);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find("prefs.db.corrupt-"), std::string::npos) << err.str();
}

}  // namespace
