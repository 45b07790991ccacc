// The SQLite preference store: opening with damage detection, the single table and the
// prepared statements behind each operation.
#include "platform/backend/sqlite/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <iostream>
#include <system_error>
#include <utility>

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
// Opening at start may wait this long for another program; afterwards nothing waits on the
// frame, and a file still held is tried again as the game plays.
constexpr int kOpenBusyTimeoutMs = 500;

// Resets a statement and drops its bindings when a lookup or write is over, however it ends.
class StatementReset {
 public:
  // Declare it before binding and let it live until the columns are read: resetting ends the row.
  // A SELECT left without a reset would keep its read of the database open.
  explicit StatementReset(sqlite3_stmt* statement) : statement(statement) {}
  ~StatementReset() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
  StatementReset(const StatementReset&) = delete;
  StatementReset& operator=(const StatementReset&) = delete;

 private:
  sqlite3_stmt* statement;
};

// The text is fetched before its length, because fetching may convert the value and the length
// must be that of the converted text. Using the length keeps embedded zero bytes. An integer 42
// comes back as "42", a NULL as an empty string.
std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

std::string LocalTimestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// The suffix goes after the whole name, extension included, as SQLite names its side files:
// "prefs.db" gives "prefs.db-wal".
std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
  return std::filesystem::path(file.string() + suffix);
}

constexpr const char* kHeldByAnotherProgram = "it is held by another program";

// The system's error behind the connection's last one, or 0: SQLite keeps it only for I/O
// errors (otherwise it may be an older one), and for a failed write of the database file
// only with the file itself.
int SystemError(sqlite3* db, int primary) {
  if (primary != SQLITE_IOERR && primary != SQLITE_CANTOPEN && primary != SQLITE_FULL) return 0;
  int system = sqlite3_system_errno(db);
  if (system == 0) sqlite3_file_control(db, "main", SQLITE_FCNTL_LAST_ERRNO, &system);
  return system;
}

// The cause of the connection's last error in words; SQLite's own text only where it says
// more than "disk I/O error".
std::string DescribeError(sqlite3* db) {
  const int code = sqlite3_extended_errcode(db);
  const int primary = code & 0xff;
  const int system = SystemError(db, primary);
  if (code == SQLITE_CANTOPEN_SYMLINK) return "it is a symbolic link, and the save is never opened through one";
  if (primary == SQLITE_FULL || system == ENOSPC || system == EDQUOT) return "the disk is full";
  if (system == EFBIG) return "the disk is full for this program: its file size limit is reached";
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return kHeldByAnotherProgram;
  if (primary == SQLITE_READONLY || system == EROFS) return "the file is read-only";
  if (system == EACCES || system == EPERM) return "permission denied";
  std::string text = sqlite3_errmsg(db);
  if (system != 0) text += std::string(": ") + std::strerror(system);
  return text;
}

// What stands at one of the store's names: nothing or a regular file is fine; anything else
// (a link, a FIFO, a device, a folder) is named in words.
std::string CheckPlace(const std::filesystem::path& name) {
  struct stat info {};
  if (::lstat(name.c_str(), &info) != 0) return errno == ENOENT ? "" : std::strerror(errno);
  if (S_ISREG(info.st_mode)) return "";
  const std::string shown = name.filename().string();
  if (S_ISLNK(info.st_mode)) return shown + " is a symbolic link, and the save is never opened through one";
  if (S_ISFIFO(info.st_mode)) return shown + " is a FIFO, not a regular file";
  if (S_ISDIR(info.st_mode)) return shown + " is a directory, not a regular file";
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return shown + " is a device, not a regular file";
  return shown + " is not a regular file";
}

// The database and the two files SQLite keeps beside it.
std::string CheckPlaces(const std::filesystem::path& file) {
  for (const char* suffix : {"", "-wal", "-shm"})
    if (std::string problem = CheckPlace(WithSuffix(file, suffix)); !problem.empty()) return problem;
  return "";
}

// Removes a database this store created and could not use, with the files beside it.
void RemoveCreated(const std::filesystem::path& file) {
  std::error_code ignored;
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(WithSuffix(file, suffix), ignored);
}

