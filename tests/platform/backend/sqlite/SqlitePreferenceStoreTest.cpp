// The SQLite preference store against real database files in a temporary directory:
// values and types, persistence, damaged files, unusable locations and a killed writer.
#include "platform/backend/sqlite/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <optional>
#include <regex>

#include "TempDirectory.h"
#include "platform/backend/sqlite/OtherProgram.h"

namespace {

using Entry = PreferenceStore::Entry;

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what the file held. The temporary stream closes at the end of the statement, so the
// bytes can be read back on return.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// Appends to the whole name, giving prefs.db-wal; the path operator / would make a child of it
// instead.
std::filesystem::path WithSuffixOf(const std::filesystem::path& file, const char* suffix) {
  return file.string() + suffix;
}

// Goes straight to SQLite, past the store, to build databases the store would not make.
// sqlite3_open creates the file if it is absent.
void RunSql(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A real store with enough data to span several pages, closed so that it is one file.
void WriteLargeStore(const std::filesystem::path& file) {
  // Has its own silent warning sink, so preparing a file adds nothing to the fixture's warnings.
  SqlitePreferenceStore store(file, [](const std::string&) {});
  // The values alone are 20000 bytes, more than four pages of 4096, so the truncating cases below
  // really cut something off.
  for (int i = 0; i < 200; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
}

// Gives each test its own directory and store path, and collects what the stores report. A test
// may open the same path several times, together or one after another, and all those stores add to
// one warnings list.
class SqlitePreferenceStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<SqlitePreferenceStore> Open() { return OpenAt(file); }

  std::unique_ptr<SqlitePreferenceStore> OpenAt(const std::filesystem::path& at) {
    // The callback holds this fixture's address, so the store must be gone before the fixture is.
    return std::make_unique<SqlitePreferenceStore>(at, [this](const std::string& text) { warnings.push_back(text); });
  }

  // The files beside the store whose names say they were set aside.
  std::vector<std::filesystem::path> SetAsideFiles() const {
    // The name carries eight digits, six digits and, if needed, a number such as -1 that tells
    // apart files set aside under the same stamp. The whole name must match, so companions like
    // prefs.db-wal are not counted.
    static const std::regex name(R"(prefs\.db\.corrupt-\d{8}-\d{6}(-\d+)?)");
    std::vector<std::filesystem::path> found;
    for (const auto& item : std::filesystem::directory_iterator(dir.Path())) {
      if (std::regex_match(item.path().filename().string(), name)) found.push_back(item.path());
    }
    // Directory iteration has no fixed order.
    std::sort(found.begin(), found.end());
    return found;
  }

  TempDirectory dir;
  // Built from dir, so it must stay declared after it: members are initialised in order of
  // declaration.
  std::filesystem::path file = dir.Path() / "prefs.db";
  std::vector<std::string> warnings;
};

TEST_F(SqlitePreferenceStoreTest, ValuesRoundTripAndSurviveReopening) {
  const std::vector<std::pair<std::string, int>> ints = {
      {"zero", 0}, {"minusOne", -1}, {"max", INT_MAX}, {"min", INT_MIN}};
  // The utf8 text is split in two literals because the e after \x9F would be read as another hex
  // digit. The nul text gives its length, 3, since otherwise it would end at the zero byte.
  const std::vector<std::pair<std::string, std::string>> strings = {
      {"empty", ""},
      {"flag", "True"},
      {"quotes", "say \"hi\" and 'bye'"},
      {"lines", "one\ntwo"},
      {"utf8",
       "Gr\xC3\xB6\xC3\x9F"
       "e \xF0\x9F\x8D\x94"},
      {"nul", std::string("a\0b", 3)},
  };
  {
    // The inner block closes the store, so the second round of reads comes from the file and not
    // from this object.
    auto opened = Open();
    PreferenceStore& store = *opened;
    for (const auto& [key, value] : ints) store.SetInt(key, value);
    for (const auto& [key, value] : strings) store.SetString(key, value);
    // 42 and "default" are not among the stored values, so a lost key cannot pass for a stored
    // one.
    for (const auto& [key, value] : ints) EXPECT_EQ(store.GetInt(key, 42), value) << key;
    for (const auto& [key, value] : strings) EXPECT_EQ(store.GetString(key, "default"), value) << key;
  }
  auto reopened = Open();
  PreferenceStore& store = *reopened;
  for (const auto& [key, value] : ints) EXPECT_EQ(store.GetInt(key, 42), value) << key;
  for (const auto& [key, value] : strings) EXPECT_EQ(store.GetString(key, "default"), value) << key;
  EXPECT_TRUE(warnings.empty());
}

TEST_F(SqlitePreferenceStoreTest, MissingKeyGivesTheDefault) {
  auto opened = Open();
  PreferenceStore& store = *opened;
  EXPECT_FALSE(store.HasKey("absent"));
  EXPECT_EQ(store.GetInt("absent"), 0);
  EXPECT_EQ(store.GetInt("absent", 7), 7);
  EXPECT_EQ(store.GetString("absent"), "");
  EXPECT_EQ(store.GetString("absent", "x"), "x");
  EXPECT_FALSE(store.HasKey("absent")) << "reading must not create the key";
}

TEST_F(SqlitePreferenceStoreTest, ReadingTheOtherTypeGivesTheDefault) {
  auto opened = Open();
  PreferenceStore& store = *opened;
  store.SetInt("number", 5);
  store.SetString("digits", "5");
  // The type is part of what is stored: a read of the other type gets the caller's default, in
  // both directions, while HasKey still finds the key.
  EXPECT_EQ(store.GetString("number", "none"), "none");
  EXPECT_EQ(store.GetInt("digits", -1), -1) << "text is never parsed as a number";
  EXPECT_TRUE(store.HasKey("number"));
  EXPECT_TRUE(store.HasKey("digits"));
}

TEST_F(SqlitePreferenceStoreTest, WritingReplacesValueAndType) {
  auto opened = Open();
  PreferenceStore& store = *opened;
  store.SetInt("k", 1);
  store.SetInt("k", 2);
  EXPECT_EQ(store.GetInt("k"), 2);
  store.SetString("k", "text");
  EXPECT_EQ(store.GetString("k"), "text");
  // The earlier number must not linger beneath the text that replaced it.
  EXPECT_EQ(store.GetInt("k", -1), -1);
  store.SetInt("k", 3);
  EXPECT_EQ(store.GetInt("k"), 3);
  // An Entry is the key, whether the value is an integer, and the value as text. Four writes to
  // one key leave one entry.
  EXPECT_EQ(store.List(), (std::vector<Entry>{{"k", true, "3"}}));
}

TEST_F(SqlitePreferenceStoreTest, DeletingKeysLastsAcrossReopening) {
  {
    auto opened = Open();
    PreferenceStore& store = *opened;
    store.SetInt("a", 1);
    store.SetString("b", "two");
    store.SetInt("c", 3);
    store.DeleteKey("b");
    // Deleting an absent key is no error; the test expects no warnings at its end.
    store.DeleteKey("never-stored");
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetString("b", "gone"), "gone");
  }
  {
    auto opened = Open();
    PreferenceStore& store = *opened;
    EXPECT_EQ(store.List(), (std::vector<Entry>{{"a", true, "1"}, {"c", true, "3"}}));
    store.DeleteAll();
    EXPECT_TRUE(store.List().empty());
    // Written after DeleteAll on the same store, so it must outlive the clearing once the file is
    // reopened.
    store.SetInt("after", 1);
  }
  auto opened = Open();
  EXPECT_EQ(opened->List(), (std::vector<Entry>{{"after", true, "1"}}));
  EXPECT_TRUE(warnings.empty());
}

TEST_F(SqlitePreferenceStoreTest, KeysAndValuesThatLookLikeSqlStayData) {
  // Quotes would end an SQL string, % and _ are wildcards of LIKE, and the empty string is a valid
  // key too.
  const std::vector<std::string> keys = {
      "x'); DROP TABLE preferences; --", "\"", "'", "%", "_", "a' OR '1'='1", "",
  };
  {
    auto opened = Open();
    PreferenceStore& store = *opened;
    store.SetInt("a_b", 1);
    // The key is appended to the value, so two keys that were mixed up would give different texts.
    for (const std::string& key : keys) store.SetString(key, "v'); DELETE FROM preferences; --" + key);
    // As a LIKE pattern this would match a_b; as a plain key it matches nothing.
    store.DeleteKey("a%");
    // Pasted into SQL, this condition would be true for every row. It must delete just the key
    // with this exact text.
    store.DeleteKey("a' OR '1'='1");
  }
  auto opened = Open();
  PreferenceStore& store = *opened;
  EXPECT_EQ(store.GetInt("a_b"), 1);
  EXPECT_FALSE(store.HasKey("a' OR '1'='1"));
  for (const std::string& key : keys) {
    if (key == "a' OR '1'='1") continue;
    EXPECT_EQ(store.GetString(key), "v'); DELETE FROM preferences; --" + key) << key;
  }
  // Seven keys and a_b make eight; one was deleted, which leaves seven, the size of keys again.
  EXPECT_EQ(store.List().size(), keys.size());
}

TEST_F(SqlitePreferenceStoreTest, ListIsSortedByKeyAndTellsTheType) {
  auto opened = Open();
  PreferenceStore& store = *opened;
  store.SetString("b", "True");
  store.SetInt("C", -4);
  store.SetInt("a", 12);
  store.SetString("a2", "7");
  // The order is by byte value, not alphabetical without case: "C" is 0x43 and comes before "a",
  // 0x61. "a" comes before the longer "a2".
  EXPECT_EQ(store.List(),
            (std::vector<Entry>{{"C", true, "-4"}, {"a", true, "12"}, {"a2", false, "7"}, {"b", false, "True"}}));
}

TEST_F(SqlitePreferenceStoreTest, TwoConnectionsSeeEachOthersWrites) {
  // Both stores stay open on one file, so neither may answer from values it remembered before the
  // other wrote.
  auto game = Open();
  auto commandLine = Open();
  game->SetInt("PlayerScore", 10);
  // In these tests a read that leaves out the default goes through the PreferenceStore interface.
  EXPECT_EQ(static_cast<PreferenceStore&>(*commandLine).GetInt("PlayerScore"), 10);
  commandLine->SetInt("PlayerScore", 99);
  EXPECT_EQ(static_cast<PreferenceStore&>(*game).GetInt("PlayerScore"), 99);
}

// Save must leave everything in the main database file, not only in the WAL beside it.
TEST_F(SqlitePreferenceStoreTest, SaveMovesEverythingIntoTheDatabaseFile) {
  auto store = Open();
  store->SetInt("PlayerScore", 1234);
  store->Save();
  TempDirectory elsewhere;
  const std::filesystem::path copy = elsewhere.Path() / "prefs.db";
  // Copies the main file alone while the store is still open. Closing it first would let SQLite
  // empty the WAL into the file and hide a Save that does not.
  std::filesystem::copy_file(file, copy);
  auto fromCopy = OpenAt(copy);
  EXPECT_EQ(fromCopy->GetInt("PlayerScore", -1), 1234);
  EXPECT_TRUE(warnings.empty());
}

TEST_F(SqlitePreferenceStoreTest, ACreatedDirectoryHoldsTheStore) {
  const std::filesystem::path nested = dir.Path() / "a" / "b" / "prefs.db";
  // Neither a nor b exists yet. The temporary store closes at the end of this statement, before
  // the path is opened again.
  OpenAt(nested)->SetInt("x", 1);
  auto reopened = OpenAt(nested);
  EXPECT_TRUE(reopened->IsPersistent());
  EXPECT_EQ(reopened->GetInt("x", 0), 1);
}

// One way to ruin the file. The name becomes part of the test's name, so it holds letters only;
// make is a plain function pointer, so its lambdas cannot capture.
struct DamageCase {
  const char* name;
  void (*make)(const std::filesystem::path& file);
};

class DamagedFileTest : public SqlitePreferenceStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFileTest, IsSetAsideUnchangedAndTheStoreStartsEmpty) {
  GetParam().make(file);
  const std::string damagedBytes = ReadBytes(file);
  // Also catches a make that failed to write, since a missing file reads as empty.
  ASSERT_FALSE(damagedBytes.empty());
  warnings.clear();

