"""Word pictures drawn by the build's own code, where the emoji set has none
that a four-year-old names at a glance: a jug with a handle and a spout, an
empty cooking pot, a plain cup on its saucer, an electric fan, a shopping
bag, a van that is no bus, open sea to the horizon (no sun, no boat), an
animal's den dug into a bank (no animal), a straw hut that is no house, and
a rat that is no mouse (a long heavy body, small ears, a long bare tail).

Each drawing is flat colour in the manner of the emoji pictures beside it
(the same few colours), drawn large on a square and scaled down for smooth
edges. drawing(name, side) gives the square RGBA image; positions below are
fractions of the square's side.
"""
import math

from art.common import supersampled

BLUE, LIGHT_BLUE, PALE_BLUE = (85, 172, 238, 255), (136, 201, 249, 255), (189, 221, 244, 255)
DARK, GREY, LIGHT_GREY, WHITE = (41, 47, 51, 255), (102, 117, 127, 255), (204, 214, 221, 255), (245, 248, 250, 255)
ORANGE, DARK_ORANGE, YELLOW = (244, 144, 12, 255), (200, 110, 10, 255), (255, 204, 77, 255)
GREEN, DARK_GREEN = (119, 178, 85, 255), (80, 130, 60, 255)
KRAFT, DARK_KRAFT, BROWN = (217, 158, 106, 255), (186, 124, 76, 255), (120, 72, 40, 255)
SKY, SEA_DEEP = (221, 238, 250, 255), (59, 136, 195, 255)
EARTH, DARK_EARTH, CAVE, SAND = (166, 117, 78, 255), (110, 72, 44, 255), (28, 24, 22, 255), (240, 220, 170, 255)
RAT, RAT_BELLY, PINK = (128, 122, 118, 255), (170, 164, 158, 255), (240, 160, 170, 255)


def _box(d, s, l, t, r, b, fill, radius=0.0):
    if radius:
        d.rounded_rectangle([l * s, t * s, r * s, b * s], radius * s, fill=fill)
    else:
        d.rectangle([l * s, t * s, r * s, b * s], fill=fill)


def _oval(d, s, l, t, r, b, fill):
    d.ellipse([l * s, t * s, r * s, b * s], fill=fill)


def _shape(d, s, points, fill):
    d.polygon([(x * s, y * s) for x, y in points], fill=fill)


def _loop(d, s, l, t, r, b, start, end, width, fill):
    d.arc([l * s, t * s, r * s, b * s], start, end, fill=fill, width=max(1, round(width * s)))


def _jug(d, s):
    # the handle behind the body, the round belly and the neck, the spout at the left
    _loop(d, s, 0.44, 0.20, 0.88, 0.70, -80, 80, 0.08, (59, 136, 195, 255))
    _oval(d, s, 0.14, 0.30, 0.78, 0.94, BLUE)
    _shape(d, s, [(0.24, 0.14), (0.68, 0.14), (0.72, 0.50), (0.20, 0.50)], BLUE)
    _shape(d, s, [(0.26, 0.12), (0.06, 0.06), (0.26, 0.26)], BLUE)
    _oval(d, s, 0.22, 0.09, 0.70, 0.19, LIGHT_BLUE)
    _oval(d, s, 0.26, 0.11, 0.66, 0.17, PALE_BLUE)
    _oval(d, s, 0.22, 0.46, 0.34, 0.76, LIGHT_BLUE)   # a shine on the belly


def _pot(d, s):
    # two handles, the body, the rim and the empty inside seen from above
    _box(d, s, 0.02, 0.40, 0.20, 0.50, DARK, 0.04)
    _box(d, s, 0.80, 0.40, 0.98, 0.50, DARK, 0.04)
    _box(d, s, 0.12, 0.36, 0.88, 0.88, GREY, 0.10)
    _box(d, s, 0.12, 0.74, 0.88, 0.88, (82, 94, 102, 255), 0.10)
    _oval(d, s, 0.09, 0.28, 0.91, 0.46, LIGHT_GREY)
    _oval(d, s, 0.14, 0.31, 0.86, 0.43, DARK)