// A name beside `file` that no earlier set-aside file (nor its WAL) is using.
std::filesystem::path FreeSetAsideName(const std::filesystem::path& file) {
  const std::string base = file.string() + ".corrupt-" + LocalTimestamp();
  std::filesystem::path candidate = base;
  std::error_code ignored;
  for (int n = 2;
       std::filesystem::exists(candidate, ignored) || std::filesystem::exists(WithSuffix(candidate, "-wal"), ignored);
       ++n) {
    candidate = base + "-" + std::to_string(n);
  }
  return candidate;
}

// Moves the damaged file and its WAL (which belongs to it) to `aside`; the shared-memory
// index is only a cache and is removed so it cannot be mistaken for the new file's.
bool SetAside(const std::filesystem::path& file, const std::filesystem::path& aside, std::string& problem) {
  std::error_code error;
  std::filesystem::rename(file, aside, error);
  if (error) {
    problem = error.message();
    return false;
  }
  const std::filesystem::path wal = WithSuffix(file, "-wal");
  if (std::filesystem::exists(wal, error)) std::filesystem::rename(wal, WithSuffix(aside, "-wal"), error);
  std::filesystem::remove(WithSuffix(file, "-shm"), error);
  return true;
}

}  // namespace

void SqlitePreferenceStore::PrintWarningToStderr(const std::string& text) { std::cerr << text << '\n'; }

// sqlite3_close refuses to close a connection that still has unfinalized statements, which is why
// Close releases the statements before it resets db.
void SqlitePreferenceStore::DatabaseCloser::operator()(sqlite3* database) const { sqlite3_close(database); }

void SqlitePreferenceStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

// The cache's storage is this store's own file connection, a base constructed before the cache.
SqlitePreferenceStore::SqlitePreferenceStore(const std::filesystem::path& file, WarningSink onWarning)
    : PreferenceCache(static_cast<PreferenceStorage&>(*this)), onWarning(std::move(onWarning)) {
  Open(file);
}

// Closing writes nothing: changes still waiting go with the object, so a Flush has to come before
// this.
SqlitePreferenceStore::~SqlitePreferenceStore() { Close(); }

void SqlitePreferenceStore::Open(const std::filesystem::path& file) {
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  if (error) {
    const bool isFile = error == std::errc::file_exists || error == std::errc::not_a_directory;
    const std::string folder = file.parent_path().string();
    NotKept(isFile ? folder + " is not a folder (a file stands on its path)"
                   : "the directory " + folder + " cannot be made (" + error.message() + ")");
    return;
  }
  if (const std::string problem = CheckPlaces(file); !problem.empty()) {
    NotKept("cannot open " + file.string() + ": " + problem);
    return;
  }
  const bool existed = std::filesystem::exists(file, error);
  std::string problem;
  OpenResult result = TryOpen(file.string(), kOpenBusyTimeoutMs, problem);
  if (result == OpenResult::Damaged) {
    Close();
    const std::filesystem::path aside = FreeSetAsideName(file);
    std::string moveProblem;
    if (!SetAside(file, aside, moveProblem)) {
      openProblem = file.string() + " is damaged (" + problem + ") and could not be moved aside (" + moveProblem + ")";
      Warn("preferences: " + openProblem + "; it is left untouched and settings will not be kept after this run");
      OpenInMemory();
      return;
    }
    Warn("preferences: " + file.string() + " is not a readable preference database (" + problem + "); moved it to " +
         aside.string() + " and starting with empty preferences");
    result = TryOpen(file.string(), kOpenBusyTimeoutMs, problem);
  }
  if (result != OpenResult::Opened) {
    Close();
    if (!existed) RemoveCreated(file);
    if (result == OpenResult::Busy) {
      heldFile = file;
      openProblem = file.string() + ": " + problem;
      Warn("preferences: cannot open " + openProblem +
           "; the game keeps its changes and saves them there once it is free");
      OpenInMemory();
      return;
    }
    NotKept("cannot open " + file.string() + " (" + problem + ")");
    return;
  }
  persistent = true;
  LoadKnownValues();
  sqlite3_busy_timeout(db.get(), 0);
}