  auto store = Open();

  EXPECT_TRUE(store->IsPersistent());
  EXPECT_TRUE(store->List().empty());
  const auto setAside = SetAsideFiles();
  ASSERT_EQ(setAside.size(), 1u);
  // The bytes were read before the store opened, so any repair attempt or write by the store
  // before setting the file aside would show here.
  EXPECT_EQ(ReadBytes(setAside[0]), damagedBytes);
  ASSERT_EQ(warnings.size(), 1u);
  // The one warning must name both the original path and the new one, so that the player can find
  // the old data.
  EXPECT_NE(warnings[0].find(file.string()), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find(setAside[0].string()), std::string::npos) << warnings[0];

  store->SetInt("fresh", 1);
  // Closes the new store, so the next Open shows that the replacement is itself a sound file: it
  // keeps the value and adds no warning.
  store.reset();
  EXPECT_EQ(Open()->GetInt("fresh", 0), 1);
  EXPECT_EQ(warnings.size(), 1u) << warnings.back();
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedFileTest,
                         ::testing::Values(DamageCase{"Garbage",
                                                      [](const std::filesystem::path& file) {
                                                        std::string bytes;
                                                        // The bytes run 0, 138, 25 and so on, so the file
                                                        // does not begin with SQLite's header text.
                                                        for (int i = 0; i < 10000; ++i)
                                                          bytes += static_cast<char>((i * 7919) % 251);
                                                        WriteBytes(file, bytes);
                                                      }},
                                           DamageCase{"TextFile",
                                                      [](const std::filesystem::path& file) {
                                                        WriteBytes(file, "soundEnabled=1\nPlayerScore=300\n");
                                                      }},
                                           DamageCase{"TruncatedDatabase",
                                                      [](const std::filesystem::path& file) {
                                                        WriteLargeStore(file);
                                                        // The extra 100 bytes make the cut fall inside a
                                                        // page. With 4096-byte pages, a file of 40960 bytes
                                                        // becomes 20580, five pages and a piece.
                                                        std::filesystem::resize_file(
                                                            file, std::filesystem::file_size(file) / 2 + 100);
                                                      }},
                                           DamageCase{"TruncatedAtAPageBoundary",
                                                      [](const std::filesystem::path& file) {
                                                        WriteLargeStore(file);
                                                        // Leaves exactly three whole pages, 12288 bytes. No
                                                        // page is torn, so the size alone looks regular, but
                                                        // later pages are missing.
                                                        std::filesystem::resize_file(file, 4096 * 3);
                                                      }},
                                           DamageCase{"ForeignDatabase",
                                                      [](const std::filesystem::path& file) {
                                                        // A healthy SQLite file that belongs to something
                                                        // else: SQLite opens it without complaint, so the
                                                        // store has to look at its tables.
                                                        RunSql(
                                                            file,
                                                            "CREATE TABLE photos (id INTEGER PRIMARY KEY, data BLOB);"
                                                            "INSERT INTO photos VALUES (1, x'00');");
                                                      }},
                                           DamageCase{"WrongPreferenceTable",
                                                      [](const std::filesystem::path& file) {
                                                        // The table has the expected name but not the
                                                        // expected columns, so checking for the name would
                                                        // not be enough.
                                                        RunSql(file,
                                                               "CREATE TABLE preferences (key TEXT, number INTEGER);"
                                                               "INSERT INTO preferences VALUES ('a', 1);");
                                                      }}),
                         [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

TEST_F(SqlitePreferenceStoreTest, ASecondDamagedFileDoesNotReplaceTheFirstSetAside) {
  WriteBytes(file, "first damaged file, not a database at all......................................");
  // The store closes at once and leaves a fresh database at the path, which the next WriteBytes
  // overwrites. Both openings may fall in the same second, so the time stamp alone cannot keep the
  // two names apart.
  Open();
  WriteBytes(file, "second damaged file, also not a database.......................................");
  Open();
  const auto setAside = SetAsideFiles();
  ASSERT_EQ(setAside.size(), 2u);
  std::vector<std::string> contents = {ReadBytes(setAside[0]), ReadBytes(setAside[1])};
  // The names need not tell which file came first, so the contents are sorted: "first" before
  // "second".
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents[0], "first damaged file, not a database at all......................................");
  EXPECT_EQ(contents[1], "second damaged file, also not a database.......................................");
}

// Where the file cannot be opened it is left alone and the game runs on a memory store.
TEST_F(SqlitePreferenceStoreTest, AnUnusableLocationGivesAWorkingMemoryStore) {
  struct Case {
    const char* name;
    std::filesystem::path at;
  };
  WriteBytes(dir.Path() / "plain-file", "not a directory");
  std::filesystem::create_directory(dir.Path() / "prefs-is-a-directory");
  // In one case the parent directory cannot be created because a plain file has its name; in the
  // other the path itself is a directory.
  const std::vector<Case> cases = {
      {"directory is a file", dir.Path() / "plain-file" / "prefs.db"},
      {"file is a directory", dir.Path() / "prefs-is-a-directory"},
  };
  for (const Case& c : cases) {
    warnings.clear();
    auto opened = OpenAt(c.at);
    PreferenceStore& store = *opened;
    EXPECT_FALSE(opened->IsPersistent()) << c.name;
    ASSERT_EQ(warnings.size(), 1u) << c.name;
    EXPECT_NE(warnings[0].find("will not be kept"), std::string::npos) << warnings[0];
    store.SetInt("k", 3);
    store.SetString("s", "v");
    store.Save();
    EXPECT_EQ(store.GetInt("k"), 3) << c.name;
    EXPECT_EQ(store.GetString("s"), "v") << c.name;
    // Writing and saving in memory must not repeat the warning given at opening.
    EXPECT_EQ(warnings.size(), 1u) << c.name;
  }
  // What stood in the way is neither replaced nor set aside.
  EXPECT_EQ(ReadBytes(dir.Path() / "plain-file"), "not a directory");
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "prefs-is-a-directory"));
  EXPECT_TRUE(SetAsideFiles().empty());
}

