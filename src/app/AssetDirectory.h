// Where the game's packaged assets are: the folder given with --assets, else a folder found
// beside the program itself, so the same binary runs from its build folder, from an installed
// tree and from a moved copy of one. No path is fixed when the program is built.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The installed assets folder relative to the installed program's folder ("../share/grillory"
// in the usual layout).
extern const std::string_view kInstalledAssets;

// The folder holding the running program's file; empty when the system cannot say.
std::filesystem::path ExecutableDirectory();

// The assets folder: `option` (from --assets, made absolute) when given, else "assets" beside
// the program (a build folder), else kInstalledAssets from the program (an installed tree).
// A folder counts only when it holds the game's scenes. False with `error` saying what was
// wrong or where it looked.
bool FindAssetDirectory(const std::optional<std::string>& option, const std::filesystem::path& programDir,
                        std::filesystem::path& found, std::string& error);
