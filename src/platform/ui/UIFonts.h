// The fonts of the labels, loaded by resource path ("fonts/ui" is fonts/ui.ttf in the
// built assets) once per run. A font that fails to load is reported once and stays absent.
#pragma once

#include <memory>
#include <string>

#include "platform/render/Font.h"

class UIFonts {
 public:
  static constexpr const char* defaultFont = "fonts/ui";

  // Null when the font is missing or broken.
  static Font* Get(const std::string& path);
  // Font::EndFrame on every font loaded.
  static void EndFrame(int idleFrames);
};