def _cup(d, s):
    # the saucer, the handle, the cup (wide at its rim, round at its foot) and its empty inside
    _oval(d, s, 0.06, 0.74, 0.94, 0.94, LIGHT_GREY)
    _oval(d, s, 0.24, 0.78, 0.76, 0.88, (184, 196, 205, 255))
    _loop(d, s, 0.56, 0.36, 0.90, 0.66, -90, 90, 0.075, ORANGE)
    _oval(d, s, 0.22, 0.62, 0.70, 0.84, ORANGE)
    _shape(d, s, [(0.14, 0.31), (0.78, 0.31), (0.70, 0.74), (0.22, 0.74)], ORANGE)
    _oval(d, s, 0.14, 0.25, 0.78, 0.37, DARK_ORANGE)
    _oval(d, s, 0.17, 0.27, 0.75, 0.35, WHITE)


def _petal(cx, cy, angle, length, width, steps=96):
    """A blade: an ellipse from the hub outward at that angle (degrees)."""
    a = math.radians(angle)
    ux, uy, vx, vy = math.cos(a), -math.sin(a), math.sin(a), math.cos(a)
    out = []
    for i in range(steps):
        t = 2 * math.pi * i / steps
        along, across = length / 2 * (1 + math.cos(t)), width / 2 * math.sin(t)
        out.append((cx + ux * along + vx * across, cy + uy * along + vy * across))
    return out


def _fan(d, s):
    # base and stand, the round guard, three blades, the guard's wires, the hub
    cx, cy, r = 0.5, 0.40, 0.36
    _oval(d, s, 0.26, 0.86, 0.74, 0.97, DARK)
    _box(d, s, 0.455, 0.60, 0.545, 0.92, GREY)
    _oval(d, s, cx - r, cy - r, cx + r, cy + r, PALE_BLUE)
    for angle in (90, 210, 330):
        _shape(d, s, _petal(cx, cy, angle, 0.31, 0.20), BLUE)
    for k in range(12):
        a = math.radians(k * 30)
        d.line([(cx * s, cy * s), ((cx + r * math.cos(a)) * s, (cy + r * math.sin(a)) * s)],
               fill=GREY, width=max(1, round(0.012 * s)))
    _loop(d, s, cx - r, cy - r, cx + r, cy + r, 0, 360, 0.035, GREY)
    _oval(d, s, cx - 0.07, cy - 0.07, cx + 0.07, cy + 0.07, DARK)


def _bag(d, s):
    # two rope handles behind, the paper bag, its folded top and its side fold
    _loop(d, s, 0.28, 0.10, 0.48, 0.48, 180, 360, 0.04, BROWN)
    _loop(d, s, 0.52, 0.10, 0.72, 0.48, 180, 360, 0.04, BROWN)
    _shape(d, s, [(0.20, 0.30), (0.80, 0.30), (0.86, 0.94), (0.14, 0.94)], KRAFT)
    _shape(d, s, [(0.20, 0.30), (0.80, 0.30), (0.81, 0.40), (0.19, 0.40)], DARK_KRAFT)
    _shape(d, s, [(0.74, 0.40), (0.81, 0.40), (0.86, 0.94), (0.78, 0.94)], DARK_KRAFT)


def _van(d, s):
    # a panel van facing left: one long roof, a sloping nose, a cab window and
    # a sliding door but no row of windows (unlike the bus), two wheels
    _shape(d, s, [(0.03, 0.76), (0.03, 0.54), (0.16, 0.28), (0.92, 0.26), (0.97, 0.32), (0.97, 0.76)], GREEN)
    _shape(d, s, [(0.09, 0.50), (0.19, 0.32), (0.34, 0.31), (0.34, 0.50)], LIGHT_BLUE)
    _box(d, s, 0.42, 0.31, 0.44, 0.72, DARK_GREEN)
    _box(d, s, 0.62, 0.31, 0.64, 0.72, DARK_GREEN)
    _box(d, s, 0.46, 0.48, 0.52, 0.51, DARK_GREEN)
    _box(d, s, 0.03, 0.58, 0.08, 0.64, YELLOW, 0.01)
    _box(d, s, 0.01, 0.68, 0.99, 0.76, DARK, 0.03)
    for x in (0.24, 0.76):
        _oval(d, s, x - 0.11, 0.66, x + 0.11, 0.88, DARK)
        _oval(d, s, x - 0.05, 0.72, x + 0.05, 0.82, LIGHT_GREY)


