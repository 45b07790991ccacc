// Drawing the served burger piece by piece, later pieces over earlier ones as the tray shows
// them, and recording which piece is on top at each pixel (where at least half covered).
#include "game/play/BurgerPicture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "game/play/ItemPictures.h"
#include "platform/render/Rasterizer.h"

namespace {
constexpr float firstPieceHeight = 15;
constexpr float pieceStep = 10;

struct Placement {
  int item;
  Vector2 centre;
  Vector2 size;  // 0: the picture's own size, scaled
  float scale;
};

std::vector<Placement> Placements(const ServedBurger& burger, const BurgerLayout& layout) {
  std::vector<Placement> placements;
  for (std::size_t k = 0; k < burger.stack.size(); ++k) {
    const float height = (firstPieceHeight + pieceStep * static_cast<float>(k)) * layout.pieceScale;
    placements.push_back({burger.stack[k], {layout.base.x, layout.base.y + height}, {}, layout.pieceScale});
  }
  for (std::size_t k = 0; k < burger.adons.size() && k < layout.adonSpots.size(); ++k)
    placements.push_back({burger.adons[k], layout.adonSpots[k], layout.adonSize, layout.adonScale});
  return placements;
}

// Texel -> framebuffer pixel, as a texture widget of that centre and size draws it.
Affine2D PictureToScreen(const UIScreen& screen, Vector2 centre, Vector2 size, const Image& picture) {
  const Affine2D box{1, 0, 0, -1, -size.x / 2, size.y / 2};
  return screen.ReferenceToScreen() * Affine2D::Translation(centre.x, centre.y) * box *
         Affine2D::Scale(size.x / static_cast<float>(picture.Width()), size.y / static_cast<float>(picture.Height()));
}

// The framebuffer pixels a transform of `picture` may touch.
PixelRect Reach(const Affine2D& toScreen, const Image& picture, int width, int height) {
  float left = 1e30f, top = 1e30f, right = -1e30f, bottom = -1e30f;
  const float w = static_cast<float>(picture.Width()), h = static_cast<float>(picture.Height());
  for (Vector2 corner : {Vector2{0, 0}, Vector2{w, 0}, Vector2{0, h}, Vector2{w, h}}) {
    const Vector2 p = toScreen.Apply(corner);
    left = std::min(left, p.x), top = std::min(top, p.y), right = std::max(right, p.x), bottom = std::max(bottom, p.y);
  }
  const int x0 = static_cast<int>(std::floor(left)), y0 = static_cast<int>(std::floor(top));
  const PixelRect rect{x0, y0, static_cast<int>(std::ceil(right)) - x0 + 1,
                       static_cast<int>(std::ceil(bottom)) - y0 + 1};
  return rect.Intersect({0, 0, width, height});
}

// A piece to draw: its art, where it goes on the screen and the pixels it may touch there.
struct Piece {
  const Image* art;
  Affine2D toScreen;
  PixelRect reach;
  std::uint8_t layer;
};

std::vector<Piece> Pieces(const ServedBurger& burger, const BurgerLayout& layout, const UIScreen& screen, int width,
                          int height, std::vector<std::shared_ptr<Texture2D>>& textures) {
  std::vector<Piece> pieces;
  std::uint8_t layer = 0;
  for (const Placement& placement : Placements(burger, layout)) {
    ++layer;
    std::shared_ptr<Texture2D> texture = ItemPicture(std::to_string(placement.item));
    if (!texture || texture->width() == 0 || texture->height() == 0) continue;
    const Image& art = texture->Drawable();
    textures.push_back(std::move(texture));
    const Vector2 size = placement.size.x > 0 ? placement.size * placement.scale
                                              : Vector2{static_cast<float>(art.Width()) * placement.scale,
                                                        static_cast<float>(art.Height()) * placement.scale};
    const Affine2D toScreen = PictureToScreen(screen, placement.centre, size, art);
    const PixelRect reach = Reach(toScreen, art, width, height);
    if (!reach.Empty()) pieces.push_back({&art, toScreen, reach, layer});
  }
  return pieces;
}

// Marks `layer` where the piece's `row` is at least half covered, over the `seen` part of the
// row; the pixels no piece covered before, counted. Without branches, many pixels a step.
int MarkLayer(const std::uint32_t* row, const AlphaRuns& seen, std::uint8_t* layers, std::uint8_t layer) {
  int newlyCovered = 0;
  for (int x = seen.first; x < seen.last; ++x) {
    const std::uint8_t covered = static_cast<std::uint8_t>(row[x] >> 31);  // alpha at least 128
    const std::uint8_t before = layers[x];
    newlyCovered += covered & static_cast<std::uint8_t>(before == 0);
    layers[x] = static_cast<std::uint8_t>(before ^ ((before ^ layer) & -covered));
  }
  return newlyCovered;
}

// Draws the piece once, into the top-left corner of `scratch` (clear there) the size of its
// reach, then over the burger: the scratch's offset is whole pixels, so it samples what a draw
// straight onto the burger would, and its own alpha tells which pixels the piece covers (and
// which of them no piece covered before). The corner is left clear again for the next piece.
void DrawPiece(BurgerPicture& result, Rasterizer& raster, Image& scratch, const Piece& piece) {
  const PixelRect& reach = piece.reach;
  const PixelRect corner{0, 0, reach.width, reach.height};
  Affine2D local = piece.toScreen;
  local.tx -= static_cast<float>(reach.x);
  local.ty -= static_cast<float>(reach.y);
  Rasterizer drawn(scratch);
  drawn.SetClip(corner);
  drawn.DrawImage(*piece.art, local);
  scratch.MarkPremultiplied(0, reach.height);
  raster.DrawImage(scratch, corner, Affine2D::Translation(static_cast<float>(reach.x), static_cast<float>(reach.y)),
                   Rasterizer::White, Filter::Bilinear);
  // Each row's pixels outside its coverage are clear: they cover nothing and need no clearing.
  const std::vector<AlphaRuns> seen(scratch.Coverage().begin(), scratch.Coverage().begin() + reach.height);
  const std::size_t width = static_cast<std::size_t>(result.picture.Width());
  for (int y = 0; y < reach.height; ++y) {
    const AlphaRuns& runs = seen[static_cast<std::size_t>(y)];
    result.piecePixels +=
        MarkLayer(std::as_const(scratch).Row(y), runs,
                  result.layers.data() + static_cast<std::size_t>(reach.y + y) * width + reach.x, piece.layer);
    std::fill(scratch.Row(y) + runs.first, scratch.Row(y) + runs.last, 0u);
  }
}
}  // namespace

