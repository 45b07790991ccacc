// The hexadecimal colour parser.
#include "helpers/ColorUtils.h"

#include <string_view>

#include "platform/Log.h"

namespace {

// The white space a pair may carry before or after its digits.
bool IsPairSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The value 0 to 15 of a digit in either case, as 'c' gives 2 + 10 = 12; -1 marks any other
// character.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One byte from two characters: one or two hexadecimal digits, no sign, no prefix.
std::optional<int> ParseHexPair(std::string_view pair) {
  while (!pair.empty() && IsPairSpace(pair.front())) pair.remove_prefix(1);
  while (!pair.empty() && IsPairSpace(pair.back())) pair.remove_suffix(1);
  // A pair of nothing but white space ends up here and is refused, not read as 0.
  if (pair.empty()) return std::nullopt;
  int value = 0;
  for (char c : pair) {
    const int digit = HexDigit(c);
    if (digit < 0) return std::nullopt;
    // "80" gives 8, then 8 * 16 + 0 = 128; two digits reach at most 255.
    value = value * 16 + digit;
  }
  return value;
}

// Logs and returns the empty result in one step, so that each failing path in ParseColor is a
// single return.
std::optional<Color> Unreadable(const std::string& text, const std::string& problem) {
  Log::Error("ColorUtils: cannot read the colour \"" + text + "\": " + problem);
  return std::nullopt;
}

}  // namespace

std::optional<Color> ColorUtils::GetColorFromHex(const std::string& hexColor) { return ParseColor(hexColor); }

std::optional<Color> ColorUtils::ParseColor(const std::string& hexstring) {
  std::string_view digits = hexstring;
  if (digits.starts_with('#')) digits.remove_prefix(1);
  // Tested after "#", so "#0xFF8000" is accepted, while "0x#FF8000" fails on its red pair "#F".
  if (digits.starts_with("0x")) digits.remove_prefix(2);
  const char* channelNames[] = {"red", "green", "blue"};
  float channels[3];
  for (std::size_t i = 0; i < 3; ++i) {
    // Needs 2, 4, then 6 characters, which keeps substr in range; a bad early pair is reported
    // before a missing later one.
    if (digits.size() < 2 * i + 2) return Unreadable(hexstring, "fewer than six characters after the prefix");
    const std::string_view pair = digits.substr(2 * i, 2);
    const std::optional<int> value = ParseHexPair(pair);
    if (!value)
      return Unreadable(hexstring, std::string("the ") + channelNames[i] + " pair '" + std::string(pair) +
                                       "' is not a hexadecimal byte");
    // Maps 0 to 255 onto 0 to 1: "FF8000" gives 1, about 0.502 and 0.
    channels[i] = *value / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], 1.0f};
}
