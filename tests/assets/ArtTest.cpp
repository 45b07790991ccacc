// Checks the rasterised art in the build's asset directory: every hand-written SVG under
// assets/art has its PNG at the same relative path, each PNG decodes to a picture that is not
// empty and not fully transparent, and the eighteen item pictures the play screens load exist.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// Decoder kept private to this test so it cannot clash with the engine layer's own copy.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

namespace fs = std::filesystem;

const fs::path artSourceDir = fs::path(GRILLORY_SOURCE_DIR) / "assets" / "art";
const fs::path assetDir = GRILLORY_ASSET_DIR;

// Relative resource paths ("items/5") of every SVG under assets/art.
std::vector<std::string> ArtResources() {
  std::vector<std::string> resources;
  for (const auto& entry : fs::recursive_directory_iterator(artSourceDir)) {
    if (entry.is_regular_file() && entry.path().extension() == ".svg") {
      fs::path rel = fs::relative(entry.path(), artSourceDir);
      rel.replace_extension();
      resources.push_back(rel.generic_string());
    }
  }
  return resources;
}

struct Decoded {
  int width = 0;
  int height = 0;
  bool anyVisiblePixel = false;
  std::string error;
};

Decoded Decode(const fs::path& png) {
  Decoded result;
  int channels = 0;
  stbi_uc* pixels = stbi_load(png.c_str(), &result.width, &result.height, &channels, 4);
  if (pixels == nullptr) {
    result.error = stbi_failure_reason();
    return result;
  }
  const size_t count = static_cast<size_t>(result.width) * static_cast<size_t>(result.height);
  for (size_t i = 0; i < count && !result.anyVisiblePixel; ++i) {
    result.anyVisiblePixel = pixels[i * 4 + 3] != 0;
  }
  stbi_image_free(pixels);
  return result;
}

TEST(ArtTest, EverySvgHasADecodablePngThatShowsSomething) {
  const std::vector<std::string> resources = ArtResources();
  ASSERT_FALSE(resources.empty()) << "no SVG found under " << artSourceDir;
  for (const std::string& resource : resources) {
    const fs::path png = assetDir / (resource + ".png");
    ASSERT_TRUE(fs::exists(png)) << resource << ": not rasterised to " << png;
    const Decoded decoded = Decode(png);
    EXPECT_TRUE(decoded.error.empty()) << resource << ": PNG does not decode: " << decoded.error;
    EXPECT_GT(decoded.width, 0) << resource;
    EXPECT_GT(decoded.height, 0) << resource;
    EXPECT_TRUE(decoded.anyVisiblePixel) << resource << ": fully transparent";
  }
}

TEST(ArtTest, AllEighteenItemPicturesAndCardIconsExist) {
  for (int item = 1; item <= 18; ++item) {
    for (const char* folder : {"items", "cards"}) {
      const fs::path png = assetDir / folder / (std::to_string(item) + ".png");
      EXPECT_TRUE(fs::exists(png)) << folder << "/" << item << " is missing";
    }
  }
}

// Stack pieces are wide, flat layers and add-ons upright objects: a swapped or mis-sized picture
// would stack or stand wrongly on the tray.
TEST(ArtTest, StackPiecesAreWideAndAddOnsUpright) {
  for (int item = 1; item <= 18; ++item) {
    const Decoded decoded = Decode(assetDir / "items" / (std::to_string(item) + ".png"));
    ASSERT_TRUE(decoded.error.empty()) << "items/" << item << ": " << decoded.error;
    if (item <= 12) {
      EXPECT_GT(decoded.width, decoded.height) << "items/" << item << " should be a flat layer";
    } else {
      EXPECT_LT(decoded.width, decoded.height) << "items/" << item << " should stand upright";
    }
  }
}

}  // namespace
