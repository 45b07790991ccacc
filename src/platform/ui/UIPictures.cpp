// Collecting the pictures of a subtree's widgets.
#include "platform/ui/UIPictures.h"

#include <set>
#include <string>

#include "platform/resources/Resources.h"
#include "platform/ui/ButtonWidget.h"
#include "platform/ui/ParticleBurst.h"
#include "platform/ui/SpriteWidget.h"

namespace {

// Walks a subtree depth first and gathers its pictures: `pictures` keeps the order of first sight,
// while `seen` turns repeats away.
class Collector {
 public:
  void Add(const std::shared_ptr<Texture2D>& picture) {
    // The null test comes first, so null never enters the set; insert gives false for a repeat.
    if (picture && seen.insert(picture.get()).second) pictures.push_back(picture);
  }
  void AddSprite(const std::string& sprite) {
    // An empty name would otherwise ask for the bare path "ui/".
    if (!sprite.empty()) Add(Resources::LoadTexture(SpriteWidget::TexturePath(sprite)));
  }
  void Visit(const Node& node) {
    for (TextureWidget* widget : node.GetComponents<TextureWidget>()) {
      // Must run before mainTexture is read, or a sprite not yet resolved would be missed.
      widget->texture();  // a sprite widget finds its picture by name
      Add(widget->mainTexture);
    }
    for (const ButtonWidget* button : node.GetComponents<ButtonWidget>()) {
      AddSprite(button->normalSprite);
      AddSprite(button->disabledSprite);
    }
    for (const ParticleBurst* burst : node.GetComponents<ParticleBurst>())
      for (const std::shared_ptr<Texture2D>& picture : burst->textures) Add(picture);
    for (int i = 0; i < node.childCount(); ++i) Visit(*node.GetChild(i));
  }

  std::vector<std::shared_ptr<Texture2D>> pictures;

 private:
  // Raw addresses are enough as keys, because `pictures` holds a reference to each one during the
  // walk.
  std::set<const Texture2D*> seen;
};

}  // namespace

std::vector<std::shared_ptr<Texture2D>> PicturesBelow(const Node& root) {
  Collector collector;
  collector.Visit(root);
  return std::move(collector.pictures);
}
