"""The title picture: a rainbow, a big star and a trail of paint over the
three kinds of things the app teaches (a digit, a capital, a small letter)."""
import math

from PIL import Image, ImageDraw

from art.common import Sprite, supersampled

W, H = 1400, 900


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def sprites(ctx):
    colours = [(255, 80, 80), (255, 160, 64), (255, 220, 60), (80, 200, 100), (70, 150, 255), (160, 90, 220)]

    def draw(d: ImageDraw.ImageDraw, s):
        cx, cy = W * s / 2, H * s * 0.95
        for i, c in enumerate(colours):
            r = (620 - i * 45) * s
            d.arc([cx - r, cy - r, cx + r, cy + r], 180, 360, fill=c, width=int(46 * s))
        d.polygon(star_points(W * s * 0.82, H * s * 0.2, 120 * s, 50 * s), fill=(255, 205, 40),
                  outline=(230, 150, 0), width=int(8 * s))

    img = supersampled((W, H), draw, scale=2)
    d = ImageDraw.Draw(img)
    font = ctx.font(300)
    for text, x, colour in (("1", 420, (230, 60, 60)), ("A", 610, (40, 120, 230)), ("a", 840, (40, 170, 80))):
        d.text((x, 520), text, font=font, fill=colour, anchor="ms", stroke_width=10, stroke_fill=(255, 255, 255))
    # Level 1: the title picture is decoded while the app starts.
    return [Sprite("spr_title", [img], mask=("none",), compress_level=1)]