// Another program holding the write lock: every change is kept in memory and read back at
// once, nothing waits, and the changes reach the file in order once the lock is gone.
TEST_F(SqlitePreferenceStoreTest, ChangesWaitForALockedFileAndAreStoredOnceItIsFree) {
  auto store = Open();
  store->SetInt("kept", 1);
  store->SetString("gone", "x");
  // The lock stops other writers but not readers, which is why kept can still be read below.
  OtherProgram other(file, OtherProgram::Holds::WriteLock);

  store->SetInt("TotalDaysCount", 7);
  store->SetString("name", "Ann");
  store->DeleteKey("gone");
  store->SetInt("TotalDaysCount", 8);
  PreferenceStore& prefs = *store;
  EXPECT_EQ(prefs.GetInt("TotalDaysCount"), 8);
  EXPECT_EQ(prefs.GetString("name"), "Ann");
  EXPECT_FALSE(prefs.HasKey("gone"));
  EXPECT_EQ(prefs.GetInt("kept"), 1) << "a key without a waiting change still reads from the file";
  EXPECT_TRUE(store->HasWaitingChanges());
  // Four changes but three keys: the second TotalDaysCount replaces the first, and the deletion of
  // gone waits like a write. The list is sorted by byte value, so the capital T comes first.
  EXPECT_EQ(store->WaitingKeys(), (std::vector<std::string>{"TotalDaysCount", "gone", "name"}));
  EXPECT_EQ(store->WriteProblem(), "it is held by another program");
  // A failed attempt keeps the changes; the same call succeeds after the release.
  EXPECT_FALSE(store->WriteWaiting());

  other.Release();
  EXPECT_TRUE(store->WriteWaiting());
  EXPECT_FALSE(store->HasWaitingChanges());
  // Closes the store so that the final list comes from the file.
  store.reset();
  EXPECT_EQ(Open()->List(),
            (std::vector<Entry>{{"TotalDaysCount", true, "8"}, {"kept", true, "1"}, {"name", false, "Ann"}}));
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// Another program holds the whole file as the game starts: the store runs in memory, keeps
// the changes, and moves to the file once it is free: the file's values under this run's.
TEST_F(SqlitePreferenceStoreTest, AFileHeldAtTheStartIsReachedOnceItIsFreeWithWhatWaited) {
  {
    auto seeded = Open();
    seeded->SetInt("TotalDaysCount", 9);
    seeded->SetInt("PlayerScore", 100);
    seeded->SetString("gone", "x");
  }
  // The exclusive lock needs the file to itself, so the seeding store is closed by its block
  // first. The optional lets the test end the other program early with reset().
  std::optional<OtherProgram> other(std::in_place, file, OtherProgram::Holds::Exclusive);
  auto store = Open();
  EXPECT_FALSE(store->IsPersistent());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("held by another program"), std::string::npos) << warnings[0];
  // The file is only busy, so the warning must not say that the values are lost, as it does for an
  // unusable location.
  EXPECT_EQ(warnings[0].find("will not be kept"), std::string::npos) << warnings[0];
  store->SetInt("PlayerScore", 250);
  store->DeleteKey("gone");
  EXPECT_FALSE(store->WriteWaiting());
  EXPECT_EQ(store->WaitingKeys(), (std::vector<std::string>{"PlayerScore", "gone"}));
  EXPECT_EQ(store->KeepProblem(), "Another program is holding the save file");

  other.reset();
  // The same call now opens the file and lays this run's changes over it. The file held 9, 100 and
  // x; the score becomes 250, gone is removed and the 9 stays.
  EXPECT_TRUE(store->WriteWaiting());
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_EQ(store->KeepProblem(), "");
  PreferenceStore& prefs = *store;
  EXPECT_EQ(prefs.GetInt("TotalDaysCount"), 9) << "what the file held and this run did not change";
  EXPECT_EQ(prefs.GetInt("PlayerScore"), 250);
  // Written after the move, so it shows that later changes go to the file and not to the memory
  // store.
  store->SetInt("Later", 1);
  store.reset();
  EXPECT_EQ(Open()->List(),
            (std::vector<Entry>{{"Later", true, "1"}, {"PlayerScore", true, "250"}, {"TotalDaysCount", true, "9"}}));
}

