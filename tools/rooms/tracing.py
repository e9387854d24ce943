"""Writes the layouts of the 152 tracing rooms from the glyph stroke data.

Each room gets its tracer (canvas and palette), the particle system, the
narrator of its section, the hint, obj_zero with the room's glyph sprite,
invisible dots along every stroke, and up to three chains of stars that show
the stroke order: the main chain along the first stroke, the side chain
along the second, the third chain along the third; in a number each digit's
first stroke takes a chain before any digit's second stroke does. Each chain
has up to four stars: the first placed, the rest as placeholders in order
along the stroke.

The checkpoints forgive a child's hand but still ask for every stroke in its
direction: dots and stars are hit from anywhere on the pale road (their hit
areas are a little wider than it); no dot sits in the corner of a sharp turn
that a finger on the road may cut; every stroke keeps a dot that the other
strokes cannot reach; and a chain's first star sits where the stroke starts,
or, when that lies on an earlier stroke, at the first point along it that a
finger on the earlier strokes' roads cannot reach, so that it stays until
the child begins that stroke. A stroke traced backwards reaches each of its
chain's stars after the place of the next one.

Also writes data/tracing_paths.txt: every room's strokes in room pixels, in
writing order, which the hint travels and the tests trace as a child would.
"""
import math
import sys
from pathlib import Path

import numpy as np

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
import strokes as st  # noqa: E402
from art.glyphs import sprite_box  # noqa: E402

BACKGROUND = "255,253,246"
DOT_STEP = 26.0      # room pixels between dots along a stroke (the brush is 100 across)
# How near a stroke sample must come to a checkpoint's centre to hit it: the
# radius of the dot and star masks (tools/art/tracing.py). A little wider than
# the pale road (st.ROAD_HALF), so a finger anywhere on the road hits them.
DOT_REACH = 64.0
STAR_REACH = 64.0
STAR_STEP = 170.0    # one more star per this much stroke, up to four
STAR_CLEAR = 80.0    # stars of any chain stay this far apart
# A chain's first star stays this far from every stroke written before its
# own, so that a finger anywhere on those strokes' roads never bursts it.
FIRST_CLEAR = st.ROAD_HALF + STAR_REACH
# The sideways distances of the traces that must hit every dot: the road's
# edge and a finger well inside it, on either side.
ROAD_TRACES = (st.ROAD_HALF, 45.0, -45.0, -st.ROAD_HALF)
CHAINS = [
    ["obj_star", "obj_star_02_dummy", "obj_star_03_dummy", "obj_star_04_dummy"],
    ["obj_star_side_1", "obj_star_side_02_dummy", "obj_star_side_03_dummy", "obj_star_side_04_dummy"],
    ["obj_third_star", "obj_third_star_02_dummy", "obj_third_star_03_dummy", "obj_third_star_04_dummy"],
]


def nearest(points, paths):
    """For each point, its distance to the nearest point of the paths."""
    targets = np.array([q for path in paths for q in path], dtype=float).reshape(-1, 2)
    pts = np.array(points, dtype=float).reshape(-1, 2)
    if len(targets) == 0:
        return np.full(len(pts), np.inf)
    out = np.empty(len(pts))
    for i in range(0, len(pts), 64):
        chunk = pts[i:i + 64]
        d2 = ((chunk[:, None, :] - targets[None, :, :]) ** 2).sum(axis=2)
        out[i:i + 64] = np.sqrt(d2.min(axis=1))
    return out