// Only the rows the pieces reach are written (or read): the rest of the screen-sized picture
// and layer map stays the untouched zeros it was made as.
BurgerPicture DrawBurgerPicture(const ServedBurger& burger, const BurgerLayout& layout, const UIScreen& screen,
                                int width, int height) {
  BurgerPicture result;
  result.picture = Image(std::max(0, width), std::max(0, height));
  result.picture.SetPremultiplied(true);
  result.layers =
      ZeroedVector<std::uint8_t>(static_cast<std::size_t>(result.picture.Width()) * result.picture.Height());
  std::vector<std::shared_ptr<Texture2D>> textures;  // keeps each piece's art while it is drawn
  const std::vector<Piece> pieces =
      Pieces(burger, layout, screen, result.picture.Width(), result.picture.Height(), textures);
  int scratchWidth = 0, scratchHeight = 0;
  result.pieceTop = result.picture.Height();
  for (const Piece& piece : pieces) {
    scratchWidth = std::max(scratchWidth, piece.reach.width);
    scratchHeight = std::max(scratchHeight, piece.reach.height);
    result.pieceTop = std::min(result.pieceTop, piece.reach.y);
    result.pieceBottom = std::max(result.pieceBottom, piece.reach.Bottom());
  }
  if (pieces.empty()) result.pieceTop = 0;
  Image scratch(scratchWidth, scratchHeight);
  scratch.SetPremultiplied(true);
  Rasterizer raster(result.picture);
  for (const Piece& piece : pieces) DrawPiece(result, raster, scratch, piece);
  result.picture.MarkPremultiplied(result.pieceTop, result.pieceBottom);
  return result;
}
