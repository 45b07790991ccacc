// The preference store kept in one SQLite database file (WAL mode), the desktop backend.
// Owns the database connection and its prepared statements; sets aside a damaged file.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

// Durability: every write is its own transaction in WAL mode with synchronous=NORMAL, so
// it has reached the operating system when the call returns and survives the process
// being killed; no fsync happens, which keeps a write in the microseconds. Save() runs a
// full checkpoint, which fsyncs the WAL, copies it into the database file and fsyncs
// that, so everything written so far survives a power loss.
//
// Opening never fails: a file that is not a readable preference database is renamed to
// "<file>.corrupt-YYYYMMDD-HHMMSS" (with "-2", "-3"... if that name is taken) and the
// store starts empty; when the file or its directory cannot be opened for writing the
// file is left alone and the store lives in memory for this run. Both cases are reported
// through the warning sink. Not thread-safe: use it from the main thread.
class SqlitePreferenceStore final : public PreferenceStore {
 public:
  using WarningSink = std::function<void(const std::string&)>;

  static void PrintWarningToStderr(const std::string& text);

  // Opens or creates the store in `file`, creating its directory if missing.
  explicit SqlitePreferenceStore(const std::filesystem::path& file,
                                 WarningSink onWarning = PrintWarningToStderr);
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  // False when the file could not be opened and the values live in memory only.
  bool IsPersistent() const { return persistent; }

  int GetInt(const std::string& key, int defaultValue) override;
  void SetInt(const std::string& key, int value) override;
  std::string GetString(const std::string& key, const std::string& defaultValue) override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  void Save() override;
  std::vector<Entry> List() override;

 private:
  struct DatabaseCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
  enum class OpenResult { Opened, Damaged, Unavailable };

  void Open(const std::filesystem::path& file);
  OpenResult TryOpen(const std::string& name, std::string& problem);
  OpenResult CheckContents(std::string& problem);
  OpenResult ClassifyError(std::string& problem);
  bool HasPreferenceTable();
  bool Configure(std::string& problem);
  Statement Prepare(const char* sql);
  void OpenInMemory();
  void Close();

  // Steps the value lookup for key and returns the SQLite type of its value (0 if absent);
  // the caller reads the column and resets the statement.
  int FindValue(const std::string& key);
  void BindKey(sqlite3_stmt* statement, const std::string& key);
  void Execute(sqlite3_stmt* statement, const std::string& what);
  void Warn(const std::string& text);

  WarningSink onWarning;
  bool persistent = false;
  std::unique_ptr<sqlite3, DatabaseCloser> db;
  Statement selectValue;
  Statement upsertValue;
  Statement deleteKey;
  Statement deleteAll;
  Statement selectAll;
};
