// Sprite images decoded ahead of their first draw, on threads of their own:
// the first room's pictures are read while SDL's video starts and the window
// opens. SDL_image's loading from a file is safe on any thread; textures are
// still made on the renderer's thread, from the surfaces taken here. A file
// is decoded only once its framing and checksums are found whole (as the
// start-up check finds them), so a damaged one is left to that check to
// name, with nothing said by the decoder.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>

#include "app/app.hpp"

namespace ts {

struct ImageFile {
  std::string path;
  int width = 0;  // the size the sprite table gives it
  int height = 0;
};

class SpritePreload {
 public:
  // Starts decoding the image files, in this order, on up to `threads` threads.
  SpritePreload(std::vector<ImageFile> images, int threads);
  // Stops, waits for the threads and frees what was not taken.
  ~SpritePreload();
  SpritePreload(const SpritePreload&) = delete;
  SpritePreload& operator=(const SpritePreload&) = delete;

  // The decoded image of `path`, now the caller's; waits while it is being
  // decoded. Null when the file is not one of these, was not begun yet (the
  // caller loads it faster itself) or could not be decoded (the caller's own
  // try then says why).
  SDL_Surface* take(const std::string& path);
  // How many of the images were not taken (yet): decoded for nothing.
  std::size_t untaken();
  // Waits until none is left to decode or being decoded (a caller that would
  // rather wait than load an image not begun yet itself).
  void wait_decoded();

 private:
  enum class State { kQueued, kDecoding, kDone, kTaken };
  struct Entry {
    ImageFile file;
    State state = State::kQueued;
    SDL_Surface* surface = nullptr;
  };
  void work();

  std::mutex mutex_;  // guards everything below but the threads
  std::condition_variable decoded_;
  std::vector<Entry> entries_;
  std::size_t next_ = 0;
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

// The image files that a room shows when it starts, biggest first, that are
// worth decoding ahead (not the largest, which decode straight into their
// textures).
std::vector<ImageFile> room_start_images(const AppContent& app, RoomId room, const std::string& assets_dir);
// The files of those sprite frames worth decoding ahead.
std::vector<ImageFile> image_files(const std::vector<SpriteFrame>& images, const std::string& assets_dir);

}  // namespace ts
