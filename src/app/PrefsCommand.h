// The `prefs` command line: lists, reads, writes and clears the saved preferences without
// starting the game.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

inline constexpr const char* kPrefsUsage =
    "usage: grillory [--data-dir DIR] prefs list | get KEY | set KEY VALUE | reset";

// `args` are the words after "prefs": {"list"}, {"get", KEY}, {"set", KEY, VALUE} or {"reset"}.
//   list   one line per key in key order: KEY=123 for an integer, KEY="text" for a string
//          (backslash, double quote, newline, carriage return and tab escaped with "\")
//   get    the value alone, unquoted
//   set    a VALUE that is a whole decimal integer in int range is stored as an integer,
//          anything else as a string
//   reset  deletes every key
// Returns the exit status: 0 done, 1 missing key or preferences that cannot be opened,
// 2 bad arguments (the usage line goes to `err`).
int RunPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir, std::ostream& out,
                    std::ostream& err);