// A run that changed nothing while the file was held reads the file once it is free; a
// flush at its end has nothing to lose and does not wait.
TEST_F(SqlitePreferenceStoreTest, AHeldFileIsReadOnceFreeAndAnUnchangedRunDoesNotWaitForIt) {
  { Open()->SetInt("TotalDaysCount", 9); }
  std::optional<OtherProgram> other(std::in_place, file, OtherProgram::Holds::Exclusive);
  auto store = Open();
  // The file holds 9 but cannot be read yet, so the default comes back.
  EXPECT_EQ(store->GetInt("TotalDaysCount", 0), 0);
  const auto start = std::chrono::steady_clock::now();
  // The patience is five seconds and the bound below is two, so a Flush that waited in vain would
  // be noticed.
  EXPECT_TRUE(store->Flush(std::chrono::milliseconds(5000)));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  other.reset();
  // Nothing waits to be written, yet the call must still reach the file, or the 9 would stay
  // hidden for the whole run.
  EXPECT_TRUE(store->WriteWaiting());
  EXPECT_EQ(store->GetInt("TotalDaysCount", 0), 9);
}

// Things planted at the store's names: it never opens the file through them nor writes
// where they point, and says what stands there; the store lives in memory for the run.
TEST_F(SqlitePreferenceStoreTest, ALinkOrSpecialFileAtTheStoresNamesIsRefusedWithItsCause) {
  // plant is a std::function because its lambdas capture the paths, unlike DamageCase::make.
  struct Case {
    const char* name;
    std::function<void()> plant;
    const char* cause;
  };
  const std::filesystem::path outside = dir.Path() / "outside";
  const std::vector<Case> cases = {
      {"link to /dev/null", [&] { std::filesystem::create_symlink("/dev/null", file); }, "is a symbolic link"},
      {"link to a file elsewhere",
       [&] {
         WriteBytes(outside, "someone else's file");
         std::filesystem::create_symlink(outside, file);
       },
       "is a symbolic link"},
      {"link at the WAL",
       [&] {
         // The main file does not exist in this case; the link beside it must be enough for a
         // refusal.
         WriteBytes(outside, "someone else's file");
         std::filesystem::create_symlink(outside, WithSuffixOf(file, "-wal"));
       },
       "prefs.db-wal is a symbolic link"},
      {"FIFO", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, "is a FIFO, not a regular file"},
  };
  for (const Case& c : cases) {
    // Clears the previous case. remove deletes a link itself and not its target, so /dev/null is
    // left alone.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(WithSuffixOf(file, suffix));
    std::filesystem::remove(outside);
    warnings.clear();
    c.plant();
    auto store = Open();
    EXPECT_FALSE(store->IsPersistent()) << c.name;
    ASSERT_EQ(warnings.size(), 1u) << c.name;
    EXPECT_NE(warnings[0].find(c.cause), std::string::npos) << c.name << ": " << warnings[0];
    // SQLite's general error text would not tell the player what stands at the path.
    EXPECT_EQ(warnings[0].find("disk I/O error"), std::string::npos) << warnings[0];
    store->SetInt("PlayerScore", 5);
    store->Save();
    store.reset();
    // Only two of the cases create this file; for them it shows that the change and the Save did
    // not go through the link.
    if (std::filesystem::exists(outside)) {
      EXPECT_EQ(ReadBytes(outside), "someone else's file") << c.name;
    }
  }
}

