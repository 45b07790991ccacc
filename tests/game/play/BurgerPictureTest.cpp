// The served burger's picture and layer map, drawn one pass a piece and kept premultiplied,
// against the two-pass way (each piece drawn onto the burger, then once more alone to see which
// pixels it covers, then straightened): the same straight bytes, the same layer map and count,
// for burgers from an empty tray to many overlapping pieces with add-ons, at two phone sizes;
// the rows it says no piece reaches are clear in the two-pass picture too.
#include "game/play/BurgerPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/play/ItemPictures.h"
#include "platform/render/Rasterizer.h"

namespace {

BurgerLayout EatingLayout() {
  BurgerLayout layout;
  layout.base = {0, -190};
  layout.pieceScale = 1.6f;
  layout.adonSpots = {{-255, -400}, {255, -400}, {-85, -400}, {85, -400}};
  layout.adonScale = 1.2f;
  return layout;
}

// The two-pass way, written out: every piece onto the burger, then alone into a picture of
// the screen's size, its pixels at least half covered marked with its layer.
BurgerPicture TwoPasses(const ServedBurger& burger, const BurgerLayout& layout, int width, int height) {
  const UIScreen screen = UIScreen::Fit(width, height);
  BurgerPicture result;
  result.picture = Image(width, height);
  result.picture.SetPremultiplied(true);
  result.layers.assign(static_cast<std::size_t>(width) * height, 0);
  Rasterizer raster(result.picture);
  std::vector<std::pair<int, Vector2>> pieces;
  for (std::size_t k = 0; k < burger.stack.size(); ++k)
    pieces.push_back({burger.stack[k], {layout.base.x, layout.base.y + (15 + 10 * float(k)) * layout.pieceScale}});
  for (std::size_t k = 0; k < burger.adons.size() && k < layout.adonSpots.size(); ++k)
    pieces.push_back({burger.adons[k], layout.adonSpots[k]});
  std::uint8_t layer = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    ++layer;
    const Image& art = ItemPicture(std::to_string(pieces[i].first))->Drawable();
    const bool adon = i >= burger.stack.size();
    const Vector2 size = adon
                             ? layout.adonSize * layout.adonScale
                             : Vector2{float(art.Width()) * layout.pieceScale, float(art.Height()) * layout.pieceScale};
    const Affine2D toScreen = screen.ReferenceToScreen() *
                              Affine2D::Translation(pieces[i].second.x, pieces[i].second.y) *
                              Affine2D{1, 0, 0, -1, -size.x / 2, size.y / 2} *
                              Affine2D::Scale(size.x / float(art.Width()), size.y / float(art.Height()));
    raster.DrawImage(art, toScreen);
    Image alone(width, height);
    Rasterizer(alone).DrawImage(art, toScreen);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (alone.At(x, y).a >= 128) result.layers[std::size_t(y) * width + x] = layer;
  }
  result.picture.Unpremultiply();
  for (std::uint8_t shown : result.layers) result.piecePixels += shown != 0;
  return result;
}

}  // namespace

TEST(BurgerPicture, OnePassAPieceDrawsWhatTwoPassesDrew) {
  const struct {
    const char* name;
    ServedBurger burger;
  } burgers[] = {
      {"an empty tray", {}},
      {"one piece", {{1}, {}}},
      {"many pieces overlapping", {{1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 3, 4, 2}, {}}},
      {"add-ons alone", {{}, {13, 14, 15, 16, 17}}},
      {"a burger with add-ons", {{1, 3, 4, 5, 2}, {14, 13, 18}}},
  };
  for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{1080, 1920}})
    for (const auto& [name, burger] : burgers) {
      SCOPED_TRACE(std::string(name) + " at " + std::to_string(width) + " x " + std::to_string(height));
      const BurgerPicture drawn =
          DrawBurgerPicture(burger, EatingLayout(), UIScreen::Fit(width, height), width, height);
      const BurgerPicture expected = TwoPasses(burger, EatingLayout(), width, height);
      EXPECT_TRUE(drawn.picture.IsPremultiplied());
      EXPECT_EQ(drawn.picture.Coverage().size(), std::size_t(height)) << "ready to draw";
      Image straight = drawn.picture;
      straight.Unpremultiply();
      EXPECT_TRUE(std::ranges::equal(straight.Pixels(), expected.picture.Pixels()));
      EXPECT_EQ(drawn.layers, expected.layers);
      EXPECT_EQ(drawn.piecePixels, expected.piecePixels);
      EXPECT_EQ(drawn.piecePixels == 0, burger.empty());
      // Outside the rows it says the pieces reach, the two-pass picture shows nothing either,
      // and the coverage recorded is what measuring every row finds.
      for (int y = 0; y < height; ++y) {
        if (y >= drawn.pieceTop && y < drawn.pieceBottom) continue;
        const auto pixels = expected.picture.Pixels().subspan(std::size_t(y) * width, std::size_t(width));
        ASSERT_TRUE(std::ranges::all_of(pixels, [](std::uint32_t p) { return p == 0; })) << "row " << y;
        ASSERT_TRUE(std::all_of(expected.layers.begin() + std::ptrdiff_t(y) * width,
                                expected.layers.begin() + std::ptrdiff_t(y + 1) * width,
                                [](std::uint8_t layer) { return layer == 0; }))
            << "row " << y;
      }
      Image measured = drawn.picture;
      measured.MarkPremultiplied();
      for (int y = 0; y < height; ++y) {
        const AlphaRuns got = drawn.picture.Coverage()[std::size_t(y)], want = measured.Coverage()[std::size_t(y)];
        ASSERT_TRUE(got == want) << "row " << y;
      }
    }
}
