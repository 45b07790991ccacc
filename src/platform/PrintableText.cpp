// Escaping control characters for printing.
#include "platform/PrintableText.h"

#include <cstdio>

// Walks the text byte by byte, appending either the byte itself or its escape.
std::string PrintableText(const std::string& text) {
  std::string printable;
  printable.reserve(text.size());
  for (const char c : text) {
    // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass the test for
    // values below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') printable += "\\n";
    else if (c == '\r') printable += "\\r";
    else if (c == '\t') printable += "\\t";
    else if (byte < 0x20 || byte == 0x7f) {
      // Room for four characters and the terminator: byte 0x1b becomes \x1b.
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02x", byte);
      printable += escape;
    } else {
      printable += c;
    }
  }
  return printable;
}
