// The services a world is given. Each backend (SDL, headless) fills them in;
// the app reaches them only through its world.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Only the declaration of the JSON type: a file that reads or builds an
// EventMap includes <nlohmann/json.hpp> itself.
#include <nlohmann/json_fwd.hpp>

#include "engine/colour.hpp"
#include "engine/geometry.hpp"
#include "engine/progress.hpp"
#include "engine/settings.hpp"
#include "engine/sprite.hpp"

namespace ts {

// A key-value map delivered by an extension (the ad service's events).
using EventMap = nlohmann::json;

// Sound output. Every sound plays once, never looped.
class Audio {
 public:
  virtual ~Audio() = default;
  // Plays the named sound once; priority 0 or 1 decides only who yields a voice.
  virtual void play(const std::string& sound, int priority) = 0;
  // Stops every sound that is playing.
  virtual void stop_all() = 0;
};

using SurfaceId = int;

// A rectangle of whole pixels: x, y its top-left corner, w and h its size.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  bool operator==(const PixelRect&) const = default;
};

// One pixel read back: colour and alpha.
struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

// 2D drawing in room pixels.
class Graphics {
 public:
  virtual ~Graphics() = default;
  // False when nothing is drawn (headless without --render): the draw phase is skipped.
  virtual bool active() const = 0;
  // Starts a frame of the given room size on the given background.
  virtual void begin_frame(int room_width, int room_height, Colour background) = 0;
  // Starts a frame that draws again only `parts` of the last frame (room
  // pixels, not overlapping): they are cleared to the background and every
  // drawing on the frame lands only inside them, while off-screen images are
  // drawn on as ever; the rest of the last frame stays as it was. A drawing
  // scaled or turned must lie wholly inside a part or wholly outside them
  // all (a cut-off scaled copy samples its image at other points). A backend
  // that keeps no last frame draws the whole frame.
  virtual void begin_frame_parts(int room_width, int room_height, Colour background,
                                 const std::vector<PixelRect>& /*parts*/) {
    begin_frame(room_width, room_height, background);
  }
  // Ends the frame (the window shows it).
  virtual void end_frame() = 0;
  // A sprite's animation frame with its origin at (x, y).
  virtual void draw_sprite(const SpriteInfo& sprite, int frame, double x, double y, double xscale, double yscale,
                           double angle, Colour tint, double alpha) = 0;
  // The colour of the shapes drawn next.
  virtual void set_colour(Colour colour) = 0;
  // A filled, opaque circle in the drawing colour.
  virtual void fill_circle(double x, double y, double radius) = 0;
  // Filled, opaque circles of one radius, in order (brush stamps along a
  // stroke), each covering what lies under it. A backend may paint their
  // union in one pass: where circles are smoothed at their edges, each pixel
  // then takes the colour once, as covered as the circle covering it most.
  virtual void fill_circles(const std::vector<Vec2>& centres, double radius) {
    for (const Vec2& c : centres) fill_circle(c.x, c.y, radius);
  }
  // Makes the normal blend mode current.
  virtual void set_blend_normal() = 0;
  // Off-screen drawing images.
  virtual SurfaceId surface_create(int width, int height) = 0;
  virtual bool surface_exists(SurfaceId id) const = 0;
  virtual void surface_clear(SurfaceId id, Colour colour, double alpha) = 0;
  virtual void surface_set_target(SurfaceId id) = 0;
  virtual void surface_reset_target() = 0;
  virtual void draw_surface(SurfaceId id, double x, double y) = 0;
  // The same at an alpha from 0 (not seen) to 1 (as draw_surface): a backend
  // that cannot fade an image draws it whole while the alpha is above 0.
  virtual void draw_surface_faded(SurfaceId id, double x, double y, double alpha) {
    if (alpha > 0) draw_surface(id, x, y);
  }
  virtual void surface_free(SurfaceId id) = 0;
  // Reads one pixel back from a surface, or from the last drawn frame when
  // `id` is 0 (tests and tools); nothing where there is none to read.
  virtual std::optional<Rgba> surface_pixel(SurfaceId /*id*/, int /*x*/, int /*y*/) { return std::nullopt; }
  // Writes the last drawn frame as a PNG; false when that is not possible.
  virtual bool save_png(const std::string& path) = 0;
  // Lets go of the sprite images kept for drawing that the last frame did
  // not draw (they load again when next drawn). Called once a newly entered
  // room has drawn; a backend that keeps no images does nothing.
  virtual void release_sprites_not_in_last_frame() {}
  // A room has been entered: the sprite images kept from the room left may
  // go as soon as the new room's first frame loads one of its own (those it
  // draws before then stay), so that the two rooms' images are not held at
  // once. A backend that keeps no images does nothing.
  virtual void room_entered() {}
  // Sprite images likely to be drawn soon (the room Next leads to): a
  // backend may decode them ahead, off the frame loop, and let them go with
  // the next release.
  virtual void expect_sprites(const std::vector<SpriteFrame>& /*images*/) {}
};

