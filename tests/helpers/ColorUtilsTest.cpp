// The hexadecimal colour parser: prefixes, case, white space within a pair, ignored
// trailing characters, and every kind of unreadable text giving no colour and one error.
#include "helpers/ColorUtils.h"

#include <gtest/gtest.h>

#include "platform/Log.h"

namespace {

// Feeds GetColorFromHex() one table of readable texts and one of unreadable ones, checking the
// channels for the first and the log line for the second. A pair becomes a channel by division by
// 255, so "80" gives 128 / 255. The log capture spans the whole first loop, since success must
// write nothing, but is renewed for each unreadable text so that its single error can be tied to
// it.
TEST(ColorUtils, ReadsSixHexDigitsAfterTheOptionalPrefixes) {
  struct Case {
    const char* text;
    Color expected;
  };
  const float orange = 128 / 255.0f;
  const Case cases[] = {
      {"#FF8000", {1, orange, 0, 1}},
      {"0xff8000", {1, orange, 0, 1}},
      {"#0x00FF00", {0, 1, 0, 1}},
      {"FF8000AA", {1, orange, 0, 1}},  // an alpha pair is ignored
      {"fF80a0", {1, orange, 160 / 255.0f, 1}},
      {"000000", {0, 0, 0, 1}},
      {" F0A\tB", {15 / 255.0f, 10 / 255.0f, 11 / 255.0f, 1}},  // white space before or after a pair's digit
      {"#12 345", {0x12 / 255.0f, 3 / 255.0f, 0x45 / 255.0f, 1}},
  };
  LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<Color> color = ColorUtils::GetColorFromHex(c.text);
    ASSERT_TRUE(color.has_value());
    EXPECT_FLOAT_EQ(color->r, c.expected.r);
    EXPECT_FLOAT_EQ(color->g, c.expected.g);
    EXPECT_FLOAT_EQ(color->b, c.expected.b);
    EXPECT_EQ(color->a, 1.0f);
  }
  EXPECT_TRUE(log.Lines().empty());
}

TEST(ColorUtils, UnreadableTextGivesNoColourAndSaysWhy) {
  struct Case {
    // A std::string here, because one row holds a zero byte that would end a C string early.
    std::string text;
    const char* problem;
  };
  // The first bad pair is the one reported, in the order red, green, blue. "#FF800" leaves five
  // characters and fails on length; "##FF8000" loses one '#' and fails on '#F'.
  const Case cases[] = {
      {"", "fewer than six characters after the prefix"},
      {"#", "fewer than six characters after the prefix"},
      {"#FF800", "fewer than six characters after the prefix"},
      {"0xFF", "fewer than six characters after the prefix"},
      {"0X00FF00", "the red pair '0X' is not a hexadecimal byte"},  // only a lower-case prefix is dropped
      {"##FF8000", "the red pair '#F' is not a hexadecimal byte"},
      {"FFGG00", "the green pair 'GG' is not a hexadecimal byte"},
      {"FF80  ", "the blue pair '  ' is not a hexadecimal byte"},
      {"+F8000", "the red pair '+F' is not a hexadecimal byte"},
      {"FF-100", "the green pair '-1' is not a hexadecimal byte"},
      {std::string("FF\0"
                   "000",
                   6),
       "the green pair"},
      {"caf\xC3\xA9"
       "00",
       "the green pair"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    LogCapture log;
    EXPECT_FALSE(ColorUtils::GetColorFromHex(c.text).has_value());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    // The message must quote the input whole, prefix and zero byte included.
    EXPECT_NE(log.Lines()[0].text.find("\"" + c.text + "\""), std::string::npos) << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find(c.problem), std::string::npos) << log.Lines()[0].text;
  }
}

}  // namespace
