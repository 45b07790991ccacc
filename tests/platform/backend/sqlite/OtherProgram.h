// Another program on the same preference file, as a second SQLite connection: it holds the
// write lock (an open write transaction), a read snapshot, or the whole file (exclusive
// locking: no one else can even read it) until released.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>

class OtherProgram {
 public:
  enum class Holds { WriteLock, ReadSnapshot, Exclusive };

  OtherProgram(const std::filesystem::path& file, Holds holds) : holds(holds) {
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open " + file.string());
    const char* sql = holds == Holds::WriteLock      ? "BEGIN IMMEDIATE"
                      : holds == Holds::ReadSnapshot ? "BEGIN; SELECT count(*) FROM preferences"
                                                     : "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT";
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string("cannot hold the file: ") + sqlite3_errmsg(db));
  }
  ~OtherProgram() {
    Release();
    sqlite3_close(db);
  }
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;

  void Release() {
    if (!holding) return;
    // An exclusive lock lasts as long as the connection.
    if (holds == Holds::Exclusive) {
      sqlite3_close(db);
      db = nullptr;
    } else {
      sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    holding = false;
  }

 private:
  sqlite3* db = nullptr;
  Holds holds;
  bool holding = true;
};