enum class OsType { Linux, Android, Other };

// The system around the app.
class System {
 public:
  virtual ~System() = default;
  // Hands an address to the system (store app or browser).
  virtual void open_url(const std::string& url) = 0;
  // Shows the share sheet with this text.
  virtual void share(const std::string& text) = 0;
  virtual OsType os_type() const = 0;
};

// The debug output: one line per call.
class DebugLog {
 public:
  virtual ~DebugLog() = default;
  virtual void line(const std::string& text) = 0;
};

// The source of "seed from the clock": the time, or one fixed seed with
// which a run repeats exactly. The one clock of every run and every test.
class Clock {
 public:
  Clock() = default;
  explicit Clock(std::uint64_t fixed) : fixed_(fixed) {}
  std::uint64_t seed() const;

 private:
  std::optional<std::uint64_t> fixed_;
};

// The mobile ad service, as the app uses it. Every call returns at once; the
// service's results come back only as events.
class AdService {
 public:
  virtual ~AdService() = default;
  // Starts the service; it sends the event "initialize" once it is ready.
  virtual void initialize() = 0;
  // The unit later banner / interstitial calls use.
  virtual void banner_unit(const std::string& id) = 0;
  virtual void interstitial_unit(const std::string& id) = 0;
  // 1: every request from now on is marked as directed at children.
  virtual void child_directed(int flag) = 0;
  // Loads a banner and puts it on screen (the extension's size/place codes).
  virtual void create_banner(int banner_type, int second_code) = 0;
  virtual void hide_banner() = 0;
  // Fetches an interstitial in the background; a failure is not reported to the app.
  virtual void load_interstitial() = 0;
  // True exactly when an interstitial is ready to be shown; answered at once.
  virtual bool is_interstitial_loaded() = 0;
  // Shows the ready interstitial full-screen over the app.
  virtual void show_interstitial() = 0;
  // The events that arrived since the last call, oldest first. The frame loop
  // hands each to World::deliver_async between frames, on the app's thread.
  virtual std::vector<EventMap> take_events() = 0;
  // Whether events may be waiting to be taken; a service that cannot tell says yes.
  virtual bool events_waiting() const { return true; }
};

// What the world tells the outside about itself (the headless event log).
class WorldObserver {
 public:
  virtual ~WorldObserver() = default;
  virtual void room_entered(const std::string& room) = 0;
  virtual void app_ended() = 0;
  // A step of an item became done for the first time.
  virtual void item_done(const std::string& /*item*/, Step /*step*/) {}
  // A parents' setting changed (one call per field, in the order of the struct).
  virtual void setting_changed(const SettingChange& /*change*/) {}
  // What the child wrote at a step of an item was judged: accepted or not yet, and how close (0 to 1).
  virtual void writing_judged(const std::string& /*item*/, Step /*step*/, bool /*accepted*/, double /*score*/) {}
};

struct Services {
  Audio* audio = nullptr;
  Graphics* graphics = nullptr;
  System* system = nullptr;
  DebugLog* debug = nullptr;
  Clock* clock = nullptr;
  AdService* ads = nullptr;
  WorldObserver* observer = nullptr;
  ProgressStore* progress = nullptr;
  SettingsStore* settings = nullptr;
};

}  // namespace ts
