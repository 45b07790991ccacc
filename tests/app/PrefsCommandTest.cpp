// The `prefs` command line on a real preference file: each subcommand, its output and exit
// status, and what the file holds afterwards.
#include "app/PrefsCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TempDirectory.h"
#include "app/DataDirectory.h"
#include "platform/backend/sqlite/SqlitePreferenceStore.h"

namespace {

using Entry = PreferenceStore::Entry;

struct PrefsCase {
  const char* name;
  std::vector<std::string> args;
  int status;
  std::string out;
  std::string errContains;
  std::vector<Entry> after;
};

// Every case starts from these stored values.
const std::vector<Entry> kSeeded = {{"PlayerScore", true, "300"}, {"VAOpened", false, "say \"hi\"\nbye"}};

std::vector<Entry> With(Entry added) {
  std::vector<Entry> entries = kSeeded;
  entries.push_back(std::move(added));
  return entries;
}

const std::vector<PrefsCase> kCases = {
    {"list", {"list"}, 0, "PlayerScore=300\nVAOpened=\"say \\\"hi\\\"\\nbye\"\n", "", kSeeded},
    {"get integer", {"get", "PlayerScore"}, 0, "300\n", "", kSeeded},
    {"get text unquoted", {"get", "VAOpened"}, 0, "say \"hi\"\nbye\n", "", kSeeded},
    {"get missing key", {"get", "Nope"}, 1, "", "no preference named \"Nope\"", kSeeded},
    {"set integer", {"set", "soundEnabled", "1"}, 0, "", "", With({"soundEnabled", true, "1"})},
    {"set overwrites", {"set", "PlayerScore", "-5"}, 0, "", "", {{"PlayerScore", true, "-5"}, kSeeded[1]}},
    {"set int minimum", {"set", "n", "-2147483648"}, 0, "", "", With({"n", true, "-2147483648"})},
    {"set beyond int is text", {"set", "n", "2147483648"}, 0, "", "", With({"n", false, "2147483648"})},
    {"set text", {"set", "name", "True"}, 0, "", "", With({"name", false, "True"})},
    {"set number with junk is text", {"set", "n", "12abc"}, 0, "", "", With({"n", false, "12abc"})},
    {"set spaced number is text", {"set", "n", " 7"}, 0, "", "", With({"n", false, " 7"})},
    {"set decimal is text", {"set", "n", "1.5"}, 0, "", "", With({"n", false, "1.5"})},
    {"set empty is text", {"set", "n", ""}, 0, "", "", With({"n", false, ""})},
    {"reset", {"reset"}, 0, "", "", {}},
    {"no subcommand", {}, 2, "", kPrefsUsage, kSeeded},
    {"unknown subcommand", {"delete", "PlayerScore"}, 2, "", kPrefsUsage, kSeeded},
    {"list with an argument", {"list", "x"}, 2, "", kPrefsUsage, kSeeded},
    {"get without key", {"get"}, 2, "", kPrefsUsage, kSeeded},
    {"set without value", {"set", "PlayerScore"}, 2, "", kPrefsUsage, kSeeded},
    {"set with extra word", {"set", "k", "v", "w"}, 2, "", kPrefsUsage, kSeeded},
    {"reset with an argument", {"reset", "all"}, 2, "", kPrefsUsage, kSeeded},
};

void Seed(const std::filesystem::path& dataDir) {
  SqlitePreferenceStore store(PreferenceFile(dataDir), SqlitePreferenceStore::PrintWarningToStderr);
  store.SetInt("PlayerScore", 300);
  store.SetString("VAOpened", "say \"hi\"\nbye");
}

TEST(PrefsCommand, EachSubcommandGivesItsOutputStatusAndStoredState) {
  for (const PrefsCase& c : kCases) {
    TempDirectory dir;
    Seed(dir.Path());
    std::ostringstream out;
    std::ostringstream err;

    const int status = RunPrefsCommand(c.args, dir.Path(), out, err);

    EXPECT_EQ(status, c.status) << c.name;
    EXPECT_EQ(out.str(), c.out) << c.name;
    if (c.errContains.empty()) {
      EXPECT_EQ(err.str(), "") << c.name;
    } else {
      EXPECT_NE(err.str().find(c.errContains), std::string::npos) << c.name << ": " << err.str();
    }
    SqlitePreferenceStore store(PreferenceFile(dir.Path()), SqlitePreferenceStore::PrintWarningToStderr);
    EXPECT_EQ(store.List(), c.after) << c.name;
  }
}

TEST(PrefsCommand, BadArgumentsTouchNoFiles) {
  TempDirectory dir;
  const std::filesystem::path dataDir = dir.Path() / "data";
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunPrefsCommand({"bogus"}, dataDir, out, err), 2);
  EXPECT_EQ(err.str(), std::string(kPrefsUsage) + "\n");
  EXPECT_FALSE(std::filesystem::exists(dataDir));
}

TEST(PrefsCommand, ListsAFreshDataDirectoryAsEmpty) {
  TempDirectory dir;
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunPrefsCommand({"list"}, dir.Path() / "new", out, err), 0);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "");
}

// Writing to a store that lives only in memory would claim a change that is not kept.
TEST(PrefsCommand, AnUnusableDataDirectoryFailsWithTheReason) {
  TempDirectory dir;
  const std::filesystem::path notADirectory = dir.Path() / "file";
  std::ofstream(notADirectory) << "x";
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunPrefsCommand({"set", "k", "1"}, notADirectory, out, err), 1);
  EXPECT_NE(err.str().find(notADirectory.string()), std::string::npos) << err.str();
}

TEST(PrefsCommand, ADamagedFileIsReportedAndSetAside) {
  TempDirectory dir;
  std::ofstream(PreferenceFile(dir.Path())) << "this is not a database, it is a note that is long enough";
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunPrefsCommand({"list"}, dir.Path(), out, err), 0);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find("prefs.db.corrupt-"), std::string::npos) << err.str();
}

}  // namespace
