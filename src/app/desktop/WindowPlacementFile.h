// The desktop window's place between runs: window.txt in the data directory, one line
// "X Y WIDTH HEIGHT FULLSCREEN" (screen points; FULLSCREEN 0 or 1), read before the window
// opens and written when the game ends.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/backend/sdl/WindowPlacement.h"

inline constexpr const char* kWindowPlacementFileName = "window.txt";

// The saved place; nothing when there is none yet, and nothing with `problem` set when the file
// cannot be read or says something else (the window then opens where it does on a first run).
std::optional<WindowPlacement> ReadWindowPlacement(const std::filesystem::path& dataDir, std::string& problem);
// Replaces the file whole (a new file renamed over the old one); false with `problem` set.
bool WriteWindowPlacement(const std::filesystem::path& dataDir, const WindowPlacement& place, std::string& problem);
