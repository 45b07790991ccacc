// Buttons: the sprite shown in each state, and clicks reaching their bindings through the
// collider on the same node.
#include "platform/ui/ButtonWidget.h"

#include "platform/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UITestScene.h"

namespace {

// Records the clicks it receives and the node they came with.
class ClickRecorder : public Behaviour {
  GRILLORY_BEHAVIOUR(ClickRecorder)
 public:
  int clicks = 0;
  Node* lastItem = nullptr;
  void PlainClicked() { ++clicks; }
  void ItemClicked(Node* item) {
    ++clicks;
    lastItem = item;
  }
};
// Bindings name their methods as strings, so both handlers are registered under the names the
// tests use.
GRILLORY_REGISTER(ClickRecorder, Behaviour) {
  type.Method("PlainClicked", &ClickRecorder::PlainClicked);
  type.Method("ItemClicked", &ClickRecorder::ItemClicked);
}

// Builds a panel holding the recorder and, below it, a node called 7 that carries the sprite,
// collider and button together. A click goes from the collider to the button on the same node and
// from there to the recorder on the parent.
class ButtonWidgetTest : public UITestScene {
 protected:
  ButtonWidgetTest() {
    panel = Make("Panel");
    recorder = panel->AddComponent<ClickRecorder>();
    item = Make("7", panel);
    sprite = item->AddComponent<SpriteWidget>();
    collider = item->AddComponent<BoxCollider>();
    button = item->AddComponent<ButtonWidget>();
  }

  Node* panel;
  Node* item;
  ClickRecorder* recorder;
  SpriteWidget* sprite;
  BoxCollider* collider;
  ButtonWidget* button;
};

TEST_F(ButtonWidgetTest, ShowsTheSpriteOfItsState) {
  button->normalSprite = "button_sound";
  button->hoverSprite = "button_sound_hover";
  button->pressedSprite = "button_sound_pressed";
  button->disabledSprite = "button_sound_off";
  struct Case {
    bool clickable, hovered, pressed;
    const char* shown;
  };
  // Not clickable beats pressed, and pressed beats hovered: {false, true, true} shows the off
  // sprite, and {true, false, true} shows the pressed one without any hover.
  const Case cases[] = {
      {true, false, false, "button_sound"},       {true, true, false, "button_sound_hover"},
      {true, true, true, "button_sound_pressed"}, {true, false, true, "button_sound_pressed"},
      {false, true, true, "button_sound_off"},
  };
  for (const Case& c : cases) {
    // One button serves all the cases, so each sets all three inputs. The flag comes first because
    // the sprite is compared right after the two calls, with no frame step between.
    button->clickable = c.clickable;
    button->OnHover(c.hovered);
    button->OnPress(c.pressed);
    EXPECT_EQ(sprite->spriteName, c.shown);
  }
}

TEST_F(ButtonWidgetTest, EmptyStateNamesFallBackAndANewNormalNameShowsNextFrame) {
  sprite->spriteName = "as_laid_out";
  button->Refresh();
  EXPECT_EQ(sprite->spriteName, "as_laid_out");  // no names: the sprite is left alone
  button->normalSprite = "button_mute";
  button->OnPress(true);
  EXPECT_EQ(sprite->spriteName, "button_mute");  // no pressed name: the normal one
  button->OnPress(false);
  button->normalSprite = "button_sound";
  // No hover, press or Refresh follows the new name, so the frame step has to carry it to the
  // sprite.
  Step(0.02f);
  EXPECT_EQ(sprite->spriteName, "button_sound");
}

TEST_F(ButtonWidgetTest, ColliderClickRunsBindingsWithTheOwnNode) {
  // BindField returns an empty string on success and the reason on failure. The first binding
  // finds its method without naming a component type; the second names the type.
  ASSERT_EQ(
      BindField(*button, "onClick",
                nlohmann::json::array({{{"target", "Panel"}, {"method", "ItemClicked"}, {"passOwnNode", true}},
                                       {{"target", "Panel"}, {"type", "ClickRecorder"}, {"method", "PlainClicked"}}})),
      "");
  collider->Click();
  // One click runs both bindings, hence two calls. Only ItemClicked sets lastItem, and it receives
  // the button's node, not the target panel.
  EXPECT_EQ(recorder->clicks, 2);
  EXPECT_EQ(recorder->lastItem, item);
}

TEST_F(ButtonWidgetTest, UnclickableButtonsRunNothing) {
  button->onClick = {{panel, "", "PlainClicked", false}};
  button->clickable = false;
  collider->Click();
  // Clickable goes back to true so that the second click tests the disabled component alone.
  button->clickable = true;
  button->SetEnabled(false);
  collider->Click();
  EXPECT_EQ(recorder->clicks, 0);
}

TEST_F(ButtonWidgetTest, SelectableClicksOnlyWhileInteractable) {
  auto* selectable = item->AddComponent<Selectable>();
  // The button shares the node and its collider, so disabling it leaves the Selectable as the one
  // enabled component there that handles clicks.
  button->SetEnabled(false);
  selectable->onClick = {{panel, "", "PlainClicked", false}};
  selectable->interactable = false;
  collider->Click();
  EXPECT_EQ(selectable->state(), ButtonState::Disabled);
  selectable->interactable = true;
  collider->Click();
  EXPECT_EQ(recorder->clicks, 1);
}

TEST_F(ButtonWidgetTest, MissingReceiverIsAWarningNamingTheButton) {
  LogCapture log;
  // The first entry names an unregistered method and the second has a null target. Each must log
  // one warning, so the click has to carry on past the first failure to reach two.
  button->onClick = {{panel, "", "NoSuchMethod", false}, {nullptr, "", "PlainClicked", false}};
  button->OnClick();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Panel/7"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "NoSuchMethod"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(ButtonWidgetTest, BadBindingsAreRefusedWithTheReason) {
  struct Case {
    nlohmann::json value;
    const char* reason;
  };
  // Each case breaks one thing: an unknown target, no method, an unknown type, a method the type
  // lacks, and an unknown key. The error must contain the word that tells them apart.
  const Case cases[] = {
      {{{"target", "Nowhere"}, {"method", "PlainClicked"}}, "Nowhere"},
      {{{"target", "Panel"}}, "method"},
      {{{"target", "Panel"}, {"type", "NoSuchType"}, {"method", "PlainClicked"}}, "NoSuchType"},
      {{{"target", "Panel"}, {"type", "ClickRecorder"}, {"method", "Missing"}}, "Missing"},
      {{{"target", "Panel"}, {"method", "PlainClicked"}, {"pass", true}}, "pass"},
  };
  for (const Case& c : cases) {
    const std::string error = BindField(*button, "onClick", nlohmann::json::array({c.value}));
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.value.dump() << " -> " << error;
  }
}

TEST_F(ButtonWidgetTest, CopiedButtonCallsIntoTheCopiedPanel) {
  button->onClick = {{panel, "", "PlainClicked", false}};
  // The binding points into the tree being copied, so the copy must be redirected to its own
  // panel. A pointer carried over unchanged would raise the original recorder's count instead.
  Node* copy = scene.Instantiate(*panel, nullptr);
  copy->FindChild("7")->GetComponent<BoxCollider>()->Click();
  EXPECT_EQ(copy->GetComponent<ClickRecorder>()->clicks, 1);
  EXPECT_EQ(recorder->clicks, 0);
}

}  // namespace
