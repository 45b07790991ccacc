// Label measuring and drawing through the text renderer.
#include "platform/ui/Label.h"

#include "platform/ui/TweenScale.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/ValueAnimation.h"

// Each of these three bindings turns a name into an enum value by its place in the list, so a list
// must keep the order of its enumeration: "right" is index 2 and becomes the HAlign of value 2. A
// name that fails to bind leaves the field as it was and returns the error text.
template <>
struct FieldTraits<HAlign> {
  static void Remap(HAlign&, const ObjectRemap&) {}
  static std::string Bind(HAlign& field, const nlohmann::json& value, SceneBindContext&) {
    return BindNamedEnum(field, value, {"left", "center", "right"});
  }
};

template <>
struct FieldTraits<VAlign> {
  static void Remap(VAlign&, const ObjectRemap&) {}
  static std::string Bind(VAlign& field, const nlohmann::json& value, SceneBindContext&) {
    return BindNamedEnum(field, value, {"top", "middle", "bottom"});
  }
};

template <>
struct FieldTraits<TextEffect> {
  static void Remap(TextEffect&, const ObjectRemap&) {}
  static std::string Bind(TextEffect& field, const nlohmann::json& value, SceneBindContext&) {
    return BindNamedEnum(field, value, {"none", "outline", "shadow"});
  }
};

GRILLORY_REGISTER(Label, Widget) {
  type.Field("text", &Label::text);
  type.Field("fontSize", &Label::fontSize, 1, 1000);
  type.Field("font", &Label::font);
  type.Field("alignment", &Label::alignment);
  type.Field("verticalAlignment", &Label::verticalAlignment);
  type.Field("lineSpacing", &Label::lineSpacing);
  type.Field("effect", &Label::effect);
  type.Field("effectColor", &Label::effectColor);
  type.Field("effectSize", &Label::effectSize, 0, 100);
}

Vector2 Label::Size() const {
  // With both sides set, the box needs neither the font nor a layout.
  if (width > 0 && height > 0) return {width, height};
  Font* face = UIFonts::Get(font);
  if (!face || text.empty()) return {width, height};
  const TextLayout layout(*face, text, fontSize, lineSpacing);
  // Each side falls back on its own: width 300 with height 0 gives 300 by the measured height. The
  // layout is not told the width, so a set width does not change that height.
  return {width > 0 ? width : layout.Width(), height > 0 ? height : layout.Height()};
}

void Label::Draw(const WidgetDraw& draw) {
  Font* face = UIFonts::Get(font);
  if (!face || text.empty()) return;
  TextStyle style;
  style.pixelSize = fontSize;
  // The text colour goes in opaque and fades only through draw.alpha, while the effect colour
  // keeps its own alpha.
  style.color = Rgba::FromFloat(color.r, color.g, color.b, 1);
  style.hAlign = alignment;
  style.vAlign = verticalAlignment;
  style.lineSpacing = lineSpacing;
  style.effect = effect;
  style.effectColor = Rgba::FromFloat(effectColor.r, effectColor.g, effectColor.b, effectColor.a);
  style.effectSize = effectSize;
  const Vector2 size = Size();
  draw.text.Draw(*face, text, style, size.x, size.y, draw.toScreen * BoxToLocal(size), draw.alpha, Scaling());
}

// Walks from the label's own node to the root, because a scale on an ancestor resizes the label
// too. A TweenScale waiting out its delay already counts, since it is enabled; a finished Once
// tween disables itself and stops counting.
bool Label::Scaling() const {
  for (const Node* at = &node(); at; at = at->parent()) {
    const TweenScale* tween = at->GetComponent<TweenScale>();
    if (tween && tween->isActiveAndEnabled()) return true;
    const ValueAnimation* animation = at->GetComponent<ValueAnimation>();
    if (animation && animation->isRunning()) return true;
  }
  return false;
}
