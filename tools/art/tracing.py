"""Art of the tracing rooms: the checkpoint stars and their placeholders, the
invisible dot, the palette swatches and sidebar, the confetti, the completion
badge of obj_zero and the particle layer's built-in star shape.

Sizes and masks matter to the game, not only to the eye:
  spr_dot          128 x 128, ellipse mask: a stroke sample within 64 px of a
                   dot's centre removes it, a little more than the pale
                   road's half width (56), so a finger anywhere on the road
                   removes the dots along it
  spr_star         a 110 px star in a 128 x 128 image, ellipse mask
                   inscribed in the image: hit from as far as a dot
  spr_star_dummy   same size, no mask (placeholders are never hit)
  spr_hint         the guide that shows a stuck child the way: a glowing
                   fingertip ball; 128 x 128 rectangle mask, so that its box
                   covers the checkpoints it passes over
  spr_colors       one frame per palette colour, in palette order
  spr_sidebars     192 x 1080, origin top-left; frame 1 is the backdrop
"""
import math

from PIL import Image, ImageDraw, ImageFilter

from art.common import Sprite, supersampled
from art.title import star_points

PALETTE = [(255, 0, 0), (0, 128, 0), (255, 255, 0), (255, 0, 255), (0, 255, 255),
           (255, 160, 64), (128, 0, 128), (0, 0, 255), (0, 0, 0)]
GOLD = (255, 200, 30)
GOLD_DARK = (215, 140, 0)
STAR = 110
REACH = 128          # the hit area of dots and stars, across
SWATCH = 150
SIDEBAR_W, SIDEBAR_H = 192, 1080


def star_image(size, fill, outline, width, glow=False):
    def draw(d, s):
        c = size * s / 2
        pts = star_points(c, c * 1.06, c * 0.92, c * 0.40)
        d.polygon(pts, fill=fill, outline=outline, width=int(width * s) if outline else 0)
        if glow:  # a small highlight on the upper left arm
            hl = star_points(c * 0.82, c * 0.80, c * 0.20, c * 0.09)
            d.polygon(hl, fill=(255, 250, 210))
    return supersampled((size, size), draw)


def placeholder_image(size):
    """A faint outline of a star: where the next star will come."""
    def draw(d, s):
        c = size * s / 2
        pts = star_points(c, c * 1.06, c * 0.88, c * 0.38)
        d.line(pts + [pts[0]], fill=(200, 160, 40, 110), width=int(4 * s), joint="curve")
    return supersampled((size, size), draw)


def blurred(img, radius):
    """A soft copy of an RGBA image, blurred with its colours weighed by
    their alpha: blurred as it stands, the transparent black around a shape
    bleeds into its colours and leaves a grey haze where it fades out."""
    return img.convert("RGBa").filter(ImageFilter.GaussianBlur(radius)).convert("RGBA")


def swatch_image(colour):
    """A round blob of paint with a white rim and a soft shadow."""
    img = Image.new("RGBA", (SWATCH, SWATCH), (0, 0, 0, 0))
    shadow = Image.new("RGBA", (SWATCH, SWATCH), (0, 0, 0, 0))
    ImageDraw.Draw(shadow).ellipse([14, 18, SWATCH - 10, SWATCH - 6], fill=(0, 0, 0, 70))
    img.alpha_composite(shadow.filter(ImageFilter.GaussianBlur(5)))

    def draw(d, s):
        m = 10 * s
        d.ellipse([m, m, SWATCH * s - m, SWATCH * s - m], fill=(255, 255, 255))
        m2 = 20 * s
        d.ellipse([m2, m2, SWATCH * s - m2, SWATCH * s - m2], fill=colour)
        # a gloss spot
        d.ellipse([40 * s, 36 * s, 62 * s, 54 * s], fill=(255, 255, 255, 90))
    img.alpha_composite(supersampled((SWATCH, SWATCH), draw))
    return img


