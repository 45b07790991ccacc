// Where the promoted game appears: one of the nine banner placements of the banner canvas
// (each placement child is named after its value) or the promo video.
#pragma once

enum class CrossPromoAdType {
  BannerTopLeft = 0,
  BannerTop = 1,
  BannerTopRight = 2,
  BannerLeft = 3,
  BannerCenter = 4,
  BannerRight = 5,
  BannerBottomLeft = 6,
  BannerBottom = 7,
  BannerBottomRight = 8,
  Video = 9,
};
