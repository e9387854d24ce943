"""The glyph sprites of the 152 tracing rooms (obj_zero), drawn from the stroke
data so that the road, the dots and the stars agree exactly.

Frame 0, the trace to do: each stroke as a wide pale road with a dashed
centre line, small arrowheads on it pointing the way and a green start mark
where the stroke begins. Frame 1, the finished glyph: the same road in bright
colours, one colour per stroke, with a lighter band along its middle. Frame
2, the guide of the written step: the road alone, in a soft blue, without
dashes, arrows or start marks (the app draws it faint, and the start marks
over it, see tools/art/writing.py).

Each sprite covers its glyph's road with a small margin; its origin is its
top-left corner, so obj_zero stands at that corner in room pixels
(sprite_box() gives it to the room generator).
"""
import hashlib
import math
import os
import sys
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

from PIL import Image, ImageDraw

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from art.common import Sprite  # noqa: E402
import strokes as st  # noqa: E402

SS = 2                      # supersampling factor
MARGIN = 6                  # pixels of sprite around the road's edge
EDGE = 4                    # width of the road's outline
ROAD = (238, 233, 221)
ROAD_EDGE = (196, 186, 166)
GUIDE = (206, 218, 240)
GUIDE_EDGE = (150, 168, 206)
BRIGHT_EDGE = (84, 74, 120)
DASH = (178, 168, 150)
ARROW = (150, 140, 122)
START = (60, 180, 90)
BRIGHT = [(255, 84, 84), (60, 156, 255), (84, 196, 84), (255, 180, 30)]  # by stroke
DASH_ON, DASH_OFF = 26.0, 18.0
ARROW_EVERY = 190.0
ARROW_SIZE = 22.0
LANE = 24.0                 # room pixels from the centre line to a two-way stretch's arrows
START_CLEAR = 76.0          # room pixels an arrowhead keeps from a start mark
FRAMES = (0, 1, 2)          # the road to trace, the finished glyph, the guide
RETRACE_NEAR = 3.0          # room pixels: closer than this, a stroke runs over itself


def sprite_box(room: st.TracingRoom):
    """(left, top, width, height) of the room's glyph sprite in room pixels."""
    l, t, r, b = room.bbox()
    pad = st.ROAD_HALF + EDGE + MARGIN
    left, top = math.floor(l - pad), math.floor(t - pad)
    return left, top, math.ceil(r + pad) - left, math.ceil(b + pad) - top


def _stamp(mask_draw, points, radius, ox, oy):
    step = max(2.0, radius / 6)
    for x, y in st.resample(points, step) if len(points) > 1 else points:
        cx, cy = (x - ox) * SS, (y - oy) * SS
        mask_draw.ellipse([cx - radius * SS, cy - radius * SS, cx + radius * SS, cy + radius * SS], fill=255)


def _road_masks(strokes, size, ox, oy, core=False):
    """The outline mask of all the roads, the inner mask of each stroke's
    road and, with `core`, a narrow mask along each stroke's middle."""
    outer = Image.new("L", size, 0)
    od = ImageDraw.Draw(outer)
    inners, cores = [], []
    for s in strokes:
        radius = st.ROAD_HALF * (0.8 if s.dot else 1.0)
        _stamp(od, s.points, radius + EDGE, ox, oy)
        inner = Image.new("L", size, 0)
        _stamp(ImageDraw.Draw(inner), s.points, radius, ox, oy)
        inners.append(inner)
        if core:
            mid = Image.new("L", size, 0)
            _stamp(ImageDraw.Draw(mid), s.points, radius * 0.32, ox, oy)
            cores.append(mid)
    return outer, inners, cores


def _lighter(colour, amount=0.45):
    return tuple(int(c + (255 - c) * amount) for c in colour)


def _road(img, masks, edge, fills):
    """Paints the roads: one outline around them all, then each stroke's
    fill, and a lighter band along its middle where there is a core mask."""
    outer, inners, cores = masks
    box = (0, 0, img.width, img.height)
    img.paste(edge + (255,), box, outer)
    for i, (inner, fill) in enumerate(zip(inners, fills)):
        img.paste(fill + (255,), box, inner)
        if cores:
            img.paste(_lighter(fill) + (255,), box, cores[i])


def _passes(points):
    """For each point of a stroke: 0 where the stroke passes once, 1 on the
    first and 2 on the second pass of a stretch it runs back over (the stick
    of n pushed back up after it was pulled down, the stick of a pulled down
    after it was pushed up)."""
    def heading(i):
        a, b = points[max(0, i - 1)], points[min(len(points) - 1, i + 1)]
        d = math.dist(a, b) or 1.0
        return ((b[0] - a[0]) / d, (b[1] - a[1]) / d)

    heads = [heading(i) for i in range(len(points))]
    out = []
    for i, p in enumerate(points):
        mark = 0
        for j, q in enumerate(points):
            if abs(i - j) > 2 and math.dist(p, q) < RETRACE_NEAR and \
                    heads[i][0] * heads[j][0] + heads[i][1] * heads[j][1] < -0.8:
                mark = 2 if j < i else 1
                break
        out.append(mark)
    return out


def _pass_at(points, marks, distance):
    """The pass mark of the stroke's point nearest to that distance along it."""
    at = 0.0
    for i in range(1, len(points)):
        step = math.dist(points[i - 1], points[i])
        if at + step / 2 >= distance:
            return marks[i - 1]
        at += step
    return marks[-1]


def _straight(pts, at, half):
    """Whether the stroke runs on without a sharp turn around that distance."""
    return math.dist(st.point_at(pts, at - half), st.point_at(pts, at + half)) >= 1.6 * half


