// Sprite descriptions: size, origin, frame count and collision mask. The images
// themselves belong to the graphics backend; the engine needs only these
// numbers, so hit areas work the same with or without drawing.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace ts {

// The collision mask, in the sprite's own pixels (0,0 is the image's top-left
// corner). An ellipse is the one inscribed in the rectangle.
struct Mask {
  enum class Shape { None, Rect, Ellipse };
  Shape shape = Shape::Rect;
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

struct SpriteInfo {
  std::string name;
  int width = 0;
  int height = 0;
  double xorigin = 0;
  double yorigin = 0;
  int frames = 1;
  Mask mask;
};

// One animation frame of a sprite.
struct SpriteFrame {
  const SpriteInfo* sprite = nullptr;
  int frame = 0;
};

// An axis-aligned box in room pixels.
struct Box {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

// Where a sprite's animation frame is stored under the assets folder: the
// one name the build writes and every reader (the start-up check, the
// preload, the renderer) looks for.
std::string sprite_image_path(const std::string& assets_dir, const std::string& sprite, int frame);

class SpriteTable {
 public:
  // Adds or replaces a sprite.
  void add(SpriteInfo info);
  // The sprite of that name, or null.
  const SpriteInfo* find(const std::string& name) const;
  const std::map<std::string, SpriteInfo>& all() const { return sprites_; }

  // Reads the manifest the art generator writes, one sprite a line:
  //   name width height xorigin yorigin frames mask left top right bottom
  // with mask one of rect, ellipse, none. Throws DataError naming file and line.
  static SpriteTable load(const std::string& path);

 private:
  std::map<std::string, SpriteInfo> sprites_;
};

}  // namespace ts
