// Reading the JSON text of a scene file with the limits every scene file keeps: at most
// kSceneFileBytes bytes and kSceneJsonDepth levels of nested lists and objects, so no
// file can exhaust the memory or the stack of whatever walks it afterwards.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

inline constexpr std::uintmax_t kSceneFileBytes = 16u << 20;
inline constexpr int kSceneJsonDepth = 1000;

// The whole file as text; false with `problem` ("does not exist", "is a FIFO, not a regular
// file", "is larger than...").
bool ReadSceneFile(const std::filesystem::path& file, std::string& text, std::string& problem);
// The document; false with `problem` ("not valid JSON", "nests deeper than...").
bool ParseSceneJson(const std::string& text, nlohmann::json& document, std::string& problem);
