// Where the game keeps its saved state on the desktop: the data directory and the name of
// the preference file inside it.
#pragma once

#include <filesystem>

inline constexpr const char* kPreferenceFileName = "prefs.db";

// $XDG_DATA_HOME/grillory when XDG_DATA_HOME is set and absolute, else
// $HOME/.local/share/grillory (HOME unset: the account's home directory from the system).
std::filesystem::path DefaultDataDirectory();

std::filesystem::path PreferenceFile(const std::filesystem::path& dataDir);