TEST_F(SqlitePreferenceStoreTest, AWaitingDeleteAllHidesTheOldKeysAndGoesFirst) {
  auto store = Open();
  store->SetInt("old", 1);
  OtherProgram other(file, OtherProgram::Holds::WriteLock);
  // The file still holds old and cannot be changed yet, so the waiting deletion has to hide it
  // from reads and from List.
  store->DeleteAll();
  store->SetInt("new", 2);
  PreferenceStore& prefs = *store;
  EXPECT_FALSE(prefs.HasKey("old"));
  EXPECT_EQ(store->List(), (std::vector<Entry>{{"new", true, "2"}}));
  other.Release();
  // With no patience at all, Flush still makes one attempt, and that is enough once the lock is
  // gone.
  EXPECT_TRUE(store->Flush(std::chrono::milliseconds(0)));
  store.reset();
  // If the deletion were applied after the write, new would be lost and the list empty.
  EXPECT_EQ(Open()->List(), (std::vector<Entry>{{"new", true, "2"}}));
}

TEST_F(SqlitePreferenceStoreTest, FlushGivesUpAfterItsPatienceAndNamesWhatWaits) {
  auto store = Open();
  // Declared after store, so it is destroyed first and the lock is gone by the time the store
  // closes.
  OtherProgram other(file, OtherProgram::Holds::WriteLock);
  store->SetInt("PlayerScore", 5);
  EXPECT_FALSE(store->Flush(std::chrono::milliseconds(50)));
  // Giving up does not drop the change; the key is still listed for the caller to report.
  EXPECT_EQ(store->WaitingKeys(), std::vector<std::string>{"PlayerScore"});
}

