// Tests of the UTF-8 decoder, well-formed and malformed.
#include "platform/render/Utf8.h"

#include <gtest/gtest.h>

// Runs a table of byte strings through DecodeUtf8 and compares code points: a malformed sequence
// gives one replacement character per byte, so E0 80 AF yields three.
TEST(Utf8, DecodesWellFormedAndReplacesEachMalformedByte) {
  constexpr char32_t R = ReplacementCharacter;
  struct Case {
    const char* name;
    std::string_view text;
    std::u32string expected;
  };
  // Split literals end a hex escape before a letter that is itself a hex digit, as in "a\x80" "b".
  // The embedded zero needs an explicit length to get past it.
  const Case cases[] = {
      {"ascii", "GO!", U"GO!"},
      {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8D\x94", U"\u00E9\u20AC\U0001F354"},
      {"stray continuation",
       "a\x80"
       "b",
       {U'a', R, U'b'}},
      {"invalid lead byte", "\xFF\xFE", {R, R}},
      {"truncated at the end", "ok\xE2\x82", {U'o', U'k', R, R}},
      {"interrupted sequence",
       "\xE2"
       "A",
       {R, U'A'}},
      {"overlong slash", "\xC0\xAF", {R, R}},
      {"overlong three bytes", "\xE0\x80\xAF", {R, R, R}},
      {"surrogate", "\xED\xA0\x80", {R, R, R}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
      {"embedded zero", std::string_view("a\0b", 3), {U'a', 0, U'b'}},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.text), c.expected) << c.name;
}
