// Reading the JSON text of a scene file with the limits every scene file keeps: at most
// kSceneFileBytes bytes and kSceneJsonDepth levels of nested lists and objects, so no
// file can exhaust the memory or the stack of whatever walks it afterwards.
//
// The build puts a binary form beside each scene file it copies (NAME.json.cbor): a stamp of the
// text it was made from (the text's size and a 64-bit hash of it), then the same document as
// CBOR, which reads in half the time. Checking the stamp reads the text in small pieces. The form stands in for the
// text only when its stamp is the text's own, so an edited file is read from its text; one without a form (or a file
// that is not valid JSON, whose form is left empty) is read from its text too, with the same messages.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

inline constexpr std::uintmax_t kSceneFileBytes = 16u << 20;
inline constexpr int kSceneJsonDepth = 1000;

// The whole file as text; false with `problem` ("does not exist", "is a FIFO, not a regular
// file", "is larger than...").
bool ReadSceneFile(const std::filesystem::path& file, std::string& text, std::string& problem);
// The document; false with `problem` ("not valid JSON", "nests deeper than...").
bool ParseSceneJson(const std::string& text, nlohmann::json& document, std::string& problem);

// Where the binary form of a scene file lies: beside it, named NAME.json.cbor.
std::filesystem::path SceneBinaryFile(const std::filesystem::path& file);
// The binary form of `document`, which was read from `text`.
std::vector<std::uint8_t> SceneBinaryForm(const std::string& text, const nlohmann::json& document);
// The document of `file` from the binary form beside it, when there is one made from the file's
// text as it is now; false otherwise, and the caller reads the text.
bool ReadSceneForm(const std::filesystem::path& file, nlohmann::json& document);
