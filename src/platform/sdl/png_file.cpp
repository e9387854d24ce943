/*
 * Encodes a surface as PNG into a string, then writes that string out with C stdio. SDL_image
 * writes through a custom stream whose callbacks append to the string. The result is an error text
 * taken from SDL or errno, empty on success.
 */
#include "platform/sdl/png_file.hpp"

#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace ts {

namespace {

// An SDL_RWops that appends what is written to a string.
SDL_RWops* string_writer(std::string& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  // The stream only points at the string, so the string must outlive it.
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops* self) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
  };
  rw->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
    // The encoder only asks where it is; it writes straight through.
    return whence == RW_SEEK_CUR || whence == RW_SEEK_END
               ? static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size())
               : -1;
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
  };
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}

}  // namespace

std::string write_png_file(SDL_Surface* pixels, const std::string& path) {
  std::string png;
  SDL_RWops* rw = string_writer(png);
  // The 1 hands the stream over to be closed, which frees it through the close callback.
  if (!rw || IMG_SavePNG_RW(pixels, rw, 1) != 0 || png.empty()) return std::string("cannot encode the image: ") + SDL_GetError();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return std::strerror(errno);
  const bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size() && std::fflush(f) == 0;
  // Kept now because fclose may overwrite errno before the failed write is reported.
  const int error = errno;
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed) return std::strerror(written ? errno : error);
  return {};
}

}  // namespace ts
