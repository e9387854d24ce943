// Services that do nothing, for those who ask for them: tests, benchmarks,
// and a front end that has no such thing and says so. A world is never
// handed one behind its back.
#pragma once

#include "engine/progress.hpp"
#include "engine/services.hpp"
#include "engine/settings.hpp"

namespace ts {

// Accepts each call and plays no sound.
class NullAudio final : public Audio {
 public:
  void play(const std::string&, int) override {}
  void stop_all() override {}
};

// Draws nothing and says so through active(), and save_png() reports failure since there is no
// picture. Surfaces are only numbers: ids count up from 1, so 0 is never a surface, and an id that
// was not yet handed out does not exist.
class NullGraphics final : public Graphics {
 public:
  bool active() const override { return false; }
  void begin_frame(int, int, Colour) override {}
  void end_frame() override {}
  void draw_sprite(const SpriteInfo&, int, double, double, double, double, double, Colour, double) override {}
  void set_colour(Colour) override {}
  void fill_circle(double, double, double) override {}
  void set_blend_normal() override {}
  SurfaceId surface_create(int, int) override { return ++next_; }
  bool surface_exists(SurfaceId id) const override { return id > 0 && id <= next_ && id != freed_; }
  void surface_clear(SurfaceId, Colour, double) override {}
  void surface_set_target(SurfaceId) override {}
  void surface_reset_target() override {}
  void draw_surface(SurfaceId, double, double) override {}
  void surface_free(SurfaceId id) override { freed_ = id; }
  bool save_png(const std::string&) override { return false; }

 private:
  SurfaceId next_ = 0;
  SurfaceId freed_ = 0;
};

// Reports Linux whatever the machine, so code that branches on the system takes the same path
// everywhere.
class NullSystem final : public System {
 public:
  void open_url(const std::string&) override {}
  void share(const std::string&) override {}
  OsType os_type() const override { return OsType::Linux; }
};

// Drops each line it is given.
class NullDebugLog final : public DebugLog {
 public:
  void line(const std::string&) override {}
};

class NullAdService : public AdService {
 public:
  void initialize() override {}
  void banner_unit(const std::string&) override {}
  void interstitial_unit(const std::string&) override {}
  void child_directed(int) override {}
  void create_banner(int, int) override {}
  void hide_banner() override {}
  void load_interstitial() override {}
  bool is_interstitial_loaded() override { return false; }
  void show_interstitial() override {}
  std::vector<EventMap> take_events() override;
  bool events_waiting() const override { return false; }
};

// One of each, for a world that asks for nothing real.
struct NullServices {
  NullAudio audio;
  NullGraphics graphics;
  NullSystem system;
  NullDebugLog debug;
  Clock clock{0};
  NullAdService ads;
  MemoryProgress progress;
  MemorySettings settings;

  // `given` with each service it leaves null filled in from these (which
  // must outlive the world).
  Services fill(Services given) {
    if (!given.audio) given.audio = &audio;
    if (!given.graphics) given.graphics = &graphics;
    if (!given.system) given.system = &system;
    if (!given.debug) given.debug = &debug;
    if (!given.clock) given.clock = &clock;
    if (!given.ads) given.ads = &ads;
    if (!given.progress) given.progress = &progress;
    if (!given.settings) given.settings = &settings;
    return given;
  }
};

}  // namespace ts
