// One of the studio's other games, as the configuration names it for promotion.
#pragma once

#include <memory>
#include <string>

class Texture2D;

struct CrossPromoGame {
  std::string Name;
  std::string Bundle;                // store package identifier, for the click-through
  std::string appID;                 // its identifier in another platform's store; stored only
  std::string ImageURL;              // banner image file name under "ADN/PromoImages/"
  std::string videoName;             // promo video file name under "ADN/PromoVideos/"
  std::shared_ptr<Texture2D> Image;  // the downloaded banner image
};
