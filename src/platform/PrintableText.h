// Text from a file, a script or the store made safe to print on one terminal line: control
// characters (newline, escape...) and DEL become visible escapes, so no line can be forged
// and no escape sequence reaches the terminal.
#pragma once

#include <string>

// "\n", "\r", "\t" and "\xHH" for the other control characters and DEL; everything else,
// UTF-8 included, stays as it is.
std::string PrintableText(const std::string& text);
