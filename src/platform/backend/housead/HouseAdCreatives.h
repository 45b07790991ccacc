// The house adverts' pictures: where each kind is fetched from on the studio server, and the
// built-in test creatives that need no network.
//
//   GET <studio address>ADN/HouseAds/interstitial.png   interstitials (the "video" placement)
//   GET <studio address>ADN/HouseAds/rewarded.png       rewarded videos ("rewardedVideo")
//   GET <studio address>ADN/HouseAds/banner.png         the banner strip
//
// The studio address is the library's, ending in "GSrvrsControl/".
#pragma once

#include <memory>
#include <string>

class Texture2D;

enum class HouseAdKind { Interstitial, RewardedVideo, Banner };

namespace HouseAdCreatives {

// The creative's address under the studio address.
std::string Address(const std::string& studioAddress, HouseAdKind kind);
// A picture drawn in code for test mode: the same one on every call.
std::shared_ptr<Texture2D> Test(HouseAdKind kind);

}  // namespace HouseAdCreatives
