"""The glyph sprites of the 152 tracing rooms (obj_zero), drawn from the stroke
data so that the road, the dots and the stars agree exactly.

Frame 0, the trace to do: each stroke as a wide pale road with a dashed
centre line, small arrowheads on it pointing the way and a green start mark
where the stroke begins. Frame 1, the finished glyph: the same road in bright
colours, one colour per stroke, with a lighter band along its middle.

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
BRIGHT_EDGE = (84, 74, 120)
DASH = (178, 168, 150)
ARROW = (150, 140, 122)
START = (60, 180, 90)
BRIGHT = [(255, 84, 84), (60, 156, 255), (84, 196, 84), (255, 180, 30)]  # by stroke
DASH_ON, DASH_OFF = 26.0, 18.0
ARROW_EVERY = 190.0
ARROW_SIZE = 22.0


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


def _guides(img, strokes, ox, oy):
    d = ImageDraw.Draw(img)

    def p(pt):
        return ((pt[0] - ox) * SS, (pt[1] - oy) * SS)

    for s in strokes:
        if s.dot:
            continue
        pts, length = s.points, st.path_length(s.points)
        # Dashes, leaving room for the start mark.
        at = 30.0
        while at < length - 4:
            end = min(at + DASH_ON, length - 4)
            seg = [p(st.point_at(pts, at + (end - at) * k / 4)) for k in range(5)]
            d.line(seg, fill=DASH, width=int(9 * SS))
            at = end + DASH_OFF
        # Arrowheads along the way.
        at = ARROW_EVERY * 0.6
        while at < length - 40:
            a, b = st.point_at(pts, at - 6), st.point_at(pts, at + 6)
            ang = math.atan2(b[1] - a[1], b[0] - a[0])
            tip = st.point_at(pts, at + ARROW_SIZE * 0.6)
            back = st.point_at(pts, at - ARROW_SIZE * 0.6)
            nx, ny = -math.sin(ang), math.cos(ang)
            w = ARROW_SIZE * 0.75
            d.polygon([p(tip), p((back[0] + nx * w, back[1] + ny * w)), p((back[0] - nx * w, back[1] - ny * w))],
                      fill=ARROW)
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
    return [f.resize((w, h), Image.LANCZOS) for f in (todo, done)]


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

    todo = [r for r in rooms if not all(cached(r, i).exists() for i in (0, 1))]
    if todo:
        with ProcessPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
            for room, (_, frames) in zip(todo, pool.map(importable.frames_of, todo, chunksize=2)):
                for i, f in enumerate(frames):
                    Image.frombytes(*f).save(cached(room, i), compress_level=1)
    wanted = {cached(r, i).name for r in rooms for i in (0, 1)}
    for stale in cache.glob("*.png"):
        if stale.name not in wanted:
            stale.unlink()
    out = []
    for r in rooms:
        frames = []
        for i in (0, 1):
            with Image.open(cached(r, i)) as im:
                frames.append(im.convert("RGBA"))
        out.append(Sprite(r.sprite, frames, origin=(0, 0), mask=("none",)))
    return out
