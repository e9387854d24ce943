/*
 * Drives a session without a window from script commands. The constructor chooses the stores for
 * settings and progress, builds the session and starts its room; execute() then carries out one
 * command at a time. Pointer commands only change px_, py_ and held_, and the app learns of them
 * when a later frame runs, because frames() passes their current values to run_frame(). Dumps go
 * out through the same log the session writes its events to.
 */
#include "platform/headless/session.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/data_error.hpp"
#include "engine/settings.hpp"
#include "platform/desktop/progress_file.hpp"
#include "platform/desktop/settings_file.hpp"

namespace ts {

// The log asks for the frame number through session_, which is still null while the Session is
// being built, so until that is done it gets frame 0.
HeadlessSession::HeadlessSession(AppContent& app, std::ostream& log, SessionOptions options)
    : app_(app),
      options_(options),
      log_(log, [this] { return session_ ? session_->world().frame() : 0L; }) {
  RoomId start = kNoRoom;
  if (!options_.room.empty()) {
    start = app_.rooms.find(options_.room);
    // An unknown name stops here, before any service or session is made; an empty name leaves
    // kNoRoom for start() to deal with.
    if (start == kNoRoom) throw DataError("--room " + options_.room + ": no such room");
  }
  ModeServices mode;
  mode.graphics = options_.graphics;
  mode.seed = options_.seed;
  mode.settings = settings_file_maker(options_.settings);
  // A settings file wins over the start settings, which are copied into the maker; with neither,
  // mode.settings stays empty.
  if (!mode.settings && options_.start_settings)
    mode.settings = [start = *options_.start_settings](std::function<void(const std::string&)>) {
      return std::unique_ptr<SettingsStore>(std::make_unique<MemorySettings>(start));
    };
  // Headless runs keep no file unless one is named: their runs repeat. A
  // replay starts from the recording's progress.
  if (options_.starting_progress) {
    mode.progress = [start = *options_.starting_progress](const std::function<void(const std::string&)>&) {
      return std::make_unique<MemoryProgress>(start.done, start.undo);
    };
  } else {
    mode.progress = progress_file_maker(options_.progress,
                                        [this](const std::string& room) { return app_.content.is_item_room(room); });
  }
  session_ = std::make_unique<Session>(app_, app_.rooms, &log_, std::move(mode));
  // The step must be set before start(), which opens the starting room.
  session_->world().set_step(options_.step);
  session_->start(start);
}

void HeadlessSession::frames(long n) {
  // The count is an upper limit: the loop stops as soon as the world ends, and a count of zero or
  // less runs nothing.
  for (long i = 0; i < n && !world().ended(); ++i) run_frame({px_, py_, held_});
}

void HeadlessSession::run_frame(const PointerInput& pointer) {
  session_->step(pointer, [this] { return rendering(); });
}

void HeadlessSession::execute(const ScriptCommand& c) {
  using Op = ScriptCommand::Op;
  switch (c.op) {
    case Op::Frames:
      frames(c.count);
      break;
    case Op::Pointer:
      px_ = c.x;
      py_ = c.y;
      break;
    case Op::Down:
      held_ = true;
      break;
    case Op::Up:
      held_ = false;
      break;
    case Op::Tap: {
      const Kind* kind = app_.kinds.find(c.word);
      Instance* inst = kind ? world().find(*kind, static_cast<int>(c.count)) : nullptr;
      std::optional<Box> box = inst ? inst->bbox() : std::nullopt;
      // A missing instance also leaves the box empty, so it is tested first to give the right
      // message.
      if (!inst) throw ScriptError{c.line, "tap: there is no instance " + std::to_string(c.count) + " of " + c.word};
      if (!box) throw ScriptError{c.line, "tap: " + c.word + " has no hit area"};
      px_ = (box->left + box->right) / 2;
      py_ = (box->top + box->bottom) / 2;
      // The press and the release each get a frame of their own, so a tap takes two frames. With a
      // box from 10 to 30 across, px_ becomes 20 and stays there afterwards, and the pointer ends
      // up released even if an earlier command held it.
      held_ = true;
      frames(1);
      held_ = false;
      frames(1);
      break;
    }
    case Op::Dump:
      dump(c.word);
      break;
    case Op::Shot:
      if (world().frame() == 0) throw ScriptError{c.line, "shot: no frame has been drawn yet (run frames first)"};
      // A run without a renderer fails here just as a failed save does.
      if (!options_.graphics || !options_.graphics->save_png(c.word))
        throw std::runtime_error("line " + std::to_string(c.line) + ": shot: cannot write " + c.word);
      break;
    case Op::Ad:
      world().deliver_async(c.map);
      break;
    case Op::Interstitial:
      session_->wired().recorded_ads()->set_interstitial_ready(c.ready);
      break;
    case Op::Setting: {
      // Going through JSON lets one setting be changed by its name while the others keep their
      // present values.
      nlohmann::json changed = settings_to_json(world().settings());
      changed[c.word] = c.map;
      world().change_settings(settings_from_json(changed));
      break;
    }
    case Op::Quit:
      quit_ = true;
      break;
    case Op::Version:
    case Op::Seed:
    case Op::Room:
    case Op::Progress:
    case Op::Settings:
      throw ScriptError{c.line, "this command says where the session starts: it comes only at the top of a script"};
  }
  // Reached only by commands that did not throw.
  log_.flush();
}

void HeadlessSession::dump(const std::string& kind_name) {
  const Kind* kind = kind_name.empty() ? nullptr : app_.kinds.find(kind_name);
  for (Instance* inst : world().instances()) {
    if (kind && !inst->is_a(*kind)) continue;
    auto r = log_.record("instance");
    r["kind"] = inst->kind().name;
    r["id"] = inst->id();
    r["x"] = EventLog::round6(inst->x);
    r["y"] = EventLog::round6(inst->y);
    r["depth"] = EventLog::round6(inst->depth);
    r["xscale"] = EventLog::round6(inst->xscale);
    r["yscale"] = EventLog::round6(inst->yscale);
    r["angle"] = EventLog::round6(inst->angle);
    r["visible"] = inst->visible;
    r["image_index"] = EventLog::round6(inst->image_index);
    if (auto box = inst->bbox()) {
      r["bbox"] = {EventLog::round6(box->left), EventLog::round6(box->top), EventLog::round6(box->right),
                   EventLog::round6(box->bottom)};
    } else {
      // The key is written as null rather than left out, so instance records have the same keys.
      r["bbox"] = nullptr;
    }
    log_.write(r);
  }
  for (const auto& [name, value] : world().globals()) {
    auto r = log_.record("global");
    r["name"] = name;
    r["value"] = EventLog::round6(value);
    log_.write(r);
  }
}

}  // namespace ts
