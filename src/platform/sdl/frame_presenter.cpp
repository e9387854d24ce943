/*
 * Carries drawn frames into the window's picture in one of two ways. Without bands, frame_ended()
 * gathers the changed parts of one or more frames and present() scales them from the finished
 * frame. With bands, the damage tracker is given a Bands object, which plans the passes and scales
 * each band into the picture as its pass ends, leaving present() only to send the result. The
 * passes must run in the order planned, since end_pass() counts them to find its picture
 * rectangles.
 */
#include "platform/sdl/frame_presenter.hpp"

#include <algorithm>

#include "engine/damage_parts.hpp"

namespace ts {

namespace {

bool overlap(const PixelRect& a, const PixelRect& b) { return !common(a, b).empty(); }
bool holds(const PixelRect& a, const PixelRect& b) { return common(a, b) == b; }

}  // namespace

// Plans a frame's bands and scales each into the picture once drawn.
class FramePresenter::Bands final : public FrameDamage::Passes {
 public:
  Bands(SdlGraphics& frame, WindowPicture& picture) : frame_(frame), picture_(picture) {}

  void plan(int room_w, int room_h, const std::vector<PixelRect>& parts, bool whole, bool one_pass,
            const std::vector<PixelRect>& uncut, std::vector<std::vector<PixelRect>>& passes) override {
    passes.clear();
    shows_.clear();
    next_ = 0;
    bool lost = false;
    SDL_Surface* out = picture_.begin_pieces(room_w, room_h, lost);
    const SDL_Rect box = picture_.scaler().box();
    const PixelRect room{0, 0, room_w, room_h};
    if (!out || SDL_RectEmpty(&box)) {
      add({}, {});  // the off-screen images are still drawn on
    } else if (!frame_.draws_in_bands(room_w, room_h)) {
      add({room}, {box});  // drawn whole, on a texture the size of the room
    } else {
      // When the picture reports its contents lost, the changed parts are not enough and its whole
      // box is redrawn.
      pieces(room, parts, whole || lost, uncut);
    }
    // The bands are folded into the first, rooms and picture rectangles alike, so this single pass
    // may span more than kBandRows rows.
    if (one_pass && shows_.size() > 1) {
      for (std::size_t k = 1; k < shows_.size(); ++k) {
        rooms_[0].insert(rooms_[0].end(), rooms_[k].begin(), rooms_[k].end());
        shows_[0].insert(shows_[0].end(), shows_[k].begin(), shows_[k].end());
      }
      rooms_.resize(1);
      shows_.resize(1);
    }
    passes = rooms_;
  }

  void begin_pass(int room_w, int room_h, Colour background, const std::vector<PixelRect>& parts,
                  bool first) override {
    // The band covers everything from the highest part to the lowest: parts at rows 10 to 20 and
    // 40 to 50 give a top of 10 and a height of 40. With no parts it has no rows.
    int top = room_h, bottom = 0;
    for (const PixelRect& p : parts) top = std::min(top, p.y), bottom = std::max(bottom, p.y + p.h);
    if (bottom <= top) top = bottom = 0;
    ok_ = frame_.begin_band(room_w, room_h, background, top, bottom - top, parts, first);
  }

  bool cut_exactly(const SpriteInfo& sprite, double xscale, double yscale, double angle) const override {
    return SpriteCache::cut_exactly(sprite, xscale, yscale, angle);
  }

  void end_pass() override {
    frame_.end_frame();
    // A band that could not be begun is not copied to the picture, but next_ still moves on so
    // that later passes keep their own rectangles.
    if (ok_ && next_ < shows_.size())
      for (const SDL_Rect& r : shows_[next_]) picture_.draw_piece(frame_, r);
    ++next_;
  }

 private:
  void add(std::vector<PixelRect> room, std::vector<SDL_Rect> shown) {
    rooms_.push_back(std::move(room));
    shows_.push_back(std::move(shown));
  }

