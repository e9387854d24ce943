// A PNG written so that a failed write shows: SDL_image's own file writer
// does not notice a full disk (it gives a cut file and success), so the
// image is encoded in memory and the file written and closed with every
// result looked at.
#pragma once

#include <SDL.h>

#include <string>

namespace ts {

// Empty when the file is written whole, else what went wrong.
std::string write_png_file(SDL_Surface* pixels, const std::string& path);

}  // namespace ts
