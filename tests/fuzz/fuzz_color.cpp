// Fuzzes the colour parser: any text gives a colour with channels in 0..1 or no colour.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "helpers/ColorUtils.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetConsoleEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<Color> color =
      ColorUtils::GetColorFromHex(std::string(reinterpret_cast<const char*>(data), size));
  if (color) {
    for (const float channel : {color->r, color->g, color->b, color->a})
      if (!(channel >= 0 && channel <= 1)) std::abort();
  }
  return 0;
}
