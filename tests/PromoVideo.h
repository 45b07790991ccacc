// A short promo video made from the game's own art by the ffmpeg program: the ingredient
// picture "items/3" drawn for `seconds` (one by default) at 10 frames a second, 70 x 50 (rows
// that are not a multiple of the scaler's vector width), MPEG-4 in an MP4.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

inline void MakePromoVideo(const std::filesystem::path& out, double seconds = 1) {
  const std::string command = "ffmpeg -nostdin -loglevel error -y -loop 1 -i '" + std::string(GRILLORY_ASSET_DIR) +
                              "/items/3.png' -t " + std::to_string(seconds) +
                              " -r 10 -vf scale=70:50 -pix_fmt yuv420p -c:v mpeg4 '" + out.string() + "'";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg could not make the promo video");
}

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}
