// Escaping for printing: control characters become visible, everything else stays.
#include "platform/PrintableText.h"

#include <gtest/gtest.h>

namespace {

// Compares each text with its expected printable form. Bytes of UTF-8 letters pass through while
// 0x7F is escaped. The text with a NUL is given its length of 7, since a bare literal would end at
// the NUL.
TEST(PrintableText, EscapesControlCharactersOnly) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain text, \\ and \"quotes\"", "plain text, \\ and \"quotes\""},
      {"one\ntwo\r\tthree", "one\\ntwo\\r\\tthree"},
      {"\x1b[31mred\x07", "\\x1b[31mred\\x07"},
      {std::string("nul\0end", 7), "nul\\x00end"},
      {"del\x7f", "del\\x7f"},
      {"Gr\xC3\xB6\xC3\x9F"
       "e",
       "Gr\xC3\xB6\xC3\x9F"
       "e"},
  };
  for (const auto& [text, printable] : cases) EXPECT_EQ(PrintableText(text), printable) << printable;
}

}  // namespace
