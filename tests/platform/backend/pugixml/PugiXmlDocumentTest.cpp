// XML documents read by absolute element paths: first matches, inner text of nested and
// character data, the texts that are no document, and a server's document nested far deeper
// than any stack.
#include "platform/XmlDocument.h"

#include <gtest/gtest.h>

namespace {

TEST(XmlDocument, APathSelectsTheFirstMatchAndReadsAllTextBelowIt) {
  std::string error;
  const auto document = XmlDocument::Parse(
      "<?xml version=\"1.0\"?>\n\n<AdNetwork>\n  <rate> 5 </rate>\n  <rate>6</rate>\n"
      "  <nested>a<b>b</b><![CDATA[<c>]]><!-- no --></nested>\n  <empty/>\n  <blank> </blank>\n</AdNetwork>\n",
      error);
  ASSERT_NE(document, nullptr) << error;
  // std::nullopt stands for no matching element, which is not the same as an element without text.
  struct Case {
    const char* path;
    std::optional<std::string> text;
  };
  // White space is kept, so the first rate gives 5 with its spaces and the second is ignored. The
  // nested element joins a, b and the character data to ab<c>, leaving the comment out. Paths need
  // the leading slash and match case, so Rate finds nothing.
  const Case cases[] = {
      {"/AdNetwork/rate", " 5 "},        {"/AdNetwork/nested", "ab<c>"},   {"/AdNetwork/empty", ""},
      {"/AdNetwork/blank", " "},         {"/AdNetwork/nested/b", "b"},     {"/AdNetwork/missing", std::nullopt},
      {"/Other/rate", std::nullopt},     {"AdNetwork/rate", std::nullopt}, {"/", std::nullopt},
      {"/AdNetwork/Rate", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(document->SelectInnerText(c.path), c.text) << c.path;
}

TEST(XmlDocument, TextThatIsNoDocumentIsRefusedWithAReason) {
  // Besides broken markup, a second root element and text outside the root are refused.
  for (const char* text :
       {"", "hello", "<AdNetwork><rate>5</rate>", "<AdNetwork></Other>", "<a/><b/>", "<a/>text", "text<a/>", " "}) {
    std::string error;
    EXPECT_EQ(XmlDocument::Parse(text, error), nullptr) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(XmlDocument, InnerTextOfADeeplyNestedElementIsReadWithoutRecursion) {
  // At only 100 bytes a call, recursion over this many levels would need 20 MB, more than the
  // usual 8 MB stack on Linux.
  constexpr int kDepth = 200000;
  std::string text = "<AdNetwork><rate>1";
  for (int level = 0; level < kDepth; ++level) text += "<a>";
  text += "2";
  for (int level = 0; level < kDepth; ++level) text += "</a>";
  text += "3</rate><next>4</next></AdNetwork>";
  std::string error;
  const auto document = XmlDocument::Parse(text, error);
  ASSERT_NE(document, nullptr) << error;
  // The 1 comes before the nesting, the 2 at its bottom and the 3 after it, so the walk has to go
  // all the way down and back up in document order, and stop before the next element's 4.
  EXPECT_EQ(document->SelectInnerText("/AdNetwork/rate"), "123");
  EXPECT_EQ(document->SelectInnerText("/AdNetwork/next"), "4");
}

}  // namespace
