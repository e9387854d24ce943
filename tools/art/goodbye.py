"""The goodbye picture, shown when a wind-down closes the session: a sleepy
crescent moon with closed eyes and a smile, soft clouds and a few quiet
stars, over the goodbye room's deep blue night. Calm colours, nothing that
moves, no words."""
from PIL import Image, ImageDraw

from art.common import Sprite
from art.title import star_points

W, H = 1500, 900
SCALE = 3
MOON = (255, 226, 130, 255)
MOON_SHADE = (240, 196, 96, 255)
FACE = (150, 110, 60, 255)
CHEEK = (255, 176, 150, 200)
CLOUD = (214, 222, 245, 255)
CLOUD_SHADE = (180, 192, 228, 255)
STAR = (255, 240, 190, 255)


def _moon(s):
    """The crescent: a disc with a smaller one taken out of its upper right."""
    layer = Image.new("RGBA", (W * s, H * s), (0, 0, 0, 0))
    cx, cy, r = 640 * s, 430 * s, 330 * s
    mask = Image.new("L", layer.size, 0)
    m = ImageDraw.Draw(mask)
    m.ellipse([cx - r, cy - r, cx + r, cy + r], fill=255)
    ox, oy, orr = cx + 190 * s, cy - 120 * s, 300 * s
    m.ellipse([ox - orr, oy - orr, ox + orr, oy + orr], fill=0)
    # A rim a shade deeper along the outer edge.
    rim = Image.new("L", layer.size, 0)
    ImageDraw.Draw(rim).ellipse([cx - r, cy - r, cx + r, cy + r], fill=255)
    inner = Image.new("L", layer.size, 0)
    ImageDraw.Draw(inner).ellipse([cx - r + 18 * s, cy - r + 18 * s, cx + r - 18 * s, cy + r - 18 * s], fill=255)
    layer.paste(MOON_SHADE, (0, 0), mask)
    body = Image.new("L", layer.size, 0)
    body.paste(mask, (0, 0), inner)
    layer.paste(MOON, (0, 0), body)
    d = ImageDraw.Draw(layer)
    # The face on the crescent's broad lower left: a closed eye, a cheek, a smile.
    ex, ey = 470 * s, 470 * s
    d.arc([ex - 55 * s, ey - 40 * s, ex + 55 * s, ey + 40 * s], 20, 160, fill=FACE, width=int(11 * s))
    d.ellipse([ex - 30 * s, ey + 55 * s, ex + 40 * s, ey + 95 * s], fill=CHEEK)
    mx, my = 520 * s, 590 * s
    d.arc([mx - 70 * s, my - 50 * s, mx + 50 * s, my + 40 * s], 30, 140, fill=FACE, width=int(10 * s))
    return layer


def _cloud(d, s, x, y, k):
    """A soft cloud of overlapping puffs, its bottom flat; k scales it."""
    puffs = [(-150, 10, 70), (-70, -30, 95), (40, -45, 110), (140, 0, 80), (0, 20, 90)]
    for shade, lift in ((CLOUD_SHADE, 10), (CLOUD, 0)):
        for px, py, pr in puffs:
            cx, cy, r = (x + px * k) * s, (y + py * k + lift) * s, pr * k * s
            d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=shade)
        d.rounded_rectangle([(x - 210 * k) * s, (y + 10 * k + lift) * s, (x + 210 * k) * s, (y + 95 * k + lift) * s],
                            radius=45 * k * s, fill=shade)


def picture():
    s = SCALE
    img = Image.new("RGBA", (W * s, H * s), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    for x, y, r in ((1120, 140, 46), (1330, 330, 30), (1010, 420, 22), (230, 130, 34), (140, 520, 24),
                    (1240, 600, 38), (880, 110, 20), (390, 800, 18)):
        d.polygon(star_points(x * s, y * s, r * s, r * 0.45 * s), fill=STAR)
    img.alpha_composite(_moon(s))
    d = ImageDraw.Draw(img)
    _cloud(d, s, 1040, 700, 1.0)
    _cloud(d, s, 320, 760, 0.7)
    return img.resize((W, H), Image.LANCZOS)


def sprites(ctx):
    # Shown once, at the end: level 1 decodes fastest.
    return [Sprite("spr_goodbye", [picture()], mask=("none",), compress_level=1)]
