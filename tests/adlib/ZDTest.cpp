// The library's logger: the console line (tag, double quotes and the yellow mark-up around
// the text exactly as given) and the numbered lines of the on-screen log view.
#include "adlib/ZD.h"

#include "AdLibFixture.h"
#include "adlib/ZDLogScrollViewScript.h"
#include "platform/ui/UIText.h"

namespace {

// Written before every entry, the first included, so the text of the view begins with a line
// break.
const std::string divider = "\n----------------------------------\n";

// ZD::logCounter is static and keeps its value from one test to the next, so SetUp puts it back to
// 1 for the numbers expected below.
class ZDTest : public AdLibFixture {
 protected:
  // Each test is a fresh run.
  void SetUp() override { ZD::logCounter = 1; }

  // The log view as the scene lays it out: the view, its scrolling area, the text.
  UIText& CreateView() {
    // ZD::Log reaches the text by the name of the view and then by position, child 0 of child 0,
    // so the nesting matters more than the names of the inner nodes.
    Node* view = scene.CreateNode("ZDLogScrollView");
    Node* scrollArea = scene.CreateNode("Scroll", view);
    return *scene.CreateNode("LogText", scrollArea)->AddComponent<UIText>();
  }
};

// Quotes and line breaks inside the text are not escaped, and an empty text still gives a line.
TEST_F(ZDTest, LogWritesOneYellowTaggedConsoleLine) {
  struct Case {
    std::string text;
    std::string line;
  };
  const Case cases[] = {
      {"Top Priority Int Requested in the start",
       "<color=yellow>ZDINFO - \"Top Priority Int Requested in the start\"</color>"},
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

TEST_F(ZDTest, TheViewGetsNumberedLinesBehindDividers) {
  UIText& text = CreateView();
  ZD::Log("a");
  ZD::Log("b");
  EXPECT_EQ(text.text, divider + "1 - a" + divider + "2 - b");
  EXPECT_EQ(log.Lines().size(), 2u);
}

// The number advances when a view receives the line, so the first line shown is 1 however many
// went to the console before.
TEST_F(ZDTest, LinesWithoutAViewAreNotCounted) {
  ZD::Log("a");
  ZD::Log("b");
  EXPECT_EQ(ZD::logCounter, 1);

  UIText& text = CreateView();
  ZD::Log("c");
  EXPECT_EQ(text.text, divider + "1 - c");
}

// A missing text costs the view its line, not the console.
TEST_F(ZDTest, AViewWithoutItsTextIsReportedAndNotCounted) {
  Node* view = scene.CreateNode("ZDLogScrollView");
  scene.CreateNode("Scroll", view);
  ZD::Log("a");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'ZDLogScrollView' has no UI text at child 0 of child 0"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "ZDINFO - \"a\""));
  EXPECT_EQ(ZD::logCounter, 1);
}

TEST_F(ZDTest, LogErrorWritesNothingWithOrWithoutAView) {
  ZD::LogError("no bundle");
  UIText& text = CreateView();
  ZD::LogError("no bundle");
  EXPECT_EQ(text.text, "");
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(ZD::logCounter, 1);
}

TEST_F(ZDTest, TheViewStartsHiddenAndEachToggleSlidesIt1000Units) {
  Node* button = scene.CreateNode("LogButton");
  // Inactive while the component is added, so that scrollview is set before the first enabling
  // uses it.
  button->SetActive(false);
  Node* area = scene.CreateNode("Scroll");
  auto& script = *button->AddComponent<ZDLogScrollViewScript>();
  script.scrollview = area;
  button->SetActive(true);
  EXPECT_EQ(area->localPosition, Vector3(1000, 0, 0)) << "the first enabling hides the view";

  script.Button_ShowHideLogClicked();
  EXPECT_EQ(area->localPosition, Vector3(0, 0, 0));
  // Switching the component off moves nothing; switching it on runs the same toggle as the button,
  // here from 0 back to 1000.
  script.SetEnabled(false);
  script.SetEnabled(true);
  EXPECT_EQ(area->localPosition, Vector3(1000, 0, 0)) << "enabling again toggles again";
}

}  // namespace
