// Reading colours written as hexadecimal text ("#FF8000", "0xff8000").
#pragma once

#include <optional>
#include <string>

#include "platform/math/Color.h"

class ColorUtils {
 public:
  // The colour of six hexadecimal digits, red, green and blue, after an optional "#" and
  // then an optional lower-case "0x"; alpha is always 1 and characters after the sixth are
  // ignored. On text it cannot read it logs an error naming the text and what was wrong,
  // and gives no colour.
  static std::optional<Color> GetColorFromHex(const std::string& hexColor);

 private:
  static std::optional<Color> ParseColor(const std::string& hexstring);
};