void SqlitePreferenceStore::NotKept(const std::string& problem) {
  openProblem = problem;
  Warn("preferences: " + problem + "; settings will not be kept after this run");
  OpenInMemory();
}

// While the file was held at start: opens it once, waiting up to `patienceMs`, and takes
// the changes of this run there. The file's values come first, the changes over them.
bool SqlitePreferenceStore::MoveToHeldFile(int patienceMs) {
  std::string problem;
  Close();
  const OpenResult result = TryOpen(heldFile.string(), patienceMs, problem);
  if (result != OpenResult::Opened) {
    Close();
    OpenInMemory();
    SetWriteProblem(problem);
    if (result != OpenResult::Busy) {
      Warn("preferences: cannot open " + heldFile.string() + " (" + problem +
           "); settings will not be kept after this run");
      heldFile.clear();
    }
    return false;
  }
  LoadKnownValues();
  sqlite3_busy_timeout(db.get(), 0);
  persistent = true;
  openProblem.clear();
  Warn("preferences: " + heldFile.string() + " is free again; this run's changes are saved there");
  heldFile.clear();
  return true;
}

// The file's values under this run's waiting changes.
void SqlitePreferenceStore::LoadKnownValues() {
  std::map<std::string, PreferenceValue> stored;
  {
    StatementReset reset(selectAll.get());
    while (sqlite3_step(selectAll.get()) == SQLITE_ROW)
      stored[ColumnText(selectAll.get(), 0)] = CurrentValue(selectAll.get(), 1);
  }
  Rebase(std::move(stored));
}

