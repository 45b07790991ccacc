// Utf8: decoding of UTF-8 text into code points for the text renderer.
#pragma once

#include <string>
#include <string_view>

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

// Every byte that does not start a well-formed sequence (stray continuation bytes, truncated,
// overlong or surrogate sequences, values past U+10FFFF) becomes one ReplacementCharacter.
std::u32string DecodeUtf8(std::string_view text);