  // The picture rectangles that read the changed parts (all of the room's
  // box when `whole`), each cut into slabs of rows that read at most a band's
  // rows and drawn from the room rectangle it reads, gathered into bands by
  // their rows.
  void pieces(const PixelRect& room, const std::vector<PixelRect>& parts, bool whole,
              const std::vector<PixelRect>& uncut) {
    rooms_.clear();
    const FrameScaler& s = picture_.scaler();
    pieces_.clear();
    const auto slabs = [&](const SDL_Rect& r) {
      const int end = r.y + r.h;
      for (int p = r.y; p < end;) {
        const int top = s.first_row(p);
        // A slab takes at least one picture row, so the loop advances even if that row reads more
        // than a band. If a band were 64 rows and each picture row read two room rows, slabs would
        // be 32 rows high.
        int q = p + 1;
        while (q < end && s.last_row(q) + 1 - top <= kBandRows) ++q;
        const SDL_Rect slab{r.x, p, r.w, q - p};
        // Widening can make the room rectangle taller than a band, while the picture rectangle
        // stays as cut.
        pieces_.push_back({common(widened(s.reads(slab), uncut), room), slab});
        p = q;
      }
    };
    if (whole) {
      slabs(s.box());
    } else {
      for (const PixelRect& p : parts) {
        const SDL_Rect r = s.reaching(p);
        if (!SDL_RectEmpty(&r)) slabs(r);
      }
    }
    // Sorted by top row, the pieces can be gathered in one sweep that tracks only the current
    // band's top and bottom.
    std::sort(pieces_.begin(), pieces_.end(), [](const Piece& a, const Piece& b) { return a.room.y < b.room.y; });
    int top = 0, bottom = 0;
    for (const Piece& piece : pieces_) {
      const int b = std::max(bottom, piece.room.y + piece.room.h);
      // With a limit of 64, pieces at rows 0 to 40, 30 to 60 and 50 to 90 make two bands: the
      // third would stretch the first to 90, so it opens a new one at 50. A piece taller than the
      // limit gets a band to itself.
      if (rooms_.empty() || b - top > kBandRows) {
        add({}, {});
        top = piece.room.y;
        bottom = piece.room.y + piece.room.h;
      } else {
        bottom = b;
      }
      rooms_.back().push_back(piece.room);
      shows_.back().push_back(piece.shown);
    }
    // One empty pass remains when no change reaches the picture, so the frame is still drawn for
    // its off-screen images.
    if (rooms_.empty()) add({}, {});
  }

  // `r` grown until no drawing that must not be cut is cut by its edge.
  static PixelRect widened(PixelRect r, const std::vector<PixelRect>& uncut) {
    // Growing over one drawing can bring the edge into another, so the list is gone through again
    // until nothing changes: rows 0 to 10 with drawings at 8 to 20 and 18 to 30 end as 0 to 30.
    for (bool grew = true; grew;) {
      grew = false;
      for (const PixelRect& u : uncut) {
        if (!overlap(r, u) || holds(r, u)) continue;
        r = joined(r, u);
        grew = true;
      }
    }
    return r;
  }

  struct Piece {
    PixelRect room;
    SDL_Rect shown;
  };
  SdlGraphics& frame_;
  WindowPicture& picture_;
  std::vector<std::vector<PixelRect>> rooms_;
  std::vector<std::vector<SDL_Rect>> shows_;
  std::vector<Piece> pieces_;
  std::size_t next_ = 0;
  bool ok_ = false;
};

FramePresenter::FramePresenter(SdlGraphics& frame, PictureTarget& target, bool in_bands)
    : frame_(frame), damage_(frame), picture_(target) {
  // From here on a null bands_ means the frame is drawn whole and shown later.
  if (!in_bands) return;
  bands_ = std::make_unique<Bands>(frame_, picture_);
  damage_.draw_in_passes(bands_.get());
}

FramePresenter::~FramePresenter() = default;

bool FramePresenter::frame_ended() {
  if (!damage_.drew_last_frame()) return false;
  drew_ = true;
  if (bands_) return true;  // shown in the picture as it was drawn
  // The flag stays set until present(), so one whole frame outweighs the parts gathered before or
  // after it.
  if (damage_.drew_whole()) unshown_whole_ = true;
  const auto& parts = damage_.damage();
  unshown_.insert(unshown_.end(), parts.begin(), parts.end());
  return true;
}

void FramePresenter::present() {
  if (!drew_) return;
  if (bands_) {
    picture_.send_pieces();
  } else if (unshown_whole_) {
    picture_.show_whole(frame_);
  } else {
    picture_.show_parts(frame_, unshown_);
  }
  unshown_.clear();
  unshown_whole_ = false;
  drew_ = false;
}

void FramePresenter::show_whole() {
  if (!bands_) {
    picture_.show_whole(frame_);
    return;
  }
  // No complete frame is left to scale from when drawing in bands, so the picture is invalidated
  // and the last frame drawn again, with black shown if that cannot be done.
  picture_.invalidate();
  if (damage_.redraw_last_frame()) {
    picture_.send_pieces();
  } else {
    picture_.show_black();
  }
}

}  // namespace ts
