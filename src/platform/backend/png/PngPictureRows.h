// PictureRows on libpng, for PictureRows::Install: a PNG file decoded row by row.
#pragma once

#include <memory>
#include <string>

#include "platform/render/PictureRows.h"

// The PNG file at `path` ready to be decoded; null with `error` naming the file and the reason.
std::unique_ptr<PictureRows> OpenPngRows(const std::string& path, std::string& error);
