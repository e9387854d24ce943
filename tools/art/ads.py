"""Art of the store buttons and the parental gate. No words: a star to rate
the app, the share glyph (three joined dots), a grid of app tiles for the
maker's other apps, and the gate's ring, which fills frame by frame."""
import math

from art.common import Sprite, supersampled
from art.title import star_points

BUTTON = 200      # the buttons' size in room pixels, above the 160 px tap minimum
GATE = 216        # the gate lies over a button, its ring on the button's rim, inside the room at y 970
GATE_FRAMES = 37  # frame 0 empty, the last one full

WHITE = (255, 255, 255)


def disc(d, s, colour):
    """The round body of a button: a darker rim, the colour, a light top."""
    r = BUTTON * s / 2
    d.ellipse([2 * s, 6 * s, 2 * r - 2 * s, 2 * r - 2 * s], fill=tuple(int(c * 0.7) for c in colour))
    d.ellipse([2 * s, 2 * s, 2 * r - 2 * s, 2 * r - 8 * s], fill=colour)


def rate(d, s):
    disc(d, s, (255, 170, 40))
    c = BUTTON * s / 2
    d.polygon(star_points(c, c - 2 * s, 70 * s, 30 * s), fill=WHITE)


def share(d, s):
    disc(d, s, (60, 160, 240))
    dots = [(62, 100), (136, 60), (136, 140)]
    for a, b in ((dots[0], dots[1]), (dots[0], dots[2])):
        d.line([a[0] * s, a[1] * s, b[0] * s, b[1] * s], fill=WHITE, width=int(12 * s))
    for x, y in dots:
        d.ellipse([(x - 22) * s, (y - 22) * s, (x + 22) * s, (y + 22) * s], fill=WHITE)


def more_apps(d, s):
    disc(d, s, (120, 200, 80))
    tiles = [(255, 90, 90), (255, 210, 60), (90, 150, 255), (190, 110, 230)]
    size, gap = 44, 12
    x0 = (BUTTON - 2 * size - gap) / 2
    for i, colour in enumerate(tiles):
        x = x0 + (i % 2) * (size + gap)
        y = x0 - 3 + (i // 2) * (size + gap)
        d.rounded_rectangle([x * s, y * s, (x + size) * s, (y + size) * s], 10 * s, fill=WHITE)
        d.rounded_rectangle([(x + 6) * s, (y + 6) * s, (x + size - 6) * s, (y + size - 6) * s], 6 * s, fill=colour)


def gate_frame(k):
    def draw(d, s):
        c = GATE * s / 2
        # A veil over the button says it waits; a fingertip with ripples asks for a press.
        d.ellipse([c - 92 * s, c - 92 * s, c + 92 * s, c + 92 * s], fill=(255, 255, 255, 170))
        d.ellipse([c - 22 * s, c - 22 * s, c + 22 * s, c + 22 * s], fill=(90, 90, 110, 230))
        for r, alpha in ((40, 170), (58, 110)):
            d.ellipse([c - r * s, c - r * s, c + r * s, c + r * s], outline=(90, 90, 110, alpha), width=int(6 * s))
        # The ring: a grey track, filled clockwise from the top.
        ring = [c - 106 * s, c - 106 * s, c + 106 * s, c + 106 * s]
        d.ellipse(ring, outline=(120, 120, 130, 200), width=int(16 * s))
        if k > 0:
            d.arc(ring, -90, -90 + 360 * k / (GATE_FRAMES - 1), fill=(60, 190, 90), width=int(16 * s))
    return supersampled((GATE, GATE), draw, scale=3)


def sprites(ctx):
    circle = ("ellipse", 0, 0, BUTTON, BUTTON)
    out = [Sprite(name, [supersampled((BUTTON, BUTTON), fn)], mask=circle)
           for name, fn in (("spr_rate_btn", rate), ("spr_share_btn", share), ("spr_more_apps", more_apps))]
    out.append(Sprite("spr_parental_gate", [gate_frame(k) for k in range(GATE_FRAMES)],
                      mask=("ellipse", 0, 0, GATE, GATE)))
    return out