def sidebar_frames():
    plain = Image.new("RGBA", (SIDEBAR_W, SIDEBAR_H), (245, 240, 230, 255))
    back = Image.new("RGBA", (SIDEBAR_W, SIDEBAR_H), (0, 0, 0, 0))
    d = ImageDraw.Draw(back)
    top, bottom = (255, 246, 222), (250, 225, 190)
    for y in range(SIDEBAR_H):
        t = y / (SIDEBAR_H - 1)
        d.line([(0, y), (SIDEBAR_W, y)], fill=tuple(int(a + (b - a) * t) for a, b in zip(top, bottom)) + (255,))
    # a soft seam along the canvas side
    for x in range(10):
        d.line([(x, 0), (x, SIDEBAR_H)], fill=(200, 170, 130, int(120 * (1 - x / 10))))
    return [plain, back]


def confetti_image():
    """White, so that each particle's colour tints it."""
    return supersampled((44, 26), lambda d, s: d.rounded_rectangle([0, 0, 44 * s - 1, 26 * s - 1], 5 * s,
                                                                    fill=(255, 255, 255)))


def shape_star_image():
    """The particle layer's built-in star shape: white, tinted per particle."""
    img = star_image(64, (255, 255, 255), None, 0)
    glow = blurred(img, 2)
    out = Image.new("RGBA", img.size, (0, 0, 0, 0))
    out.alpha_composite(glow)
    out.alpha_composite(img)
    return out


def zero_frames():
    """obj_zero: frame 0 a waiting (grey) star badge, frame 1 the earned gold one."""
    size = 160

    def badge(fill, ring, star_fill, star_line):
        def draw(d, s):
            d.ellipse([4 * s, 4 * s, (size - 4) * s, (size - 4) * s], fill=fill, outline=ring, width=int(8 * s))
            c = size * s / 2
            d.polygon(star_points(c, c * 1.05, c * 0.62, c * 0.27), fill=star_fill, outline=star_line,
                      width=int(5 * s))
        return supersampled((size, size), draw)
    return [badge((240, 240, 240, 200), (200, 200, 200), (225, 225, 225), (190, 190, 190)),
            badge((255, 250, 225), GOLD_DARK, GOLD, GOLD_DARK)]


def reach_image(img):
    """The image centred on a canvas as wide as the hit area."""
    out = Image.new("RGBA", (REACH, REACH), (0, 0, 0, 0))
    out.alpha_composite(img, ((REACH - img.width) // 2, (REACH - img.height) // 2))
    return out


def hint_image():
    """A soft glowing ball with a bright core and a white rim: a fingertip
    of light that travels the stroke. It reads on the pale road and on paint
    of every palette colour."""
    size = REACH
    glow = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    # Inset enough that the blur has faded out before the square's edge.
    ImageDraw.Draw(glow).ellipse([26, 26, size - 26, size - 26], fill=(255, 150, 20, 190))
    out = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    out.alpha_composite(blurred(glow, 12))

    def draw(d, s):
        c = size * s / 2
        r = 32 * s
        d.ellipse([c - r, c - r, c + r, c + r], fill=(255, 255, 255), outline=(230, 110, 0), width=int(5 * s))
        r2 = 22 * s
        d.ellipse([c - r2, c - r2, c + r2, c + r2], fill=(255, 170, 30))
        d.ellipse([c - 14 * s, c - 15 * s, c - 3 * s, c - 5 * s], fill=(255, 245, 220))
    out.alpha_composite(supersampled((size, size), draw))
    return out


def sprites(ctx):
    dot = Image.new("RGBA", (REACH, REACH), (0, 0, 0, 0))
    return [
        Sprite("spr_dot", [dot], mask=("ellipse", 0, 0, REACH, REACH)),
        Sprite("spr_star", [reach_image(star_image(STAR, GOLD, GOLD_DARK, 4, glow=True))],
               mask=("ellipse", 0, 0, REACH, REACH)),
        Sprite("spr_star_dummy", [reach_image(placeholder_image(STAR))], mask=("none",)),
        Sprite("spr_hint", [hint_image()], mask=("rect", 0, 0, REACH, REACH)),
        Sprite("spr_colors", [swatch_image(c) for c in PALETTE]),
        Sprite("spr_sidebars", sidebar_frames(), origin=(0, 0), mask=("none",)),
        Sprite("spr_confetti", [confetti_image()], mask=("none",)),
        Sprite("spr_shape_star", [shape_star_image()], mask=("none",)),
        Sprite("spr_zero", zero_frames(), mask=("none",)),
    ]