def _sea(d, s):
    # open water to the horizon and nothing on it: a band of pale sky, the
    # sea darkening toward the front, rows of white wave crests
    _box(d, s, 0.02, 0.02, 0.98, 0.98, SKY, 0.10)
    _box(d, s, 0.02, 0.28, 0.98, 0.98, BLUE, 0.10)
    _box(d, s, 0.02, 0.28, 0.98, 0.50, BLUE)
    _box(d, s, 0.02, 0.60, 0.98, 0.98, SEA_DEEP, 0.10)
    _box(d, s, 0.02, 0.60, 0.98, 0.80, SEA_DEEP)
    _box(d, s, 0.02, 0.27, 0.98, 0.30, SEA_DEEP)  # the horizon
    for y, width, count, shift, colour in ((0.38, 0.06, 6, 0.0, PALE_BLUE), (0.50, 0.08, 5, 0.09, WHITE),
                                           (0.68, 0.10, 4, 0.0, WHITE), (0.86, 0.12, 4, 0.12, PALE_BLUE)):
        for i in range(count):
            x = 0.04 + width + shift + i * (0.92 - 2 * width - shift) / max(1, count - 1)
            if x + width > 0.97:
                continue
            _loop(d, s, x - width, y - width * 0.5, x + width, y + width * 0.5, 195, 345, 0.022, colour)


def _dome(cx, ground, rx, ry, steps=96):
    """The top half of an ellipse standing on the ground line."""
    return [(cx + rx * math.cos(math.pi * k / steps), ground - ry * math.sin(math.pi * k / steps))
            for k in range(steps + 1)]


def _den(d, s):
    # an animal's home dug into a grassy bank: the mound standing on the
    # ground, a dark round hole at its foot with the dug earth around it,
    # bedding of twigs at its mouth, and a trail of paw prints going in
    _box(d, s, 0.02, 0.86, 0.98, 0.96, DARK_KRAFT, 0.04)
    _shape(d, s, _dome(0.5, 0.90, 0.48, 0.66), GREEN)
    _shape(d, s, _dome(0.5, 0.90, 0.44, 0.60), EARTH)
    for x, y in ((0.20, 0.46), (0.80, 0.46), (0.50, 0.31), (0.33, 0.35), (0.67, 0.35)):
        _shape(d, s, [(x - 0.04, y + 0.02), (x - 0.02, y - 0.05), (x, y + 0.01), (x + 0.02, y - 0.06),
                      (x + 0.04, y + 0.02)], DARK_GREEN)
    _shape(d, s, _dome(0.5, 0.91, 0.23, 0.33), DARK_EARTH)
    _shape(d, s, _dome(0.5, 0.91, 0.17, 0.27), CAVE)
    for x0, y0, x1, y1 in ((0.30, 0.92, 0.46, 0.88), (0.40, 0.93, 0.60, 0.91), (0.54, 0.88, 0.70, 0.93)):
        d.line([(x0 * s, y0 * s), (x1 * s, y1 * s)], fill=YELLOW, width=max(1, round(0.018 * s)))
    for x, y, a in ((0.90, 0.79, 200), (0.80, 0.70, 215), (0.88, 0.60, 200), (0.76, 0.51, 215)):
        _paw(d, s, x, y, a, DARK_EARTH)


def _paw(d, s, x, y, angle, fill):
    """A paw print pointing along `angle` (degrees, 90 up): the pad and four toes before it."""
    a = math.radians(angle)
    _oval(d, s, x - 0.03, y - 0.025, x + 0.03, y + 0.025, fill)
    for spread in (-50, -17, 17, 50):
        b = a + math.radians(spread)
        tx, ty = x + 0.045 * math.cos(b), y - 0.045 * math.sin(b)
        _oval(d, s, tx - 0.011, ty - 0.011, tx + 0.011, ty + 0.011, fill)


