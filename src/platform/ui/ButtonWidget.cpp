// Button states and clicks.
#include "platform/ui/ButtonWidget.h"

#include "platform/scene/Node.h"
#include "platform/ui/UIFields.h"

// Keeps a button's sprite in step with its state and runs its bindings on a click. Pointer events
// only set flags, which state() ranks and Refresh turns into a sprite name. Refreshing again in
// LateUpdate lets a change of `clickable` show without a pointer event.
GRILLORY_REGISTER(ButtonWidget, Behaviour) {
  type.Field("normalSprite", &ButtonWidget::normalSprite);
  type.Field("hoverSprite", &ButtonWidget::hoverSprite);
  type.Field("pressedSprite", &ButtonWidget::pressedSprite);
  type.Field("disabledSprite", &ButtonWidget::disabledSprite);
  type.Field("clickable", &ButtonWidget::clickable);
  type.Field("target", &ButtonWidget::target);
  type.Field("onClick", &ButtonWidget::onClick);
  type.Method("OnClick", &ButtonWidget::OnClick);
}

// The order of the tests is the priority: a button both hovered and pressed reports Pressed, and
// one that cannot be clicked reports Disabled whatever its flags.
ButtonState ButtonWidget::state() const {
  if (!Clickable()) return ButtonState::Disabled;
  if (pressed) return ButtonState::Pressed;
  if (hovered) return ButtonState::Hover;
  return ButtonState::Normal;
}

void ButtonWidget::OnHover(bool over) {
  hovered = over;
  Refresh();
}

void ButtonWidget::OnPress(bool down) {
  pressed = down;
  Refresh();
}

void ButtonWidget::OnClick() {
  // Tested here because BoxCollider::Click calls every active button, clickable or not.
  if (Clickable()) EventBinding::RunAll(onClick, node());
}

const std::string& ButtonWidget::SpriteFor(ButtonState shown) const {
  const std::string* name = &normalSprite;
  if (shown == ButtonState::Disabled) name = &disabledSprite;
  if (shown == ButtonState::Pressed) name = &pressedSprite;
  if (shown == ButtonState::Hover) name = &hoverSprite;
  return name->empty() ? normalSprite : *name;
}

void ButtonWidget::Refresh() {
  SpriteWidget* sprite = target ? target.Get() : node().GetComponent<SpriteWidget>();
  const std::string& name = SpriteFor(state());
  if (sprite && !name.empty()) sprite->spriteName = name;
}
