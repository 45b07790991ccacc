// The preference store kept in one SQLite database file (WAL mode), the desktop backend.
// Owns the database connection and its prepared statements; sets aside a damaged file.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/PreferenceCache.h"

struct sqlite3;
struct sqlite3_stmt;

// Durability: every write is its own transaction in WAL mode with synchronous=NORMAL, so
// it has reached the operating system when the call returns and survives the process
// being killed; no fsync happens, which keeps a write in the microseconds. Save() runs a
// full checkpoint, which fsyncs the WAL, copies it into the database file and fsyncs
// that, so everything written so far survives a power loss.
//
// Another program holding the database never stalls the game: a write that cannot take
// the lock at once waits in the cache (PreferenceCache: every read sees it) for
// WriteWaiting() or the next write to store it; Flush() waits a bounded time for the lock.
// Reads come from the file, or from the values the cache knows when the file cannot be
// read or a change still waits.
//
// Opening never fails: a file that is not a readable preference database is renamed to
// "<file>.corrupt-YYYYMMDD-HHMMSS" (with "-2", "-3"... if that name is taken) and the
// store starts empty; when the file or its directory cannot be opened for writing the
// file is left alone and the store lives in memory for this run (a file this store created
// for nothing, on a full disk, is removed). A file held by another program at the start is
// tried again by each WriteWaiting and Flush: the store moves to it once it is free, with
// the changes of this run over the file's values. Each case is reported through the
// warning sink, with its cause in words. The file is never opened through a symbolic link,
// nor when a FIFO, device or folder stands at its name or at its WAL's. Not thread-safe:
// use it from the main thread.
class SqlitePreferenceStore final : private PreferenceStorage, public PreferenceCache {
 public:
  using WarningSink = std::function<void(const std::string&)>;

  static void PrintWarningToStderr(const std::string& text);

  // Opens or creates the store in `file`, creating its directory if missing.
  explicit SqlitePreferenceStore(const std::filesystem::path& file, WarningSink onWarning = PrintWarningToStderr);

  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  // False when the file could not be opened and the values live in memory only.
  bool IsPersistent() const { return persistent; }
  // Why the file could not be opened, in words ("<file>: it is held by another program").
  const std::string& OpenProblem() const { return openProblem; }

  // One attempt to store the waiting changes (and to reach a file held since the start),
  // without waiting for a lock; true when none are left.
  bool WriteWaiting() override;
  // Stores the waiting changes, waiting up to `patience` for another program's lock, then
  // makes everything survive a power loss as Save does; true when nothing is left waiting.
  bool Flush(std::chrono::milliseconds patience) override;
  void Save() override;
  // The file could not be opened for writing, or changes wait for another program's lock.
  std::string KeepProblem() const override;

 private:
  struct DatabaseCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
  enum class OpenResult { Opened, Damaged, Busy, Unavailable };

  void Open(const std::filesystem::path& file);
  void NotKept(const std::string& problem);
  bool MoveToHeldFile(int patienceMs);
  OpenResult TryOpen(const std::string& name, int patienceMs, std::string& problem);
  OpenResult CheckContents(std::string& problem);
  OpenResult ClassifyError(std::string& problem);
  bool HasPreferenceTable();
  bool Configure(std::string& problem);
  Statement Prepare(const char* sql);
  void OpenInMemory();
  void Close();
  void LoadKnownValues();

  Read ReadStored(const std::string& key, PreferenceValue& value) override;
  std::optional<std::vector<Entry>> ListStored() override;
  // All changes in one transaction: they reach the file together, in order, or not at all.
  bool WriteChanges(PreferenceChanges& changes, std::string& problem) override;
  PreferenceValue CurrentValue(sqlite3_stmt* statement, int column);
  bool StoreChange(const std::string& key, const std::optional<PreferenceValue>& value);
  void MakeDurable();

  void BindKey(sqlite3_stmt* statement, const std::string& key);
  bool Execute(sqlite3_stmt* statement);
  void Warn(const std::string& text);

  WarningSink onWarning;
  bool persistent = false;
  std::string openProblem;
  // The file another program held at the start, tried again until it opens; else empty.
  std::filesystem::path heldFile;
  std::unique_ptr<sqlite3, DatabaseCloser> db;
  Statement selectValue;
  Statement upsertValue;
  Statement deleteKey;
  Statement deleteAll;
  Statement selectAll;
};