def _legs(pts, length):
    """The distances at which a stroke turns back on itself (the foot of n's
    stick, the top of a's): each leg between them gets its own arrows."""
    turns, at, was_turning = [], 0.0, False
    while at < length:
        turning = math.dist(st.point_at(pts, at - 8), st.point_at(pts, at + 8)) < 4.0
        if turning and not was_turning:
            turns.append(at)
        was_turning = turning
        at += 2.0
    return [0.0] + turns + [length]


def _guides(img, strokes, ox, oy):
    """The dashed centre line, the arrowheads and the start marks. Where a
    stroke runs back over itself the stretch is a two-way road: its dashes
    are drawn once, and the arrowheads of each pass keep to the right of
    their way, so both directions show side by side."""
    d = ImageDraw.Draw(img)

    def p(pt):
        return ((pt[0] - ox) * SS, (pt[1] - oy) * SS)

    starts = [s.points[0] for s in strokes]
    for s in strokes:
        if s.dot:
            continue
        pts, length = s.points, st.path_length(s.points)
        marks = _passes(pts)
        # Dashes, leaving room for the start mark.
        at = 30.0
        while at < length - 4:
            end = min(at + DASH_ON, length - 4)
            if _pass_at(pts, marks, (at + end) / 2) != 2:
                seg = [p(st.point_at(pts, at + (end - at) * k / 4)) for k in range(5)]
                d.line(seg, fill=DASH, width=int(9 * SS))
            at = end + DASH_OFF
        # Arrowheads along each leg, none at a sharp turn or on a start mark.
        legs = _legs(pts, length)
        for leg_start, leg_end in zip(legs, legs[1:]):
            at = leg_start + ARROW_EVERY * 0.6
            while at < min(leg_end, length - 40):
                a, b = st.point_at(pts, at - 6), st.point_at(pts, at + 6)
                ang = math.atan2(b[1] - a[1], b[0] - a[0])
                nx, ny = -math.sin(ang), math.cos(ang)   # to the right of the way
                lane = LANE if _pass_at(pts, marks, at) else 0.0
                mid = st.point_at(pts, at)
                mid = (mid[0] + nx * lane, mid[1] + ny * lane)
                if not _straight(pts, at, ARROW_SIZE) or any(math.dist(mid, q) < START_CLEAR for q in starts):
                    at += 8.0
                    continue
                tip = st.point_at(pts, at + ARROW_SIZE * 0.6)
                back = st.point_at(pts, at - ARROW_SIZE * 0.6)
                tip = (tip[0] + nx * lane, tip[1] + ny * lane)
                back = (back[0] + nx * lane, back[1] + ny * lane)
                w = ARROW_SIZE * 0.75
                d.polygon([p(tip), p((back[0] + nx * w, back[1] + ny * w)),
                           p((back[0] - nx * w, back[1] - ny * w))], fill=ARROW)
                at += ARROW_EVERY
    for s in strokes:
        x, y = p(s.points[0])
        r = (st.ROAD_HALF * 0.45 if s.dot else 17) * SS
        d.ellipse([x - r, y - r, x + r, y + r], fill=START)


def glyph_frames(room: st.TracingRoom):
    left, top, w, h = sprite_box(room)
    big = (w * SS, h * SS)
    outer, inners, cores = _road_masks(room.strokes, big, left, top, core=True)
    todo = Image.new("RGBA", big, (0, 0, 0, 0))
    _road(todo, (outer, inners, []), ROAD_EDGE, [ROAD] * len(room.strokes))
    _guides(todo, room.strokes, left, top)
    done = Image.new("RGBA", big, (0, 0, 0, 0))
    _road(done, (outer, inners, cores), BRIGHT_EDGE, [BRIGHT[s.order % len(BRIGHT)] for s in room.strokes])
    guide = Image.new("RGBA", big, (0, 0, 0, 0))
    _road(guide, (outer, inners, []), GUIDE_EDGE, [GUIDE] * len(room.strokes))
    return [f.resize((w, h), Image.LANCZOS) for f in (todo, done, guide)]


def frames_of(room: st.TracingRoom):
    return room.sprite, [(f.mode, f.size, f.tobytes()) for f in glyph_frames(room)]


def sprites(ctx):
    """The 152 glyph sprites. Drawing them takes a while, so each is kept in a
    cache under the build's assets folder, keyed by its geometry and this code."""
    # The workers need this file under its package name to find frames_of.
    from art import glyphs as importable
    rooms = st.load_rooms(ctx.src)
    cache = Path(ctx.out) / ".cache" / "glyphs"
    cache.mkdir(parents=True, exist_ok=True)
    code = Path(__file__).read_bytes() + Path(st.__file__).read_bytes()
    keys = {r.sprite: hashlib.sha1(code + repr(r).encode()).hexdigest()[:16] for r in rooms}

    def cached(room, i):
        return cache / f"{room.sprite}_{keys[room.sprite]}_{i}.png"

    todo = [r for r in rooms if not all(cached(r, i).exists() for i in FRAMES)]
    if todo:
        with ProcessPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
            for room, (_, frames) in zip(todo, pool.map(importable.frames_of, todo, chunksize=2)):
                for i, f in enumerate(frames):
                    Image.frombytes(*f).save(cached(room, i), compress_level=1)
    wanted = {cached(r, i).name for r in rooms for i in FRAMES}
    for stale in cache.glob("*.png"):
        if stale.name not in wanted:
            stale.unlink()
    out = []
    for r in rooms:
        frames = []
        for i in FRAMES:
            with Image.open(cached(r, i)) as im:
                frames.append(im.convert("RGBA"))
        out.append(Sprite(r.sprite, frames, origin=(0, 0), mask=("none",)))
    return out