// A reader keeps the checkpoint from finishing; the value is stored all the same, and a
// save must not claim otherwise.
TEST_F(SqlitePreferenceStoreTest, SavingWhileAnotherProgramReadsStoresWithoutAWarning) {
  auto store = Open();
  store->SetInt("PlayerScore", 1);
  // The open read transaction pins the state with score 1, so the WAL cannot be fully folded into
  // the main file while it lasts.
  OtherProgram reader(file, OtherProgram::Holds::ReadSnapshot);
  store->SetInt("PlayerScore", 2);
  store->Save();
  EXPECT_FALSE(store->HasWaitingChanges());
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  reader.Release();
  store.reset();
  EXPECT_EQ(Open()->GetInt("PlayerScore", 0), 2);
}

// A child process writes, tells the parent through a pipe, and is killed at once: the write
// must already be in the file system.
TEST_F(SqlitePreferenceStoreTest, AWriteSurvivesTheProcessBeingKilledRightAfter) {
  // Each round overwrites the last round's value in the same file, so a lost write would show the
  // previous number, or -999 in the first round.
  for (int value : {17, -3, 2025, 0, INT_MAX}) {
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(channel[0]);
      // Opened after the fork, because an SQLite connection must not be carried into a child
      // process. The parent has no store open at this point.
      SqlitePreferenceStore store(file, [](const std::string&) {});
      store.SetInt("PlayerScore", value);
      const char done = 1;
      // _exit leaves without running the test program's own clean-up a second time in the child.
      if (write(channel[1], &done, 1) != 1) _exit(3);
      // Keeps the store alive until the kill, so its destructor cannot finish the write at
      // closing.
      for (;;) pause();
    }
    // With the parent's copy of the write end closed, read returns 0 if the child dies early
    // instead of waiting forever.
    close(channel[1]);
    char done = 0;
    const ssize_t got = read(channel[0], &done, 1);
    kill(child, SIGKILL);
    int status = 0;
    // Collects the dead child, and makes sure it is gone before the file is opened again.
    waitpid(child, &status, 0);
    close(channel[0]);
    // Checked after the child and the pipe are cleaned up, so a failure leaves neither behind.
    ASSERT_EQ(got, 1);
    // Confirms that the child was still running when killed and had not left through _exit(3).
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(static_cast<PreferenceStore&>(*Open()).GetInt("PlayerScore", -999), value);
  }
  EXPECT_TRUE(warnings.empty());
}

}  // namespace