PreferenceValue SqlitePreferenceStore::CurrentValue(sqlite3_stmt* statement, int column) {
  const int type = sqlite3_column_type(statement, column);
  if (type == SQLITE_INTEGER) return sqlite3_column_int(statement, column);
  if (type == SQLITE_TEXT) return ColumnText(statement, column);
  return std::monostate();
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::TryOpen(const std::string& name, int patienceMs,
                                                                 std::string& problem) {
  sqlite3* opened = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
  const int rc = sqlite3_open_v2(name.c_str(), &opened, flags, nullptr);
  db.reset(opened);
  if (rc != SQLITE_OK) {
    problem = opened ? DescribeError(opened) : sqlite3_errstr(rc);
    return OpenResult::Unavailable;
  }
  sqlite3_busy_timeout(db.get(), patienceMs);
  if (sqlite3_db_readonly(db.get(), "main") == 1) {
    problem = "the file is read-only";
    return OpenResult::Unavailable;
  }
  const OpenResult contents = CheckContents(problem);
  if (contents != OpenResult::Opened) return contents;
  return Configure(problem) ? OpenResult::Opened : ClassifyError(problem);
}

// Reads the whole file once: garbage, a truncated file and a foreign schema are damage;
// anything else that goes wrong (locked, I/O) leaves the file alone.
SqlitePreferenceStore::OpenResult SqlitePreferenceStore::CheckContents(std::string& problem) {
  // Opening does not read the file yet, so one that is no database at all first shows up here, as
  // a failed prepare or step.
  Statement check = Prepare("PRAGMA quick_check");
  if (!check) return ClassifyError(problem);
  const int rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) return ClassifyError(problem);
  const std::string verdict = ColumnText(check.get(), 0);
  // A sound database gives the single row "ok". Otherwise the rows describe problems, and the
  // first of them goes into the warning.
  if (verdict != "ok") {
    problem = verdict;
    return OpenResult::Damaged;
  }
  check.reset();
  Statement count = Prepare("SELECT count(*) FROM sqlite_schema");
  if (!count || sqlite3_step(count.get()) != SQLITE_ROW) return ClassifyError(problem);
  // An empty schema means a new or zero-length file, not damage, so it gets its table here.
  if (sqlite3_column_int(count.get(), 0) == 0) {
    if (sqlite3_exec(db.get(), kCreateTable, nullptr, nullptr, nullptr) == SQLITE_OK) return OpenResult::Opened;
    return ClassifyError(problem);
  }
  if (!HasPreferenceTable()) {
    problem = "it holds other tables than the preference table";
    return OpenResult::Damaged;
  }
  return OpenResult::Opened;
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::ClassifyError(std::string& problem) {
  problem = DescribeError(db.get());
  const int primary = sqlite3_errcode(db.get()) & 0xff;
  if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return OpenResult::Damaged;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? OpenResult::Busy : OpenResult::Unavailable;
}

// The file is ours only if its schema is exactly the preference table written by kCreateTable.
bool SqlitePreferenceStore::HasPreferenceTable() {
  // A WITHOUT ROWID table keeps its primary key in the table itself and adds no index entry, so
  // our own file has exactly one schema row.
  Statement schema = Prepare("SELECT type, name, sql FROM sqlite_schema");
  if (!schema) return false;
  int objects = 0;
  bool matches = true;
  for (; sqlite3_step(schema.get()) == SQLITE_ROW; ++objects) {
    matches = matches && ColumnText(schema.get(), 0) == "table" && ColumnText(schema.get(), 1) == "preferences" &&
              ColumnText(schema.get(), 2) == kCreateTable;
  }
  return matches && objects == 1;
}

bool SqlitePreferenceStore::Configure(std::string& problem) {
  const char* pragmas = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL";
  if (sqlite3_exec(db.get(), pragmas, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
  selectValue = Prepare("SELECT value FROM preferences WHERE key = ?1");
  upsertValue = Prepare(
      "INSERT INTO preferences (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value");
  deleteKey = Prepare("DELETE FROM preferences WHERE key = ?1");
  deleteAll = Prepare("DELETE FROM preferences");
  selectAll = Prepare("SELECT key, value FROM preferences ORDER BY key");
  return selectValue && upsertValue && deleteKey && deleteAll && selectAll;
}

// Returns an empty Statement when the SQL cannot be prepared; callers test for that and read the
// reason from the connection.
SqlitePreferenceStore::Statement SqlitePreferenceStore::Prepare(const char* sql) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  return Statement(statement);
}

void SqlitePreferenceStore::OpenInMemory() {
  std::string problem;
  if (TryOpen(":memory:", 0, problem) != OpenResult::Opened) {
    Warn("preferences: cannot open a memory store (" + problem + ")");
  }
  persistent = false;
}

// Statements must be finalized before their connection closes.
void SqlitePreferenceStore::Close() {
  selectValue.reset();
  upsertValue.reset();
  deleteKey.reset();
  deleteAll.reset();
  selectAll.reset();
  db.reset();
}

// A key the file lacks reads absent; a file that cannot be read leaves the cache to answer.
PreferenceStorage::Read SqlitePreferenceStore::ReadStored(const std::string& key, PreferenceValue& value) {
  StatementReset reset(selectValue.get());
  BindKey(selectValue.get(), key);
  const int rc = sqlite3_step(selectValue.get());
  if (rc == SQLITE_DONE) return Read::Absent;
  if (rc == SQLITE_ROW) {
    value = CurrentValue(selectValue.get(), 0);
    return Read::Found;
  }
  Warn("preferences: could not read \"" + key + "\" (" + DescribeError(db.get()) + "); using the value last seen");
  return Read::Unknown;
}

bool SqlitePreferenceStore::WriteWaiting() {
  if (!heldFile.empty() && !MoveToHeldFile(0)) return !HasWaitingChanges();
  return PreferenceCache::WriteWaiting();
}

bool SqlitePreferenceStore::WriteChanges(PreferenceChanges& changes, std::string& problem) {
  if (sqlite3_exec(db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    problem = DescribeError(db.get());
    return false;
  }
  bool stored = true;
  if (changes.deleteAll) {
    StatementReset reset(deleteAll.get());
    stored = Execute(deleteAll.get());
  }
  for (auto change = changes.keys.begin(); stored && change != changes.keys.end(); ++change)
    stored = StoreChange(change->first, change->second);
  if (stored && sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
    changes = {};
    return true;
  }
  problem = DescribeError(db.get());
  sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

bool SqlitePreferenceStore::StoreChange(const std::string& key, const std::optional<PreferenceValue>& value) {
  sqlite3_stmt* statement = value ? upsertValue.get() : deleteKey.get();
  StatementReset reset(statement);
  BindKey(statement, key);
  if (const int* number = value ? std::get_if<int>(&*value) : nullptr) sqlite3_bind_int(statement, 2, *number);
  if (const std::string* text = value ? std::get_if<std::string>(&*value) : nullptr)
    sqlite3_bind_text(statement, 2, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
  return Execute(statement);
}

// A file held since the start is waited for only when there are changes to take there.
bool SqlitePreferenceStore::Flush(std::chrono::milliseconds patience) {
  const int patienceMs = static_cast<int>(patience.count());
  if (!heldFile.empty() && (!HasWaitingChanges() || !MoveToHeldFile(patienceMs))) return !HasWaitingChanges();
  if (!persistent) return true;
  sqlite3_busy_timeout(db.get(), patienceMs);
  const bool written = WriteWaiting();
  sqlite3_busy_timeout(db.get(), 0);
  if (written) MakeDurable();
  return written;
}

// One attempt without waiting for a lock; what cannot be written stays queued.
void SqlitePreferenceStore::Save() { Flush(std::chrono::milliseconds(0)); }

// A full checkpoint: with synchronous=NORMAL SQLite fsyncs the WAL before copying it into
// the database file and fsyncs the database file afterwards. While another program reads
// or writes, the checkpoint cannot finish without waiting for it; everything is in the
// WAL already, so syncing the WAL keeps the same promise.
void SqlitePreferenceStore::MakeDurable() {
  const int rc = sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
  if (rc == SQLITE_OK) return;
  sqlite3_file* wal = nullptr;
  if ((rc & 0xff) == SQLITE_BUSY &&
      sqlite3_file_control(db.get(), "main", SQLITE_FCNTL_JOURNAL_POINTER, &wal) == SQLITE_OK && wal && wal->pMethods &&
      wal->pMethods->xSync(wal, SQLITE_SYNC_NORMAL) == SQLITE_OK)
    return;
  Warn("preferences: could not save to disk (" + DescribeError(db.get()) + ")");
}

std::optional<std::vector<PreferenceStore::Entry>> SqlitePreferenceStore::ListStored() {
  std::vector<Entry> entries;
  StatementReset reset(selectAll.get());
  int rc;
  while ((rc = sqlite3_step(selectAll.get())) == SQLITE_ROW) {
    const bool isInteger = sqlite3_column_type(selectAll.get(), 1) == SQLITE_INTEGER;
    entries.push_back({ColumnText(selectAll.get(), 0), isInteger, ColumnText(selectAll.get(), 1)});
  }
  if (rc == SQLITE_DONE) return entries;
  Warn("preferences: could not list the keys (" + DescribeError(db.get()) + "); listing the values last seen");
  return std::nullopt;
}

// SQLITE_STATIC means SQLite does not copy the bytes, so the key must outlive the step; callers
// clear the binding through StatementReset before returning.
void SqlitePreferenceStore::BindKey(sqlite3_stmt* statement, const std::string& key) {
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

// Suits only statements that return no rows, since a row would count as failure. Resetting is left
// to the caller.
bool SqlitePreferenceStore::Execute(sqlite3_stmt* statement) { return sqlite3_step(statement) == SQLITE_DONE; }

void SqlitePreferenceStore::Warn(const std::string& text) {
  if (onWarning) onWarning(text);
}

std::string SqlitePreferenceStore::KeepProblem() const {
  if (!heldFile.empty()) return "Another program is holding the save file";
  if (!persistent) return "The save file cannot be written";
  if (!HasWaitingChanges()) return {};
  if (WriteProblem() == kHeldByAnotherProgram) return "Another program is holding the save file";
  return "The save file refuses changes";
}
