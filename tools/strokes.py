"""The glyph stroke data (assets/data/glyphs.txt) and the tracing rooms built on it.

load_glyphs() reads and checks the stroke file; tracing_rooms() gives the 152
tracing rooms with their glyphs placed in room pixels. The glyph art
(tools/art/glyphs.py) and the room generator (tools/rooms/tracing.py) both
take their geometry from here, so the road that is drawn, the dots and the
stars lie on the very same paths.
"""
import math
from dataclasses import dataclass, field
from pathlib import Path
from typing import Dict, List, Tuple

from content import SECTIONS

Point = Tuple[float, float]

DIGITS = "0123456789"
CAPS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
SMALL = "abcdefghijklmnopqrstuvwxyz"

# Room geometry (room pixels). The road's outer edge stays inside the glyph
# area: right of the home button, left of the palette, above Next and Refresh.
AREA = (280.0, 60.0, 1600.0, 860.0)
ROAD_HALF = 56.0          # half the width of the pale road
MAX_SCALE = 8.5           # px per design unit: keeps the x-height letters from swelling
DIGIT_GAP = 26.0          # design units between the digits of a number
FLATTEN_STEP = 4.0        # room pixels between the points of a flattened path


@dataclass
class Stroke:
    line: int                      # line of the stroke file
    points: List[Point]            # the path, in design units, flattened
    dot: bool = False              # a lone dot (i, j)

    def length(self) -> float:
        return path_length(self.points)


@dataclass
class Glyph:
    name: str
    line: int
    strokes: List[Stroke] = field(default_factory=list)


def path_length(points: List[Point]) -> float:
    return sum(math.dist(a, b) for a, b in zip(points, points[1:]))


def _arc_points(cx, cy, rx, ry, a0, a1, step):
    sweep = a1 - a0
    n = max(2, int(math.ceil(abs(math.radians(sweep)) * max(rx, ry) / step)) + 1)
    out = []
    for i in range(n):
        a = math.radians(a0 + sweep * i / (n - 1))
        out.append((cx + rx * math.cos(a), cy - ry * math.sin(a)))
    return out


def _parse_stroke(words, path, number):
    """The points of one stroke (design units, finely flattened)."""
    def fail(what):
        raise ValueError(f"{path}:{number}: {what}")

    arity = {"M": 2, "L": 2, "A": 6, "D": 2}
    commands = []
    i = 0
    while i < len(words):
        cmd = words[i]
        if cmd not in arity:
            fail(f"'{cmd}' is not a path command (valid: M x y, L x y, A cx cy rx ry from to, D x y)")
        args = words[i + 1:i + 1 + arity[cmd]]
        if len(args) != arity[cmd]:
            fail(f"{cmd} needs {arity[cmd]} numbers, got {len(args)}")
        try:
            values = [float(a) for a in args]
        except ValueError:
            fail(f"{cmd} {' '.join(args)}: expected numbers")
        commands.append((cmd, values))
        i += 1 + arity[cmd]
    if not commands:
        fail("a stroke needs a path")
    if commands[0][0] == "D":
        if len(commands) != 1:
            fail("a dot (D x y) is a stroke of its own")
        return [tuple(commands[0][1])], True
    if any(c == "D" for c, _ in commands):
        fail("a dot (D x y) is a stroke of its own")
    if any(c == "M" for c, _ in commands[1:]):
        fail("M may only start a stroke: a new start is a new stroke")
    if commands[0][0] == "L":
        fail("a stroke starts with M x y or with an arc")
    pts: List[Point] = []
    for cmd, v in commands:
        if cmd == "M":
            pts.append((v[0], v[1]))
        elif cmd == "L":
            pts.append((v[0], v[1]))
        else:
            cx, cy, rx, ry, a0, a1 = v
            if rx <= 0 or ry <= 0:
                fail("an arc needs radii above 0")
            if a0 == a1:
                fail("an arc needs two different angles")
            arc = _arc_points(cx, cy, rx, ry, a0, a1, 0.25)
            if pts and math.dist(pts[-1], arc[0]) < 1e-6:
                arc = arc[1:]
            pts.extend(arc)
    if path_length(pts) <= 0:
        fail("the stroke has no length")
    return pts, False


def load_glyphs(path: Path) -> Dict[str, Glyph]:
    """Reads the stroke file. Bad data raises ValueError naming file and line."""
    glyphs: Dict[str, Glyph] = {}
    current = None
    for number, raw in enumerate(Path(path).read_text().splitlines(), 1):
        words = raw.split("#", 1)[0].split()
        if not words:
            continue
        if words[0] == "glyph":
            if len(words) != 2 or len(words[1]) != 1 or words[1] not in DIGITS + CAPS + SMALL:
                raise ValueError(f"{path}:{number}: expected 'glyph X' with X a digit or a letter")
            if words[1] in glyphs:
                raise ValueError(f"{path}:{number}: glyph {words[1]} is given twice")
            current = glyphs[words[1]] = Glyph(words[1], number)
        elif words[0] == "stroke":
            if current is None:
                raise ValueError(f"{path}:{number}: a stroke before any glyph line")
            pts, dot = _parse_stroke(words[1:], path, number)
            current.strokes.append(Stroke(number, pts, dot))
        else:
            raise ValueError(f"{path}:{number}: '{words[0]}': lines start with 'glyph' or 'stroke'")
    for g in glyphs.values():
        if not g.strokes:
            raise ValueError(f"{path}:{g.line}: glyph {g.name} has no strokes")
    missing = [c for c in DIGITS + CAPS + SMALL if c not in glyphs]
    if missing:
        raise ValueError(f"{path}: glyphs missing: {' '.join(missing)}")
    return glyphs


