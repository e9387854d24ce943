"""Art of the child's progress: the gold stars on a done item's button (one
for each step done: traced, written over the guide, written alone), the
ring on a section button that fills as the section's items are done, and
the parents' reset button of the main menu (a star with a turning-back
arrow). No words."""
import math

from art.common import Sprite, supersampled
from art.nav import ROUND, pictogram, turning_arrow
from art.title import star_points

STAR = 76          # the done star, over an item button's top right corner
STAR_STEP = 50     # each further star of the badge stands this far left of the one before
STEPS = 3          # frame k of the badge shows k + 1 stars
RING = 132         # the section ring, over a section button's top right corner
RING_FRAMES = 41   # frame 0 empty (never shown), the last one full

GOLD = (255, 196, 0, 255)
GOLD_RIM = (196, 120, 0, 255)
WHITE = (255, 255, 255, 255)


BADGE = (STAR + STAR_STEP * (STEPS - 1), STAR)
BADGE_ORIGIN = (BADGE[0] - STAR / 2, STAR / 2)   # the first star's centre, where one star stood alone


def done_stars(n):
    """n gold stars in a row to the left of the first, each later one a
    little lower, so the row bends over the button's top edge."""
    def draw(d, s):
        for k in reversed(range(n)):
            cx = (BADGE_ORIGIN[0] - STAR_STEP * k) * s
            cy = (BADGE_ORIGIN[1] + 3 * k) * s
            # A white halo keeps each star apart from any button colour and the star beside it.
            d.polygon(star_points(cx, cy, 37 * s, 17 * s), fill=WHITE)
            d.polygon(star_points(cx, cy + 1 * s, 31 * s, 14 * s), fill=GOLD_RIM)
            d.polygon(star_points(cx, cy - 1 * s, 27 * s, 12 * s), fill=GOLD)
            d.polygon(star_points(cx - 4 * s, cy - 5 * s, 9 * s, 4 * s), fill=(255, 240, 170, 255))
    return supersampled(BADGE, draw)


def ring_frame(k):
    def draw(d, s):
        c = RING * s / 2
        d.ellipse([c - 64 * s, c - 64 * s, c + 64 * s, c + 64 * s], fill=WHITE)
        track = [c - 50 * s, c - 50 * s, c + 50 * s, c + 50 * s]
        d.ellipse(track, outline=(215, 215, 222, 255), width=int(20 * s))
        if k >= RING_FRAMES - 1:
            d.ellipse(track, outline=GOLD_RIM, width=int(20 * s))
            d.ellipse([c - 46 * s, c - 46 * s, c + 46 * s, c + 46 * s], outline=GOLD, width=int(12 * s))
            d.polygon(star_points(c, c + 1 * s, 34 * s, 15 * s), fill=GOLD_RIM)
            d.polygon(star_points(c, c - 1 * s, 30 * s, 13 * s), fill=GOLD)
        elif k > 0:
            # Filled clockwise from the top, with round ends.
            sweep = 360 * k / (RING_FRAMES - 1)
            d.arc(track, -90, -90 + sweep, fill=GOLD_RIM, width=int(20 * s))
            d.arc([c - 46 * s, c - 46 * s, c + 46 * s, c + 46 * s], -90, -90 + sweep, fill=GOLD, width=int(12 * s))
            for a in (-90, -90 + sweep):
                x, y = c + 40 * s * math.cos(math.radians(a)), c + 40 * s * math.sin(math.radians(a))
                d.ellipse([x - 10 * s, y - 10 * s, x + 10 * s, y + 10 * s], fill=GOLD_RIM)
                d.ellipse([x - 6 * s, y - 6 * s, x + 6 * s, y + 6 * s], fill=GOLD)
            d.polygon(star_points(c, c, 26 * s, 11 * s), fill=(215, 215, 222, 255))
        else:
            d.polygon(star_points(c, c, 26 * s, 11 * s), fill=(215, 215, 222, 255))
    return supersampled((RING, RING), draw, scale=3)


def draw_reset(d, s, cx, cy):
    """A gold star inside an arrow that turns back (anticlockwise): the stars go."""
    turning_arrow(d, cx, cy, 50 * s, int(14 * s), 210, 500, 22 * s, clockwise=False)
    d.polygon(star_points(cx, cy + 2 * s, 28 * s, 12 * s), fill=GOLD)


def sprites(ctx):
    return [
        Sprite("spr_done_badge", [done_stars(n) for n in range(1, STEPS + 1)], origin=BADGE_ORIGIN,
               mask=("none",)),
        Sprite("spr_section_ring", [ring_frame(k) for k in range(RING_FRAMES)], mask=("none",)),
        Sprite("spr_reset_progress_btn", [pictogram((96, 110, 140), draw_reset, size=ROUND)]),
    ]
