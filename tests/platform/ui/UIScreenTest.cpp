// Fitting the 720 x 1280 reference area into framebuffers of several shapes.
#include "platform/ui/UIScreen.h"

#include <gtest/gtest.h>

TEST(UIScreen, FitsUniformlyCentredWithLetterboxBars) {
  struct Case {
    int width, height;
    float scale;
    PixelRect content;
  };
  const Case cases[] = {
      {720, 1280, 1, {0, 0, 720, 1280}},         // exact
      {1080, 1920, 1.5f, {0, 0, 1080, 1920}},    // same shape, larger
      {1080, 2400, 1.5f, {0, 240, 1080, 1920}},  // taller phone: bars above and below
      {1280, 720, 0.5625f, {437, 0, 405, 720}},  // landscape window: bars left and right
      {360, 600, 0.46875f, {11, 0, 338, 600}},   // odd fit, rounded to whole pixels
  };
  for (const Case& c : cases) {
    const UIScreen screen = UIScreen::Fit(c.width, c.height);
    EXPECT_FLOAT_EQ(screen.scale(), c.scale) << c.width << "x" << c.height;
    EXPECT_EQ(screen.ContentRect(), c.content) << c.width << "x" << c.height;
    // The reference corners land on the content's corners; the centre on the centre.
    const Vector2 topLeft = screen.ToScreen({-360, 640});
    EXPECT_NEAR(topLeft.x, c.content.x, 1) << c.width << "x" << c.height;
    EXPECT_NEAR(topLeft.y, c.content.y, 1) << c.width << "x" << c.height;
    EXPECT_EQ(screen.ToScreen({0, 0}), (Vector2{c.width / 2.0f, c.height / 2.0f}));
  }
}

TEST(UIScreen, ScreenAndReferencePointsRoundTrip) {
  const UIScreen screen = UIScreen::Fit(1080, 2400);
  const Vector2 points[] = {{0, 0}, {-360, 640}, {360, -640}, {123.5f, -77.25f}};
  for (Vector2 p : points) {
    const Vector2 back = screen.ToReference(screen.ToScreen(p));
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
  }
  EXPECT_EQ(screen.ToScreen({0, 100}).y, 1200 - 150);  // y up in reference units, down on screen
}
