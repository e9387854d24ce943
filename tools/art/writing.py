"""Art of the written steps: the write button (a pencil, after a trace or a
guided writing is celebrated), and the marks the guided and free steps draw
over the glyph's guide: a green start mark where a stroke begins (the same
green as the start marks of the road to trace) and an arrowhead that shows
the first stroke's way.

  spr_write_btn    a pencil on a disc, as big as Next and Refresh, origin at
                   its centre, rectangle hit area over the whole image
  spr_start_mark   48 x 48, origin at its centre, no hit area
  spr_start_arrow  44 x 44, pointing right (the app turns it along the
                   stroke), origin at its centre, no hit area
"""
import math

from art.common import Sprite, supersampled
from art.glyphs import START
from art.nav import ROUND, WHITE, pictogram

WRITE = (124, 77, 255)   # the write button's disc
LEAD = (70, 52, 120, 255)
MARK, ARROW = 48, 44


def draw_pencil(d, s, cx, cy):
    """A white pencil lying from the lower left to the upper right, its point
    writing at the lower left, with a short line it has just drawn."""
    a = math.radians(-45)
    ux, uy = math.cos(a), math.sin(a)       # along the pencil, toward its end
    nx, ny = -uy, ux                        # across it
    half = 15 * s
    tip = (cx - 46 * s * ux, cy - 46 * s * uy)
    wood = (cx - 22 * s * ux, cy - 22 * s * uy)
    end = (cx + 46 * s * ux, cy + 46 * s * uy)

    def at(p, along, across):
        return (p[0] + along * ux + across * nx, p[1] + along * uy + across * ny)

    # the body, and a band before its rubber end
    d.polygon([at(wood, 0, -half), at(end, 0, -half), at(end, 0, half), at(wood, 0, half)], fill=WHITE)
    d.polygon([at(end, -16 * s, -half), at(end, -10 * s, -half), at(end, -10 * s, half), at(end, -16 * s, half)],
              fill=(205, 190, 255, 255))
    # the sharpened wood and the lead
    d.polygon([at(wood, 0, -half), at(wood, 0, half), tip], fill=(255, 226, 170, 255))
    d.polygon([at(tip, 9 * s, -half * 0.38), at(tip, 9 * s, half * 0.38), tip], fill=LEAD)
    # the line just written
    d.line([(tip[0] - 4 * s, tip[1] + 10 * s), (tip[0] + 30 * s, tip[1] + 12 * s)], fill=WHITE, width=int(7 * s))


def start_mark():
    def draw(d, s):
        c = MARK * s / 2
        d.ellipse([c - 22 * s, c - 22 * s, c + 22 * s, c + 22 * s], fill=(255, 255, 255, 255))
        d.ellipse([c - 17 * s, c - 17 * s, c + 17 * s, c + 17 * s], fill=START + (255,))
    return supersampled((MARK, MARK), draw)


def start_arrow():
    """An arrow with a short shaft, pointing right, with a white rim."""
    def draw(d, s):
        c = ARROW * s / 2
        for grow, fill in ((3 * s, (255, 255, 255, 255)), (0, START + (255,))):
            d.rectangle([c - 19 * s - grow, c - 5 * s - grow, c + 2 * s, c + 5 * s + grow], fill=fill)
            d.polygon([(c + 20 * s + grow * 1.6, c), (c - 2 * s - grow, c - 15 * s - grow * 1.4),
                       (c - 2 * s - grow, c + 15 * s + grow * 1.4)], fill=fill)
    return supersampled((ARROW, ARROW), draw)


def sprites(ctx):
    return [
        Sprite("spr_write_btn", [pictogram(WRITE, draw_pencil, size=ROUND)]),
        Sprite("spr_start_mark", [start_mark()], mask=("none",)),
        Sprite("spr_start_arrow", [start_arrow()], mask=("none",)),
    ]
