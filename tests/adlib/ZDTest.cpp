// The library's console line: tag, double quotes and the yellow mark-up around the text
// exactly as given.
#include "adlib/ZD.h"

#include "AdLibFixture.h"

namespace {

using ZDTest = AdLibFixture;

TEST_F(ZDTest, LogWritesOneYellowTaggedConsoleLine) {
  struct Case {
    std::string text;
    std::string line;
  };
  const Case cases[] = {
      {"Top Priority Int Requested in the start", "<color=yellow>ZDINFO - \"Top Priority Int Requested in the start\"</color>"},
      {"", "<color=yellow>ZDINFO - \"\"</color>"},
      {"say \"hi\"\nnext", "<color=yellow>ZDINFO - \"say \"hi\"\nnext\"</color>"},
  };
  for (const Case& c : cases) {
    log.Clear();
    ZD::Log(c.text);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(log.Lines()[0].text, c.line);
  }
}

}  // namespace
