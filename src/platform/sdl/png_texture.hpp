// A sprite image's texture made straight from its PNG file. A file of RGBA
// pixels (as the build makes every sprite image) is decoded row by row into
// the texture's own pixels, so that a large picture is never held twice, as
// decoded and again as the texture made from it (the title picture is 5 MB).
// The texture is the one SDL_image's pixels would have made: the same pixel
// format and the same bytes. Any other file, or one that does not decode,
// gives null, and the caller loads it through SDL_image (which then says
// what is wrong with it).
#pragma once

#include <string>

#include <SDL.h>

#include "platform/sdl/sdl_ptr.hpp"

namespace ts {

TexturePtr load_rgba_png_texture(SDL_Renderer* renderer, const std::string& path);

}  // namespace ts
