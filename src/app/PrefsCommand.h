// The `prefs` command line: lists, reads, writes and clears the saved preferences without
// starting the game.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

inline constexpr const char* kPrefsUsage =
    "usage: grillory [--data-dir DIR] prefs list | get KEY | set KEY VALUE | reset | keys";

// `args` are the words after "prefs": {"list"}, {"get", KEY}, {"set", KEY, VALUE}, {"reset"}
// or {"keys"}.
//   list   one line per key in key order: KEY=123 for an integer, KEY="text" for a string
//          (backslash, double quote, newline, carriage return and tab escaped with "\",
//          other control characters as \xHH; in keys also "=")
//   get    the value alone, unquoted, with backslash and control characters escaped
//   set    only a key the game reads (PreferenceKeys.h; any other is refused, naming the
//          keys): a key it reads as an integer takes only a whole decimal integer in int
//          range, a key it reads as text takes any text
//   reset  deletes every key and says how many it deleted
//   keys   the keys set takes, one a line
// list and get create no file or directory. A write waits up to two seconds for another
// program that holds the file, then fails, changing nothing.
// Returns the exit status: 0 done, 1 missing key, preferences that cannot be opened or a
// write that could not be made, 2 bad arguments (the usage line or the reason goes to `err`).
int RunPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir, std::ostream& out,
                    std::ostream& err);
