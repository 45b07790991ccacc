// The eating scene's tool strip: buttons that switch the canvas between biting, painting,
// pattern painting and filling, cycle the fill kind (exact, near colours, mask layer), the
// brush image, the pattern and the paint colour, lock the area of each press, undo and
// clear. A press that starts on the strip is no bite. It owns nothing but its labels' texts;
// the canvas does the work.
#pragma once

#include <vector>

#include "canvas/EatingPaint.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Label.h"

class EatingControls : public Behaviour {
  GRILLORY_BEHAVIOUR(EatingControls)

 public:
  Ref<EatingPaint> canvas;
  // Moved onto the button of the active mode.
  Ref<Node> highlight;
  Ref<Node> biteButton;
  Ref<Node> paintButton;
  Ref<Node> patternButton;
  Ref<Node> fillButton;
  Ref<Label> fillLb;
  Ref<Label> lockLb;
  Ref<Label> colourLb;
  // Radius of the round and pattern brushes, in canvas pixels.
  int strokeSize = 40;
  std::vector<Rgba> paintColors{{255, 0, 0, 255}};

  void Start() override;
  void Update() override;

  // Each mode button switches to its mode; pressed again it moves on to its next brush image,
  // pattern or fill kind.
  void BiteClicked();
  void PaintClicked();
  void PatternClicked();
  void FillClicked();
  void LockClicked();
  void UndoClicked();
  void ClearClicked();
  void ColourClicked();

 private:
  enum class FillKind { Exact, Near, Layer };

  void ShowMode(Node* button);
  void ShowFillKind();
  void ShowLock();
  void ShowColour();

  FillKind fillKind = FillKind::Exact;
  int colourIndex = 0;
};
