// The picture of a served burger as the eating screen's canvas starts with: every stack piece
// and add-on drawn with its own art, at the screen's resolution, where the eating screen's
// layout puts it, on transparency; and beside it the layer map, which piece each pixel shows.
#pragma once

#include <cstdint>
#include <vector>

#include "game/state/ServedBurger.h"
#include "platform/ZeroedAllocator.h"
#include "platform/math/Vector3.h"
#include "platform/render/Image.h"
#include "platform/ui/UIScreen.h"

// Where the pieces go, in reference units (origin at the centre, y up).
struct BurgerLayout {
  // The foot of the stack; piece k stands centred 15 + 10k above it, as on the Maker's tray.
  Vector2 base;
  float pieceScale = 1;
  // Centres of the add-on places, in slot order; an add-on beyond them is left out.
  std::vector<Vector2> adonSpots;
  Vector2 adonSize{98, 112};
  float adonScale = 1;
};

struct BurgerPicture {
  // Premultiplied (its coverage recorded, ready to draw), the screen's size, rows top down.
  Image picture;
  // One byte per pixel of `picture`: 0 where no piece shows, else 1 + the piece's index
  // (stack pieces from the bottom, then the add-ons).
  ZeroedVector<std::uint8_t> layers;
  // The pixels that show a piece.
  int piecePixels = 0;
  // The rows [pieceTop, pieceBottom) that the pieces reach: every other row is clear and
  // shows no piece, and its memory was never touched.
  int pieceTop = 0;
  int pieceBottom = 0;
};

// Pieces without a picture are left out with a warning.
BurgerPicture DrawBurgerPicture(const ServedBurger& burger, const BurgerLayout& layout, const UIScreen& screen,
                                int width, int height);
