"""Word pictures drawn by the build's own code, where the emoji set has none
that a four-year-old names at a glance: a jug with a handle and a spout, an
empty cooking pot, a plain cup on its saucer, an electric fan, a shopping
bag, a van that is no bus, and the sea under a wave-topped water line.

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
    # deep water under a scalloped top of waves, with lighter wave lines
    _box(d, s, 0.02, 0.52, 0.98, 0.96, BLUE, 0.12)
    for i in range(6):
        x = 0.02 + 0.96 * (i + 0.5) / 6
        _oval(d, s, x - 0.09, 0.46, x + 0.09, 0.60, BLUE)
    for row, y in enumerate((0.66, 0.80)):
        for i in range(4 + row):
            x = 0.12 + (0.76 / (3 + row)) * i + (0.04 if row else 0)
            _loop(d, s, x - 0.07, y - 0.04, x + 0.07, y + 0.04, 200, 340, 0.02, PALE_BLUE)


_DRAWINGS = {"jug": _jug, "pot": _pot, "cup": _cup, "fan": _fan, "bag": _bag, "van": _van, "sea": _sea}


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
