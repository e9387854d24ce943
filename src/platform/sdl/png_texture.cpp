#include "platform/sdl/png_texture.hpp"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

namespace ts {

namespace {

// libpng's errors end the decode through longjmp; nothing with a destructor
// lives across it (the caller's handles are made before and freed after).
struct Decode {
  std::FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~Decode() {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (file) std::fclose(file);
  }
};

// Errors end the decode without a word: the caller's SDL_image load then
// says what is wrong. Warnings change nothing decoded.
[[noreturn]] void stop(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void ignore(png_structp, png_const_charp) {}

// Reads the header; true for RGBA pixels, with the transforms SDL_image
// asks for such a file (16-bit channels cut to 8, interlacing undone).
bool read_header(Decode& d, png_uint_32& width, png_uint_32& height) {
  if (setjmp(png_jmpbuf(d.png))) return false;
  png_init_io(d.png, d.file);
  png_read_info(d.png, d.info);
  int depth = 0, colour = 0, interlace = 0;
  png_get_IHDR(d.png, d.info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
  if (colour != PNG_COLOR_TYPE_RGB_ALPHA || width == 0 || height == 0 || width > 16384 || height > 16384) return false;
  png_set_strip_16(d.png);
  png_set_interlace_handling(d.png);
  png_read_update_info(d.png, d.info);
  return png_get_channels(d.png, d.info) == 4 && png_get_bit_depth(d.png, d.info) == 8;
}

bool read_rows(Decode& d, png_bytepp rows) {
  if (setjmp(png_jmpbuf(d.png))) return false;
  png_read_image(d.png, rows);
  png_read_end(d.png, nullptr);
  return true;
}

}  // namespace

TexturePtr load_rgba_png_texture(SDL_Renderer* renderer, const std::string& path) {
  Decode d;
  d.file = std::fopen(path.c_str(), "rb");
  if (!d.file) return nullptr;
  d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, stop, ignore);
  if (!d.png) return nullptr;
  d.info = png_create_info_struct(d.png);
  png_uint_32 width = 0, height = 0;
  if (!d.info || !read_header(d, width, height)) return nullptr;
  // RGBA bytes in memory: ABGR8888, the format SDL_image gives such a file.
  TexturePtr texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING,
                                       static_cast<int>(width), static_cast<int>(height)));
  void* pixels = nullptr;
  int pitch = 0;
  if (!texture || SDL_LockTexture(texture.get(), nullptr, &pixels, &pitch) != 0) return nullptr;
  std::vector<png_bytep> rows(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = static_cast<png_bytep>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch;
  const bool read = read_rows(d, rows.data());
  SDL_UnlockTexture(texture.get());
  if (!read) return nullptr;
  return texture;
}

}  // namespace ts
