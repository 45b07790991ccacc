// The creatives' addresses and the test creatives, drawn as diagonal stripes of two warm
// colours so that a test advert reads at a glance as a stand-in.
#include "platform/backend/housead/HouseAdCreatives.h"

#include "platform/render/Image.h"
#include "platform/resources/Texture2D.h"

namespace {

struct Look {
  const char* file;
  int width, height;
  Rgba first, second;
};

Look LookOf(HouseAdKind kind) {
  switch (kind) {
    case HouseAdKind::Interstitial: return {"interstitial.png", 300, 450, {246, 166, 35, 255}, {232, 118, 26, 255}};
    case HouseAdKind::RewardedVideo: return {"rewarded.png", 300, 450, {120, 190, 60, 255}, {70, 150, 40, 255}};
    case HouseAdKind::Banner: break;
  }
  return {"banner.png", 360, 50, {90, 150, 220, 255}, {60, 110, 190, 255}};
}

std::shared_ptr<Texture2D> Draw(const Look& look) {
  Image image(look.width, look.height);
  for (int y = 0; y < look.height; ++y)
    for (int x = 0; x < look.width; ++x) image.Set(x, y, (x + y) / 24 % 2 ? look.second : look.first);
  return std::make_shared<Texture2D>(std::move(image), std::string("test-") + look.file);
}

}  // namespace

namespace HouseAdCreatives {

std::string Address(const std::string& studioAddress, HouseAdKind kind) {
  return studioAddress + "ADN/HouseAds/" + LookOf(kind).file;
}

std::shared_ptr<Texture2D> Test(HouseAdKind kind) {
  static const std::shared_ptr<Texture2D> drawn[] = {Draw(LookOf(HouseAdKind::Interstitial)),
                                                     Draw(LookOf(HouseAdKind::RewardedVideo)),
                                                     Draw(LookOf(HouseAdKind::Banner))};
  return drawn[static_cast<int>(kind)];
}

}  // namespace HouseAdCreatives