def offset_path(points, h):
    """The path as a finger h pixels to its left (negative h: to its right)
    follows it while staying that far from it: round outer corners, and the
    inner ones cut where the two sides meet (points that would come nearer
    than h to the path are left out)."""
    if len(points) == 1:
        return [(points[0][0] + h, points[0][1])]

    def normal(a, b):
        d = math.dist(a, b) or 1.0
        return (b[1] - a[1]) / d, -(b[0] - a[0]) / d

    out, source = [], []
    for i, p in enumerate(points):
        n_in = normal(points[i - 1], p) if i > 0 else None
        n_out = normal(p, points[i + 1]) if i + 1 < len(points) else None
        a0 = math.atan2((n_in or n_out)[1], (n_in or n_out)[0])
        a1 = math.atan2((n_out or n_in)[1], (n_out or n_in)[0])
        turn = (a1 - a0 + math.pi) % (2 * math.pi) - math.pi
        steps = max(1, int(abs(turn) / 0.3))
        for k in range(steps + 1):
            out.append((p[0] + h * math.cos(a0 + turn * k / steps), p[1] + h * math.sin(a0 + turn * k / steps)))
            source.append(i)
    # Only the path near each point's own vertex can come nearer than h to
    # it (a corner); where the path meets itself farther on, both sides of
    # the meeting are road.
    path = np.array(points, dtype=float)
    window = int(math.ceil(3 * abs(h) / st.FLATTEN_STEP)) + 2
    index = np.clip(np.array(source)[:, None] + np.arange(-window, window + 1)[None, :], 0, len(points) - 1)
    q = np.array(out)
    d = np.sqrt(((path[index] - q[:, None, :]) ** 2).sum(axis=2)).min(axis=1)
    return [p for p, keep in zip(out, d >= abs(h) - 0.5) if keep] or [points[0]]


def dot_points(room: st.TracingRoom):
    """Dots along every stroke, DOT_STEP apart, each where every trace along
    the stroke's road (its edges and 45 px inside them) comes within reach
    of it: so none lies in the corner of a sharp turn, which a finger on the
    road may cut. A dot a stroke shares with an earlier one is placed once."""
    dots = []
    for s in room.strokes:
        if s.dot:
            candidates = [s.points[0]]
        else:
            length = st.path_length(s.points)
            n = max(1, math.ceil(length / DOT_STEP))
            candidates = [st.point_at(s.points, length * i / n) for i in range(n + 1)]
            reached = np.ones(len(candidates), dtype=bool)
            for h in ROAD_TRACES:
                reached &= nearest(candidates, [offset_path(s.points, h)]) <= DOT_REACH - 2.0
            candidates = [p for p, ok in zip(candidates, reached) if ok]
        for p in candidates:
            if all(math.dist(p, q) >= DOT_STEP * 0.5 for q in dots):
                dots.append(p)
    return dots


def check_own_dots(room: st.TracingRoom, dots):
    """Every stroke needs a dot that a finger on the centre line of every
    other stroke cannot reach, or leaving that stroke out would still
    complete the room."""
    for i, s in enumerate(room.strokes):
        others = [o.points for j, o in enumerate(room.strokes) if j != i]
        on = nearest(dots, [s.points]) < 1.0
        apart = nearest(dots, others) > DOT_REACH + 4.0
        if not (on & apart).any():
            raise ValueError(f"{room.room}: stroke {i + 1} has no dot of its own: every dot on it lies within "
                             f"reach of another stroke")


def chained_strokes(room: st.TracingRoom):
    """The strokes that carry the three chains: first every digit's first
    stroke, then the remaining strokes in writing order."""
    firsts = [s for s in room.strokes if s.order == 0]
    rest = [s for s in room.strokes if s.order > 0]
    return (firsts + rest)[:len(CHAINS)]


def star_spots(stroke: st.RoomStroke):
    """For each point of the stroke, whether a star may stand there: every
    trace along the road comes within its reach (no corner of a sharp turn),
    and the stroke passes there only once (not where it crosses or runs back
    over itself), so that a stroke traced backwards cannot come back over a
    star it has already passed."""
    pts = stroke.points
    ok = np.ones(len(pts), dtype=bool)
    for h in ROAD_TRACES:
        ok &= nearest(pts, [offset_path(pts, h)]) <= STAR_REACH - 2.0
    along = np.concatenate([[0.0], np.cumsum([math.dist(a, b) for a, b in zip(pts, pts[1:])])])
    p = np.array(pts)
    for i in range(len(pts)):
        far = np.abs(along - along[i]) > 2 * FIRST_CLEAR
        if far.any() and np.sqrt(((p[far] - p[i]) ** 2).sum(axis=1)).min() < FIRST_CLEAR:
            ok[i] = False
    return ok, along


def _walk(stroke, d, length, taken, spots=None):
    """The first distance from d on along the stroke that is clear of
    `taken` (and, with `spots`, where a star may stand), or None."""
    def fits(d):
        p = st.point_at(stroke.points, d)
        if any(math.dist(p, q) < STAR_CLEAR for q in taken):
            return False
        if spots is None:
            return True
        ok, along = spots
        return bool(ok[min(len(ok) - 1, int(np.searchsorted(along, d)))])
    while d <= length and not fits(d):
        d += 8.0
    return d if d <= length else None


