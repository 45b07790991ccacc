// Utf8: a strict decoder; malformed input never stops decoding, it only yields replacements.
#include "platform/render/Utf8.h"

namespace {

// Length of the sequence a lead byte starts, or 0 for a byte that cannot start one.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  static constexpr char32_t MinimumOf[5] = {0, 0, 0x80, 0x800, 0x10000};
  std::u32string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    auto lead = static_cast<unsigned char>(text[i]);
    int length = SequenceLength(lead);
    if (length == 0 || i + size_t(length) > text.size()) {
      out.push_back(ReplacementCharacter);
      ++i;
      continue;
    }
    char32_t cp = length == 1 ? lead : char32_t(lead & (0x7F >> length));
    bool valid = true;
    for (int k = 1; k < length && valid; ++k) {
      auto next = static_cast<unsigned char>(text[i + size_t(k)]);
      valid = (next & 0xC0) == 0x80;
      cp = cp << 6 | (next & 0x3F);
    }
    if (!valid || cp < MinimumOf[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(ReplacementCharacter);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += size_t(length);
  }
  return out;
}
