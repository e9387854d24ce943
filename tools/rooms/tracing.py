"""Writes the layouts of the 152 tracing rooms from the glyph stroke data.

Each room gets its tracer (canvas and palette), the particle system, the
narrator of its section, obj_zero with the room's glyph sprite, invisible
dots along every stroke, and up to three chains of stars that show the
stroke order: the main chain along the first stroke from its start, the side
chain along the second, the third chain along the third; in a number each
digit's first stroke takes a chain before any digit's second stroke does.
Each chain has up to four stars: the first placed, the rest as placeholders
in order along the stroke.

Also writes data/tracing_paths.txt: every room's strokes in room pixels, in
writing order, for the tests that trace the rooms as a child would.
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
import strokes as st  # noqa: E402
from art.glyphs import sprite_box  # noqa: E402

BACKGROUND = "255,253,246"
DOT_STEP = 26.0      # room pixels between dots along a stroke (the brush is 100 across)
STAR_STEP = 170.0    # one more star per this much stroke, up to four
STAR_CLEAR = 80.0    # stars of any chain stay this far apart
CHAINS = [
    ["obj_star", "obj_star_02_dummy", "obj_star_03_dummy", "obj_star_04_dummy"],
    ["obj_star_side_1", "obj_star_side_02_dummy", "obj_star_side_03_dummy", "obj_star_side_04_dummy"],
    ["obj_third_star", "obj_third_star_02_dummy", "obj_third_star_03_dummy", "obj_third_star_04_dummy"],
]


def dot_points(room: st.TracingRoom):
    dots = []
    for s in room.strokes:
        if s.dot:
            candidates = [s.points[0]]
        else:
            length = st.path_length(s.points)
            n = max(1, math.ceil(length / DOT_STEP))
            candidates = [st.point_at(s.points, length * i / n) for i in range(n + 1)]
        for p in candidates:
            if all(math.dist(p, q) >= DOT_STEP * 0.5 for q in dots):
                dots.append(p)
    return dots


def chained_strokes(room: st.TracingRoom):
    """The strokes that carry the three chains: first every digit's first
    stroke, then the remaining strokes in writing order."""
    firsts = [s for s in room.strokes if s.order == 0]
    rest = [s for s in room.strokes if s.order > 0]
    return (firsts + rest)[:len(CHAINS)]


def _walk(stroke, d, length, taken):
    """The first distance from d on along the stroke that is clear of `taken`, or None."""
    while d <= length and any(math.dist(st.point_at(stroke.points, d), q) < STAR_CLEAR for q in taken):
        d += 8.0
    return d if d <= length else None


def star_places(stroke: st.RoomStroke):
    """Where the stars of a chain along this stroke want to be: distances
    along it, up to four, the first at the stroke's start."""
    if stroke.dot:
        return [0.0]
    length = st.path_length(stroke.points)
    n = min(4, 1 + int(length // STAR_STEP))
    if stroke.closed():
        return [length * i / n for i in range(n)]
    if n == 1:
        return [0.0]
    return [length * 0.9 * i / (n - 1) for i in range(n)]


def chains(room: st.TracingRoom):
    """The star points of each chain. First every chain's first star, on its
    stroke's start (moved on only when another first star is there); then
    the placeholders, each clear of every star placed so far and after the
    star before it."""
    strokes = chained_strokes(room)
    wanted = [star_places(s) for s in strokes]
    taken, firsts = [], []
    for s in strokes:
        d = _walk(s, 0.0, st.path_length(s.points), taken) or 0.0
        firsts.append(d)
        taken.append(st.point_at(s.points, d))
    out = []
    for s, places, first in zip(strokes, wanted, firsts):
        length = st.path_length(s.points)
        chain, last = [first], first
        for d in places[1:]:
            d = _walk(s, max(d, last + STAR_CLEAR), length, taken)
            if d is None:
                break
            chain.append(d)
            taken.append(st.point_at(s.points, d))
            last = d
        out.append([st.point_at(s.points, d) for d in chain])
    return out


def layout(room: st.TracingRoom):
    lines = [f"# {room.room}: {room.section} {room.item}, made by tools/rooms/tracing.py from assets/data/glyphs.txt",
             f"room {room.room} background={BACKGROUND}",
             "obj_tracer 0 0",
             "obj_particles 0 0",
             f"{room.narrator} 0 0"]
    left, top, _, _ = sprite_box(room)
    lines.append(f"obj_zero {left} {top} sprite={room.sprite}")
    for kinds, points in zip(CHAINS, chains(room)):
        for kind, (x, y) in zip(kinds, points):
            lines.append(f"{kind} {x:.1f} {y:.1f}")
    for x, y in dot_points(room):
        lines.append(f"obj_dot {x:.1f} {y:.1f} visible=0")
    return "\n".join(lines) + "\n"


def paths(rooms):
    out = ["# The strokes of every tracing room in room pixels, in writing order:",
           "#   room NAME, then one line a stroke: stroke x,y x,y ... (a dot is one point)"]
    for room in rooms:
        out.append(f"room {room.room}")
        for s in room.strokes:
            out.append("stroke " + " ".join(f"{x:.1f},{y:.1f}" for x, y in s.points))
    return "\n".join(out) + "\n"


def layouts(ctx):
    rooms = st.load_rooms(ctx.src)
    data = Path(ctx.out) / "data"
    data.mkdir(parents=True, exist_ok=True)
    text = paths(rooms)
    target = data / "tracing_paths.txt"
    if not target.exists() or target.read_text() != text:
        target.write_text(text)
    by_section = {}
    for room in rooms:
        by_section.setdefault(room.section, []).append(layout(room))
    return {f"tracing_{section}.layout": "\n".join(blocks) for section, blocks in by_section.items()}