def _spread(stroke, last, stars, length, taken, spots):
    """The first of `stars` places spread evenly over the places after `last`
    where a star may stand and that are clear of `taken`, or None."""
    places = []
    d = last + STAR_CLEAR
    while d <= length:
        found = _walk(stroke, d, length, taken, spots)
        if found is None:
            break
        places.append(found)
        d = found + 8.0
    if not places:
        return None
    return places[min(len(places) - 1, len(places) // (stars + 1))]


def first_star(room: st.TracingRoom, stroke: st.RoomStroke):
    """Where the chain along this stroke starts: the stroke's start, or, when
    that lies on a stroke written before it (the arms of E, the second leg of
    A, a stroke that starts where another ended), the first point along it
    that a finger on those earlier strokes' roads cannot reach, so the star
    still marks where to begin until the child begins there. A stroke with no
    such point takes the one farthest from them."""
    earlier = [s.points for s in room.strokes[:room.strokes.index(stroke)]]
    if not earlier:
        return 0.0
    pts = stroke.points
    places = np.concatenate([[0.0], np.cumsum([math.dist(a, b) for a, b in zip(pts, pts[1:])])])
    clear = nearest(pts, earlier)
    for d, c in zip(places, clear):
        if c > FIRST_CLEAR:
            return float(d)
    return float(places[int(np.argmax(clear))])


def star_places(stroke: st.RoomStroke, first: float):
    """Where the later stars of a chain along this stroke want to be:
    distances along it after the first star, up to four stars in all. Round
    strokes spread them evenly from the first star, so that a closed one
    traced the wrong way round reveals each star behind the finger."""
    if stroke.dot:
        return [first]
    length = st.path_length(stroke.points)
    span = length - first
    n = max(1, min(4, 1 + int(span // STAR_STEP)))
    if stroke.closed():
        return [first + span * i / n for i in range(n)]
    if n == 1:
        return [first]
    return [first + span * 0.9 * i / (n - 1) for i in range(n)]


def chains(room: st.TracingRoom):
    """The star points of each chain: the first star where first_star() puts
    it; then the placeholders, each clear of every star placed so far and
    after the star before it."""
    strokes = chained_strokes(room)
    firsts = [first_star(room, s) for s in strokes]
    taken = [st.point_at(s.points, d) for s, d in zip(strokes, firsts)]
    out = []
    for s, first in zip(strokes, firsts):
        length = st.path_length(s.points)
        spots = None if s.dot else star_spots(s)
        chain, last = [first], first
        wanted = star_places(s, first)[1:]
        for i, d in enumerate(wanted):
            found = _walk(s, max(d, last + STAR_CLEAR), length, taken, spots)
            if found is None and spots is not None:
                # Nothing fits from here on (the rest runs back over the
                # stroke, as the stick of a or n does): the stars still to
                # come share out the places left between the last star and
                # there, so that the chain stays long enough that a trace
                # the wrong way round leaves one behind.
                found = _spread(s, last, len(wanted) - i, length, taken, spots)
            if found is None:
                break
            chain.append(found)
            taken.append(st.point_at(s.points, found))
            last = found
        out.append([st.point_at(s.points, d) for d in chain])
    return out


def layout(room: st.TracingRoom):
    lines = [f"# {room.room}: {room.section} {room.item}, made by tools/rooms/tracing.py from assets/data/glyphs.txt",
             f"room {room.room} background={BACKGROUND}",
             "obj_tracer 0 0",
             "obj_particles 0 0",
             f"{room.narrator} 0 0",
             "obj_hint 0 0 visible=0"]
    left, top, _, _ = sprite_box(room)
    lines.append(f"obj_zero {left} {top} sprite={room.sprite}")
    for kinds, points in zip(CHAINS, chains(room)):
        for kind, (x, y) in zip(kinds, points):
            lines.append(f"{kind} {x:.1f} {y:.1f}")
    dots = dot_points(room)
    check_own_dots(room, dots)
    for x, y in dots:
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