def resample(points: List[Point], step: float) -> List[Point]:
    """The path as points about `step` apart (both ends kept)."""
    out = [points[0]]
    for a, b in zip(points, points[1:]):
        d = math.dist(a, b)
        n = max(1, int(math.ceil(d / step)))
        for i in range(1, n + 1):
            t = i / n
            out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
    # Thin out points that came closer than half a step (fine arc points).
    thin = [out[0]]
    for p in out[1:-1]:
        if math.dist(p, thin[-1]) >= step * 0.5:
            thin.append(p)
    thin.append(out[-1])
    return thin


def point_at(points: List[Point], distance: float) -> Point:
    """The point at that distance along the path."""
    if distance <= 0:
        return points[0]
    for a, b in zip(points, points[1:]):
        d = math.dist(a, b)
        if distance <= d and d > 0:
            t = distance / d
            return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
        distance -= d
    return points[-1]


@dataclass
class RoomStroke:
    points: List[Point]            # room pixels, about FLATTEN_STEP apart
    dot: bool
    digit: int                     # which digit of a number (0 for letters)
    order: int                     # the stroke's place in its glyph (0 first)

    def closed(self) -> bool:
        return not self.dot and math.dist(self.points[0], self.points[-1]) < 2.0


@dataclass
class TracingRoom:
    room: str                      # rm_numbers_07, rm_alphabet_caps_a, ...
    section: str                   # numbers, caps, small
    item: str                      # "7", "A", "a"
    narrator: str                  # the narrator kind of the section
    sprite: str                    # the glyph sprite of obj_zero
    scale: float                   # room pixels per design unit
    strokes: List[RoomStroke]      # every stroke of the item, digit by digit, in writing order

    def bbox(self):
        xs = [p[0] for s in self.strokes for p in s.points]
        ys = [p[1] for s in self.strokes for p in s.points]
        return min(xs), min(ys), max(xs), max(ys)


def _bbox(strokes):
    xs = [p[0] for s in strokes for p in s.points]
    ys = [p[1] for s in strokes for p in s.points]
    return min(xs), min(ys), max(xs), max(ys)


def _place(glyphs: List[Glyph]):
    """Lays the glyphs side by side and fits them into the glyph area."""
    parts = []
    x = 0.0
    for g in glyphs:
        l, t, r, b = _bbox(g.strokes)
        parts.append((g, x - l))
        x += (r - l) + DIGIT_GAP
    width = x - DIGIT_GAP
    top = min(_bbox(g.strokes)[1] for g in glyphs)
    bottom = max(_bbox(g.strokes)[3] for g in glyphs)
    height = bottom - top
    al, at, ar, ab = AREA
    avail_w = (ar - al) - 2 * ROAD_HALF
    avail_h = (ab - at) - 2 * ROAD_HALF
    scale = min(avail_w / max(width, 1.0), avail_h / height, MAX_SCALE)
    ox = (al + ar) / 2 - width * scale / 2
    oy = (at + ab) / 2 - height * scale / 2 - top * scale
    out = []
    for digit, (g, dx) in enumerate(parts):
        for order, s in enumerate(g.strokes):
            pts = [(ox + (px + dx) * scale, oy + py * scale) for px, py in s.points]
            pts = pts if s.dot else resample(pts, FLATTEN_STEP)
            out.append(RoomStroke([(round(px, 2), round(py, 2)) for px, py in pts], s.dot, digit, order))
    return scale, out


def tracing_rooms(glyphs: Dict[str, Glyph]) -> List[TracingRoom]:
    """The 152 tracing rooms in room order, from the traced sections of the content manifest
    (numbers 1-100, capitals, small letters): each item's glyph text, one glyph a character."""
    rooms = []
    for section in SECTIONS.values():
        if not section.narrator:
            continue
        for item in section.items:
            text = item.get("glyph")
            missing = [c for c in text if c not in glyphs]
            if missing:
                raise ValueError(f"{item.where}.glyph: no strokes for '{missing[0]}' in glyphs.txt")
            scale, strokes = _place([glyphs[c] for c in text])
            rooms.append(TracingRoom(item.room, section.name, text, section.narrator,
                                     section.glyph_sprites + item.name, scale, strokes))
    return rooms


def load_rooms(src: Path) -> List[TracingRoom]:
    return tracing_rooms(load_glyphs(Path(src) / "assets" / "data" / "glyphs.txt"))