def _hut(d, s):
    # a small round hut of poles under a tall straw cone that comes down low,
    # a low dark opening for a door, no windows and no chimney: not a house
    _oval(d, s, 0.08, 0.84, 0.92, 0.97, SAND)
    _box(d, s, 0.20, 0.58, 0.80, 0.91, KRAFT, 0.03)
    for x in (0.25, 0.33, 0.41, 0.59, 0.67, 0.75):
        _box(d, s, x - 0.012, 0.60, x + 0.012, 0.91, DARK_KRAFT)
    _oval(d, s, 0.40, 0.62, 0.60, 0.80, CAVE)
    _box(d, s, 0.40, 0.71, 0.60, 0.91, CAVE)
    _shape(d, s, [(0.50, 0.05), (0.03, 0.64), (0.97, 0.64)], YELLOW)
    for i in range(9):
        x = 0.03 + 0.94 * (i + 0.5) / 9
        _oval(d, s, x - 0.062, 0.59, x + 0.062, 0.69, YELLOW)
    for i in range(1, 8):
        x = 0.03 + 0.94 * i / 8
        d.line([(0.5 * s, 0.10 * s), (x * s, 0.63 * s)], fill=ORANGE, width=max(1, round(0.012 * s)))
    _shape(d, s, [(0.44, 0.10), (0.50, 0.0), (0.56, 0.10)], DARK_ORANGE)


def _rat(d, s):
    # a rat side on, facing left: a long, low, heavy body, a long pointed
    # snout, small round ears (a mouse's are big), and a long bare pink tail,
    # thick at its root, that curls round under it, longer than the body
    tail = []
    for i in range(241):
        t = i / 240
        a = math.radians(-60 + 250 * t)
        tail.append((0.82 + 0.15 * math.cos(a) - 0.58 * t * t, 0.76 + 0.15 * math.sin(a) * (1 - 0.3 * t)))
    for i, (x, y) in enumerate(tail):
        r = 0.036 * (1 - i / 270)
        _oval(d, s, x - r, y - r, x + r, y + r, PINK)
    _oval(d, s, 0.17, 0.36, 0.96, 0.78, RAT)
    _oval(d, s, 0.28, 0.58, 0.88, 0.78, RAT_BELLY)
    _shape(d, s, [(0.01, 0.62), (0.20, 0.40), (0.38, 0.40), (0.38, 0.72), (0.18, 0.70)], RAT)
    _oval(d, s, -0.01, 0.585, 0.05, 0.655, PINK)
    _oval(d, s, 0.25, 0.33, 0.34, 0.43, RAT)
    _oval(d, s, 0.27, 0.355, 0.32, 0.405, PINK)
    _oval(d, s, 0.14, 0.49, 0.185, 0.535, DARK)
    for dy in (-0.04, 0.0, 0.04):
        d.line([(0.04 * s, 0.62 * s), (-0.03 * s, (0.62 + dy * 1.5) * s)], fill=DARK, width=max(1, round(0.006 * s)))
        d.line([(0.04 * s, 0.62 * s), (0.12 * s, (0.66 + dy) * s)], fill=DARK, width=max(1, round(0.006 * s)))
    for x in (0.26, 0.38, 0.70, 0.84):
        _oval(d, s, x - 0.045, 0.74, x + 0.045, 0.82, PINK)


_DRAWINGS = {"jug": _jug, "pot": _pot, "cup": _cup, "fan": _fan, "bag": _bag, "van": _van, "sea": _sea, "den": _den,
             "hut": _hut, "rat": _rat}


def names():
    return set(_DRAWINGS)


def drawing(name, side):
    """The drawing as a side x side RGBA image."""
    if name not in _DRAWINGS:
        raise ValueError(f"drawings: no drawing named '{name}' (valid: {', '.join(sorted(_DRAWINGS))})")
    return supersampled((side, side), lambda d, k: _DRAWINGS[name](d, side * k))


def sprites(ctx):
    """A helper of the pictures: it makes no sprites of its own."""
    return []
