// Tests of Font: loading the shipped UI font, load errors, glyph bitmaps and outlines.
#include "platform/render/Font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

const std::string UIFontPath = std::string(GRILLORY_ASSET_DIR) + "/fonts/ui.ttf";

// A file that cannot be opened gives an empty vector, not an error; callers have to check the
// size.
std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(Font, ShippedUiFontsLoadWithGlyfOutlines) {
  for (const char* name : {"/fonts/ui.ttf", "/fonts/ui-bold.ttf"}) {
    std::string error;
    auto font = Font::LoadFile(std::string(GRILLORY_ASSET_DIR) + name, error);
    ASSERT_TRUE(font) << error;
    const Glyph& a = font->GetGlyph(font->GlyphIndex(U'A'), 32);
    EXPECT_GT(a.width, 10) << name;
    EXPECT_GT(a.height, 15) << name;
    // A coverage of 255 is a fully covered pixel, so this shows that the outline is filled and not
    // merely traced.
    EXPECT_TRUE(std::any_of(a.coverage.begin(), a.coverage.end(), [](uint8_t c) { return c == 255; })) << name;
  }
}

TEST(Font, BrokenFontsGiveAnErrorNamingTheFile) {
  std::vector<uint8_t> real = FileBytes(UIFontPath);
  // Guards the next line, which would run past the end of a missing or tiny file.
  ASSERT_GT(real.size(), 1000u);
  std::vector<uint8_t> truncated(real.begin(), real.begin() + 200);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'}},
      {"truncated", truncated},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Font::LoadMemory(c.bytes, c.name, error)) << c.name;
    EXPECT_NE(error.find(c.name), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(Font::LoadFile("fonts/none.ttf", error));
  EXPECT_NE(error.find("fonts/none.ttf"), std::string::npos) << error;
}

TEST(Font, MissingCharactersUseTheReplacementGlyphAndOutlinesGrowTheBitmap) {
  std::string error;
  auto font = Font::LoadFile(UIFontPath, error);
  ASSERT_TRUE(font) << error;
  // A private-use character stands for one the font lacks. Index 0 is the missing glyph of a
  // TrueType font, so a result other than 0 means a visible substitute was found: U+FFFD if the
  // font has it, else a question mark.
  int replacement = font->GlyphIndex(U'\U0010FFFD');
  EXPECT_NE(replacement, 0);
  EXPECT_EQ(replacement, font->GlyphIndex(font->HasGlyph(U'\uFFFD') ? U'\uFFFD' : U'?'));

  int g = font->GlyphIndex(U'g');
  // The reference is held across later GetGlyph calls, so adding glyphs to the cache must not move
  // those already there.
  const Glyph& plain = font->GetGlyph(g, 40);
  const Glyph& outlined = font->GetGlyph(g, 40, 3);
  // An outline of 3 adds 3 pixels on each side: 6 to the width and height, and 3 off the left and
  // top.
  EXPECT_EQ(outlined.width, plain.width + 6);
  EXPECT_EQ(outlined.height, plain.height + 6);
  EXPECT_EQ(outlined.left, plain.left - 3);
  EXPECT_EQ(outlined.top, plain.top - 3);
  EXPECT_EQ(&font->GetGlyph(g, 40), &plain) << "glyphs are cached";
  // Doubling the size should roughly double the height; asking for half as much again leaves room
  // for rounding.
  EXPECT_GT(font->GetGlyph(g, 80).height, plain.height * 3 / 2);
}

// Glyphs asked for every frame stay cached across sweeps; ones no frame asked for since the last
// sweep go, and come back the same when asked again.
TEST(Font, EndFrameForgetsOnlyGlyphsNoFrameAskedFor) {
  std::string error;
  auto font = Font::LoadFile(UIFontPath, error);
  ASSERT_TRUE(font) << error;
  const int a = font->GlyphIndex(U'A');
  const Glyph* steady = &font->GetGlyph(a, 40);
  // Copied, not referenced, because a sweep may drop this glyph and leave a reference dangling.
  const Glyph passing = font->GetGlyph(a, 57, 3);  // a size a scaling animation went through
  // Thirty frames with a period of 10 give several sweeps in which the steady glyph is used and
  // the other is not.
  for (int frame = 0; frame < 3 * 10; ++frame) {
    EXPECT_EQ(&font->GetGlyph(a, 40), steady) << "frame " << frame;
    font->EndFrame(10);
  }
  const Glyph& again = font->GetGlyph(a, 57, 3);
  EXPECT_EQ(again.coverage, passing.coverage);
  EXPECT_EQ(again.width, passing.width);
  EXPECT_EQ(again.left, passing.left);
  // Asked for in every period since: kept.
  for (int frame = 0; frame < 2 * 10; ++frame) {
    // Asking at frames 5 and 15, once per period, has to be enough to keep the glyph at the same
    // address.
    if (frame % 10 == 5) {
      EXPECT_EQ(&font->GetGlyph(a, 57, 3), &again);
    }
    font->EndFrame(10);
  }
}

// Over the byte budget the cache sweeps at every frame: the large glyphs of the sizes a growing
// label passed through go at once, while a glyph asked for every frame stays.
TEST(Font, OverItsBudgetTheCacheKeepsOnlyTheGlyphsOfTheFrame) {
  std::string error;
  auto font = Font::LoadFile(UIFontPath, error);
  ASSERT_TRUE(font) << error;
  const int a = font->GlyphIndex(U'A');
  const Glyph* steady = &font->GetGlyph(a, 40);
  font->EndFrame(1000);
  for (int size = 200; font->CacheBytes() <= Font::kMostCacheBytes; size += 8) font->GetGlyph(a, size, 8);
  EXPECT_EQ(&font->GetGlyph(a, 40), steady);
  font->EndFrame(1000);  // the frame the glyphs were made in keeps them
  EXPECT_EQ(&font->GetGlyph(a, 40), steady);
  font->EndFrame(1000);
  EXPECT_LE(font->CacheBytes(), Font::kMostCacheBytes) << "swept long before the period's end";
  EXPECT_EQ(&font->GetGlyph(a, 40), steady) << "asked for in the frame: kept";
  const size_t small = font->CacheBytes();
  font->EndFrame(1000);
  EXPECT_EQ(font->CacheBytes(), small) << "under the budget: the period rule again";
}
