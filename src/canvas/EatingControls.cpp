// The tool strip's handlers: each sets the canvas's mode and the flags its stroke needs (a bite
// erases the brush's shape, a pattern draws only without blending).
#include "canvas/EatingControls.h"

#include "canvas/CanvasFields.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Reflect.h"

GRILLORY_REGISTER(EatingControls, Behaviour) {
  type.Field("canvas", &EatingControls::canvas);
  type.Field("highlight", &EatingControls::highlight);
  type.Field("biteButton", &EatingControls::biteButton);
  type.Field("paintButton", &EatingControls::paintButton);
  type.Field("patternButton", &EatingControls::patternButton);
  type.Field("fillButton", &EatingControls::fillButton);
  type.Field("fillLb", &EatingControls::fillLb);
  type.Field("lockLb", &EatingControls::lockLb);
  type.Field("colourLb", &EatingControls::colourLb);
  type.Field("strokeSize", &EatingControls::strokeSize);
  type.Field("paintColors", &EatingControls::paintColors);
  type.Method("BiteClicked", &EatingControls::BiteClicked);
  type.Method("PaintClicked", &EatingControls::PaintClicked);
  type.Method("PatternClicked", &EatingControls::PatternClicked);
  type.Method("FillClicked", &EatingControls::FillClicked);
  type.Method("LockClicked", &EatingControls::LockClicked);
  type.Method("UndoClicked", &EatingControls::UndoClicked);
  type.Method("ClearClicked", &EatingControls::ClearClicked);
  type.Method("ColourClicked", &EatingControls::ColourClicked);
}

void EatingControls::Start() {
  if (!canvas) return;
  canvas->ReadCurrentCustomBrush();
  canvas->SetDrawModeShapes();
  canvas->useCustomBrushAlpha = false;
  canvas->useAdditiveColors = false;
  if (!paintColors.empty()) canvas->paintColor = paintColors[0];
  ShowMode(biteButton.Get());
  ShowFillKind();
  ShowLock();
  ShowColour();
}

// Runs before the canvas's frame (the controls come first in the scene). A press that starts
// off the canvas is on the tool strip: the canvas must not take it for a bite, nor copy its
// undo picture or start a new stroke with it, so its bite is spent at once; the release gives
// it back, as after every press.
void EatingControls::Update() {
  if (!canvas || !canvas->paintCamera || !Input::GetMouseButtonDown(0)) return;
  RaycastHit probe;
  const Ray ray = canvas->paintCamera->ScreenPointToRay(Input::mousePosition() + canvas->paintErazerOffset);
  if (!Physics::Raycast(ray, probe, Physics::Infinity, canvas->paintLayerMask)) canvas->isPaintEnable = false;
}

void EatingControls::BiteClicked() {
  if (!canvas) return;
  if (canvas->drawMode == DrawMode1::CustomBrush && !canvas->customBrushes.empty()) {
    canvas->selectedBrush = (canvas->selectedBrush + 1) % static_cast<int>(canvas->customBrushes.size());
    canvas->ReadCurrentCustomBrush();
  }
  canvas->SetDrawModeShapes();
  canvas->useCustomBrushAlpha = false;
  canvas->useAdditiveColors = false;
  ShowMode(biteButton.Get());
}

void EatingControls::PaintClicked() {
  if (!canvas) return;
  canvas->SetDrawModeBrush();
  canvas->useAdditiveColors = true;
  canvas->SetBrushSize(strokeSize);
  ShowMode(paintButton.Get());
}

void EatingControls::PatternClicked() {
  if (!canvas) return;
  if (canvas->drawMode == DrawMode1::Pattern && !canvas->customPatterns.empty()) {
    canvas->selectedPattern = (canvas->selectedPattern + 1) % static_cast<int>(canvas->customPatterns.size());
    canvas->ReadCurrentCustomPattern();
  }
  canvas->SetDrawModePattern();
  canvas->useAdditiveColors = false;
  canvas->SetBrushSize(strokeSize);
  ShowMode(patternButton.Get());
}

void EatingControls::FillClicked() {
  if (!canvas) return;
  if (canvas->drawMode == DrawMode1::FloodFill)
    fillKind = fillKind == FillKind::Exact  ? FillKind::Near
               : fillKind == FillKind::Near ? FillKind::Layer
                                            : FillKind::Exact;
  canvas->SetDrawModeFill();
  ShowFillKind();
  ShowMode(fillButton.Get());
}

void EatingControls::LockClicked() {
  if (!canvas) return;
  canvas->useLockArea = !canvas->useLockArea;
  ShowLock();
}

void EatingControls::UndoClicked() {
  if (!canvas) return;
  canvas->DoUndo();
}

void EatingControls::ClearClicked() {
  if (!canvas) return;
  canvas->ClearImage();
}

void EatingControls::ColourClicked() {
  if (!canvas || paintColors.empty()) return;
  colourIndex = (colourIndex + 1) % static_cast<int>(paintColors.size());
  canvas->paintColor = paintColors[colourIndex];
  ShowColour();
}

void EatingControls::ShowMode(Node* button) {
  if (highlight && button) highlight->localPosition = button->localPosition;
}

// The fill kind also chooses how a locked area is found (the same two flags).
void EatingControls::ShowFillKind() {
  canvas->useThreshold = fillKind == FillKind::Near;
  canvas->useMaskLayerOnly = fillKind == FillKind::Layer;
  if (fillLb)
    fillLb->text = fillKind == FillKind::Exact  ? "Fill\nexact"
                   : fillKind == FillKind::Near ? "Fill\nnear"
                                                : "Fill\nlayer";
}

void EatingControls::ShowLock() {
  if (lockLb) lockLb->text = canvas->useLockArea ? "Lock\non" : "Lock\noff";
}

void EatingControls::ShowColour() {
  if (!colourLb) return;
  const Rgba c = canvas->paintColor;
  colourLb->color = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1};
}
