/*
 * Decodes image files on worker threads and hands the surfaces out by path. An entry goes from
 * kQueued through kDecoding to kDone, and to kTaken once take() claims it; a claim that comes
 * before any worker jumps straight to kTaken, and the workers then pass that entry by. States
 * change only under the mutex, while the decoding itself runs outside it.
 */
#include "platform/sdl/sprite_preload.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "app/asset_check.hpp"
#include "engine/world.hpp"

namespace ts {

namespace {

// An image decoded ahead is held twice for a moment, decoded and as the
// texture made from it; a larger one is not decoded ahead but straight into
// its texture at its first draw (png_texture.hpp), a few milliseconds of
// that frame (the 1400 x 900 title picture takes 3 to 5 ms).
constexpr long kMaxPreloadPixels = 512 * 512;

}  // namespace

// All entries are in place before the first thread starts and none is added later, so the
// references the workers hold across their unlocked decoding stay valid. No images means no
// threads.
SpritePreload::SpritePreload(std::vector<ImageFile> images, int threads) {
  for (ImageFile& file : images) entries_.push_back(Entry{std::move(file)});
  const int n = std::min(threads, static_cast<int>(entries_.size()));
  for (int i = 0; i < n; ++i) threads_.emplace_back([this] { work(); });
}

// Workers look at stop_ between images, so the join waits at most for the image each is decoding.
SpritePreload::~SpritePreload() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  for (std::thread& t : threads_) t.join();
  // The threads are gone, so no lock is needed. Taken entries belong to their callers and are
  // passed over.
  for (Entry& e : entries_)
    if (e.state == State::kDone && e.surface) SDL_FreeSurface(e.surface);
}

void SpritePreload::work() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    while (next_ < entries_.size() && entries_[next_].state != State::kQueued) ++next_;
    if (next_ == entries_.size()) return;
    // Moving next_ on under the lock gives each entry to one thread only.
    Entry& e = entries_[next_++];
    e.state = State::kDecoding;
    lock.unlock();
    const ImageFile& file = e.file;  // never changed, read unlocked
    SDL_Surface* surface = nullptr;
    if (check_png(file.path, file.width, file.height).empty()) surface = IMG_Load(file.path.c_str());
    lock.lock();
    e.surface = surface;
    // A file that failed ends as kDone too, with a null surface, so a waiting take() is still
    // released.
    e.state = State::kDone;
    decoded_.notify_all();
  }
}

SDL_Surface* SpritePreload::take(const std::string& path) {
  std::unique_lock lock(mutex_);
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.file.path == path; });
  if (it == entries_.end()) return nullptr;
  Entry& e = *it;
  // A queued entry does not wait here: it falls through, is marked taken and gives null. A second
  // call for the same path also gets null.
  decoded_.wait(lock, [&] { return e.state != State::kDecoding; });
  if (e.state == State::kTaken) return nullptr;
  SDL_Surface* surface = e.state == State::kDone ? e.surface : nullptr;
  e.state = State::kTaken;
  e.surface = nullptr;
  return surface;
}

std::size_t SpritePreload::untaken() {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.state != State::kTaken; }));
}

void SpritePreload::wait_decoded() {
  std::unique_lock lock(mutex_);
  decoded_.wait(lock, [&] {
    return std::none_of(entries_.begin(), entries_.end(),
                        [](const Entry& e) { return e.state == State::kQueued || e.state == State::kDecoding; });
  });
}

std::vector<ImageFile> room_start_images(const AppContent& app, RoomId room, const std::string& assets_dir) {
  return image_files(room_start_sprites(app.rooms, app.kinds, app.sprites, room), assets_dir);
}

// A 512 x 512 image is just within the limit; one of 1400 x 900, with 1,260,000 pixels, is left
// out. The order of the input is kept.
std::vector<ImageFile> image_files(const std::vector<SpriteFrame>& images, const std::string& assets_dir) {
  std::vector<ImageFile> files;
  for (const auto& [sprite, frame] : images)
    if (static_cast<long>(sprite->width) * sprite->height <= kMaxPreloadPixels)
      files.push_back({sprite_image_path(assets_dir, sprite->name, frame), sprite->width, sprite->height});
  return files;
}

}  // namespace ts
