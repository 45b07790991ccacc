// A button: shows the sprite of its state on the sprite widget of its node (or `target`)
// and runs its click bindings when clicked. It draws nothing itself, so a button without
// sprite names is an invisible tap area.
//
//   state      shown sprite     (an empty name falls back to normalSprite;
//   disabled   disabledSprite    an empty normalSprite leaves the sprite alone)
//   pressed    pressedSprite
//   hovered    hoverSprite
//   otherwise  normalSprite
//
// NOTE: taps reach a button through the BoxCollider on the same node (BoxCollider::Click);
// colliders hold no bindings of their own.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/ui/EventBinding.h"
#include "platform/ui/SpriteWidget.h"

enum class ButtonState { Normal, Hover, Pressed, Disabled };

class ButtonWidget : public Behaviour {
  GRILLORY_BEHAVIOUR(ButtonWidget)

 public:
  std::string normalSprite;
  std::string hoverSprite;
  std::string pressedSprite;
  std::string disabledSprite;
  bool clickable = true;     // false: shows the disabled sprite and ignores clicks (the behaviour still runs)
  Ref<SpriteWidget> target;  // null: the sprite widget on this node
  std::vector<EventBinding> onClick;

  ButtonState state() const;
  // Pointer enters / leaves, goes down / up over the button (the input router calls these).
  void OnHover(bool over);
  void OnPress(bool down);
  // Runs the click bindings, unless the button cannot be clicked.
  void OnClick();
  // Shows the state's sprite now (done again every frame, after Update).
  void Refresh();

  void OnEnable() override { Refresh(); }
  void OnDisable() override { hovered = pressed = false; }
  void LateUpdate() override { Refresh(); }

 protected:
  virtual bool Clickable() const { return clickable; }

 private:
  const std::string& SpriteFor(ButtonState shown) const;

  bool hovered = false;
  bool pressed = false;
};
