// The house adverts' on-screen views.
#include "platform/backend/housead/HouseAdView.h"

#include <string>

#include "platform/render/Image.h"
#include "platform/resources/Texture2D.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIScreen.h"

// The close button finds this method by the strings "HouseAdControls" and "Close", so a renaming
// has to reach AddCloseButton too.
GRILLORY_REGISTER(HouseAdControls, Behaviour) { type.Method("Close", &HouseAdControls::Close); }

// Remove empties the callback while the node lives on to the end of the frame, so a late tap must
// find nothing to call.
void HouseAdControls::Close() {
  if (close) close();
}

void HouseAdControls::Update() {
  // Both are unset for an interstitial, and Remove clears the countdown.
  if (countdown && countdownLabel) countdownLabel->text = "Reward in " + std::to_string(countdown());
}

namespace {

constexpr float kWidth = UIScreen::referenceWidth;
constexpr float kHeight = UIScreen::referenceHeight;
constexpr float kBannerHeight = 100;

// A texture of one colour, stretched by the widget that shows it.
std::shared_ptr<Texture2D> Plain(Rgba colour, const std::string& name) {
  return std::make_shared<Texture2D>(Image(1, 1, colour), name);
}

UIImage& AddImage(Node& node, std::shared_ptr<Texture2D> texture, float width, float height, int depth) {
  UIImage& image = *node.AddComponent<UIImage>();
  image.mainTexture = std::move(texture);
  image.width = width;
  image.height = height;
  image.depth = depth;
  return image;
}

// The text gets a child node of its own, which callers place through the returned label's node().
Label& AddText(Node& parent, const std::string& name, const std::string& text, int size, int depth) {
  Node& node = *parent.scene().CreateNode(name, &parent);
  UIText& label = *node.AddComponent<UIText>();
  label.text = text;
  label.fontSize = size;
  label.font = "fonts/ui-bold";
  label.depth = depth;
  label.effect = TextEffect::Outline;
  label.effectColor = Color::Black();
  return label;
}

Node& CreateRoot(const std::string& name) {
  Scene& scene = Scene::Current();
  Node& root = *scene.CreateNode(name);
  UIRoot& ui = *root.AddComponent<UIRoot>();
  ui.backgroundColor = Color::Clear();
  // The view outlasts a change of scene and stays until Remove destroys it.
  scene.DontDestroyOnLoad(&root);
  return root;
}

// The close button: a tap calls HouseAdControls::Close on the view's root.
void AddCloseButton(Node& root, int depth) {
  Node& button = *root.scene().CreateNode("Close", &root);
  // Positions count from the centre, with y upwards: the button's centre lies 70 units in from the
  // top and right edges, and half its 96 units is 48, which leaves a margin of 22.
  button.localPosition = {kWidth / 2 - 70, kHeight / 2 - 70, 0};
  AddImage(button, Plain({250, 246, 238, 255}, "houseAdClose"), 96, 96, depth);
  AddText(button, "Caption", "X", 56, depth + 1).color = {0.2f, 0.12f, 0.05f, 1};
  Selectable& selectable = *button.AddComponent<Selectable>();
  selectable.onClick.push_back({Ref<Node>(&root), "HouseAdControls", "Close", false});
  button.AddComponent<BoxCollider>();
}

}  // namespace

namespace HouseAdView {

// Without a current scene there is nothing to build on, and the caller gets an empty reference.
// Depths rise from the shade through the picture and the texts to the close button, which must
// stay on top to be reached.
Ref<Node> OpenFullScreen(const HouseAdCreative& creative, std::function<void()> close, std::function<int()> countdown) {
  if (!Scene::HasCurrent()) return {};
  Node& root = CreateRoot("HouseAdvert");
  HouseAdControls& controls = *root.AddComponent<HouseAdControls>();
  controls.close = std::move(close);

  Node& shade = *root.scene().CreateNode("Shade", &root);
  AddImage(shade, Plain({18, 10, 4, 235}, "houseAdShade"), kWidth, kHeight, kFullScreenDepth);
  shade.AddComponent<BoxCollider>();  // takes every tap meant for the game behind

  Node& picture = *root.scene().CreateNode("Creative", &root);
  picture.localPosition = {0, 20, 0};
  AddImage(picture, creative.picture, 600, 900, kFullScreenDepth + 1);
  if (creative.test)
    AddText(root, "TestMark", "TEST ADVERT", 40, kFullScreenDepth + 2).node().localPosition = {0, 520, 0};
  if (countdown) {
    Label& label = AddText(root, "Countdown", "", 44, kFullScreenDepth + 2);
    label.node().localPosition = {0, -530, 0};
    controls.countdownLabel = &label;
    controls.countdown = std::move(countdown);
    // Filled in now, so the label does not start out empty while it waits for its first Update.
    controls.Update();
  }
  AddCloseButton(root, kFullScreenDepth + 3);
  return &root;
}

Ref<Node> OpenBanner(const HouseAdCreative& creative, BannerPosition position) {
  if (!Scene::HasCurrent()) return {};
  Node& root = CreateRoot("HouseAdBanner");
  Node& strip = *root.scene().CreateNode("Strip", &root);
  // The strip's centre that puts its outer edge on the screen's edge: a height of 1000 would give
  // 450, and half the strip's 100 units reaches 500.
  const float y = (kHeight - kBannerHeight) / 2;
  strip.localPosition = {0, position == BannerPosition::top ? y : -y, 0};
  AddImage(strip, creative.picture, kWidth, kBannerHeight, kBannerDepth);
  strip.AddComponent<BoxCollider>();  // a banner takes the taps that land on it
  if (creative.test)
    AddText(strip, "TestMark", "TEST ADVERT", 24, kBannerDepth + 1).node().localPosition = {-250, 30, 0};
  return &root;
}

// An empty reference is accepted, so callers need not check. A banner has no controls, hence the
// test for them below.
void Remove(Ref<Node>& view) {
  if (Node* node = view.Get()) {
    // The node goes at the end of the frame; its controls let go of the network now, which
    // may be gone by then.
    if (HouseAdControls* controls = node->GetComponent<HouseAdControls>()) {
      controls->close = nullptr;
      controls->countdown = nullptr;
    }
    node->scene().Destroy(node);
  }
  // Clears the caller's own reference, so bannerShown turns false at once although the node lasts
  // until the frame ends.
  view = {};
}

}  // namespace HouseAdView
