// The stored keys the game reads, with the type it reads each as, so that the prefs command
// stores what the game will see: a text in a key the game reads as an integer would be
// ignored in silence, and a number in a text key would read as absent.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/SavedInteger.h"

enum class PreferenceType { Unknown, Integer, Text };

// The catalog keys ("1_grillory_item" to "10_grillory_item", "1_grillory_adon" to
// "6_grillory_adon") are text; keys the game never reads are Unknown.
PreferenceType GamePreferenceType(const std::string& key);

// Every key the game reads, sorted.
std::vector<std::string> GamePreferenceKeys();
// The values the game gives a meaning to, for a key it reads as an integer; none otherwise.
std::optional<IntRange> GamePreferenceRange(const std::string& key);
