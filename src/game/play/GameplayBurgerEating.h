// The eating screen: the burger last served in Maker mode becomes the eating canvas, drawn
// from its own pieces at the screen's resolution over the kitchen, and is eaten one bite per
// press with the eating sound. The last bites leave crumbs on the counter; when (almost)
// nothing is left a small celebration offers "Make another" and "Home". Off the main path,
// sauce squiggles (the pattern brush along the whole drag) and a recolour of one piece (the
// layer fill); a picture of the canvas can be saved in the data folder.
//
// A press is handed to the canvas only when it starts on the burger and not on a button:
//
//   press starts on      bite tool            sauce tool              recolour tool
//   a button             no bite              no stroke               no fill
//   the burger           one bite, sound      squiggle until release  the piece recoloured
//   anything else        no bite, no sound    no stroke               no fill
//
// It owns the layer map of the picture; the canvas owns its pixels.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "canvas/EatingPaint.h"
#include "game/screens/BasePanel.h"
#include "platform/Object.h"
#include "platform/ZeroedAllocator.h"
#include "platform/render/Image.h"
#include "platform/render/Rgba.h"
#include "platform/resources/Texture2D.h"
#include "platform/scene/Node.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextureWidget.h"

class GameplayBurgerEating : public BasePanel {
  GRILLORY_BEHAVIOUR(GameplayBurgerEating)

 public:
  // Inactive in the scene until its picture is made; set up when activated.
  Ref<EatingPaint> canvas;
  // Shows the canvas's texture over the whole screen, above the kitchen and under the buttons.
  Ref<TextureWidget> canvasView;
  // The foot of the stack; the add-on places in slot order.
  Ref<Node> burgerBase;
  std::vector<Ref<Node>> adonSpots;
  float pieceScale = 1.6f;
  float adonScale = 1.2f;
  // The bite's shape and its width in reference units.
  std::shared_ptr<Texture2D> biteBrush;
  float biteSize = 120;
  // Radius of a sauce squiggle in reference units.
  float sauceSize = 9;
  // The recolour tool's colours, one per press of its button.
  std::vector<Rgba> recolours{{224, 64, 42, 255}};
  // Shares of the burger's first pixels: below the first, bites leave crumbs; at or below
  // the second, the burger is eaten.
  float crumbsBelow = 0.4f;
  float eatenBelow = 0.05f;
  int crumbsPerBite = 4;
  float crumbSize = 4;
  Ref<Node> tools;
  Ref<Node> highlight;
  Ref<Node> biteBtn;
  Ref<Node> sauceBtn;
  Ref<Node> recolourBtn;
  Ref<Label> savedLb;
  Ref<Node> celebration;

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  void BiteClicked();
  // Pressed again: the next sauce pattern.
  void SauceClicked();
  // Pressed again: the next colour.
  void RecolourClicked();
  // The canvas as a PNG in the data folder; the page offers it to share or download.
  void SaveClicked();
  // Back to the Maker, whose fresh panel has an empty tray.
  void MakeAnotherClicked();

  // The share of the burger's first pixels still showing, 0 to 1. Only the rows the canvas
  // changed since the last count are counted again.
  float LeftToEat();

 private:
  enum class Tool { Bite, Sauce, Recolour };

  void SetUpCanvas();
  // The lowest layer-map row showing a stack piece, or `foot` (the stack's foot) if lower.
  int LowestStackRow(int foot, std::size_t stackLayers) const;
  // `picture` (the screen's size, straight or premultiplied) becomes the canvas and is shown;
  // false when it cannot be.
  bool ShowCanvas(Image picture);
  // A resized window: the canvas is made again at the screen's size from what it shows.
  void FollowScreenSize();
  void UseBite();
  void ShowTool(Node* button);
  // A pixel of a piece (not a hole, not the kitchen) at or near the pointer; nothing if none.
  std::optional<Rgba> BurgerNear(Vector3 pointer) const;
  bool OnButton(Vector3 pointer);
  // The canvas pixel at (x, row), rows from the top as the layer map's.
  Rgba Shown(int x, int row) const;
  // The pixels of pieces still showing in layer-map row `row`.
  int LeftInRow(int row) const;
  void Bitten();
  void DropCrumbs();
  void Finish();
  // The canvas's mask: each piece's pixels still showing, in a colour of its own.
  void ReadLayers();
  std::filesystem::path PictureFile() const;
  float UnitsToPixels() const;

  Tool tool = Tool::Bite;
  ZeroedVector<std::uint8_t> layers;
  // The layer-map rows [pieceTop, pieceBottom) that may show a piece; the others show none.
  int pieceTop = 0;
  int pieceBottom = 0;
  int firstPixels = 0;
  std::vector<int> leftInRow;  // per layer-map row, its pieces' pixels still showing; empty: not counted yet
  bool pressTaken = false;
  bool finished = false;
  Vector3 pressPoint;
  Rgba pressColour;
  int recolourIndex = -1;
  float crumbsRow = 0;  // just under the stack's lowest pixel, in canvas rows from the bottom
};
