"""Art of the store buttons and the parental gate. No words: a star to rate
the app, the share glyph (three joined dots), a grid of app tiles for the
maker's other apps; for the gate a veil over the room, a card, the pad's
keys, the answer's slots, a clock that runs down through a pause, and the
digits and signs of its question in Andika."""

from PIL import Image, ImageDraw

from art.common import Sprite, supersampled
from art.title import star_points

BUTTON = 200      # the buttons' size in room pixels, above the 160 px tap minimum
VEIL = 16               # scaled over the whole room by the gate
CARD = (1560, 820)      # the question and the answer's slots on the left, the pad on the right
KEY = (164, 164)        # one key of the pad, above the 160 px tap minimum
SLOT = (120, 160)       # one digit of the answer as it is typed
WAIT = (300, 300)       # the pause's clock
WAIT_FRAMES = 25        # full, then a twenty-fourth less each frame, then empty
GLYPH = (96, 150)       # one cell of the question's digits and signs
GLYPHS = "0123456789\u00d7=?+"  # the frame order the gate draws by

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


def card(d, s):
    w, h = CARD
    d.rounded_rectangle([6 * s, 12 * s, (w - 6) * s, (h - 2) * s], 48 * s, fill=(60, 60, 80, 90))
    d.rounded_rectangle([6 * s, 4 * s, (w - 6) * s, (h - 10) * s], 48 * s, fill=(255, 255, 255))


def key(d, s):
    w, h = KEY
    d.rounded_rectangle([4 * s, 8 * s, (w - 4) * s, (h - 2) * s], 32 * s, fill=(70, 110, 170))
    d.rounded_rectangle([4 * s, 4 * s, (w - 4) * s, (h - 8) * s], 32 * s, fill=(205, 225, 250))


def slot(d, s):
    w, h = SLOT
    d.rounded_rectangle([4 * s, 4 * s, (w - 4) * s, (h - 4) * s], 20 * s, fill=(238, 240, 246),
                        outline=(150, 160, 190), width=int(5 * s))


def wait_frame(left):
    """The clock with `left` (1 to 0) of its face still coloured, the coloured
    part ending at twelve o'clock and shrinking clockwise."""
    def draw(d, s):
        w, h = WAIT
        box = [10 * s, 10 * s, (w - 10) * s, (h - 10) * s]
        d.ellipse(box, fill=(238, 240, 246), outline=(90, 100, 130), width=int(10 * s))
        if left > 0:
            inner = [24 * s, 24 * s, (w - 24) * s, (h - 24) * s]
            d.pieslice(inner, -90 + 360 * (1 - left), 270, fill=(250, 170, 60))
        c = w * s / 2
        d.ellipse([c - 14 * s, c - 14 * s, c + 14 * s, c + 14 * s], fill=(90, 100, 130))
    return draw


def glyph(ctx, c):
    font = ctx.font(150)
    image = Image.new("RGBA", GLYPH, (0, 0, 0, 0))
    d = ImageDraw.Draw(image)
    d.text((GLYPH[0] / 2, GLYPH[1] / 2), c, font=font, fill=(40, 40, 60), anchor="mm")
    return image


def sprites(ctx):
    circle = ("ellipse", 0, 0, BUTTON, BUTTON)
    out = [Sprite(name, [supersampled((BUTTON, BUTTON), fn)], mask=circle)
           for name, fn in (("spr_rate_btn", rate), ("spr_share_btn", share), ("spr_more_apps", more_apps))]
    out.append(Sprite("spr_parental_gate", [Image.new("RGBA", (VEIL, VEIL), (40, 40, 60, 170))], origin=(0, 0)))
    out.append(Sprite("spr_gate_card", [supersampled(CARD, card, scale=2)], mask=("none",)))
    out.append(Sprite("spr_gate_key", [supersampled(KEY, key)]))
    out.append(Sprite("spr_gate_slot", [supersampled(SLOT, slot)], mask=("none",)))
    out.append(Sprite("spr_gate_wait", [supersampled(WAIT, wait_frame(1 - i / (WAIT_FRAMES - 1)))
                                        for i in range(WAIT_FRAMES)], mask=("none",)))
    out.append(Sprite("spr_gate_glyphs", [glyph(ctx, c) for c in GLYPHS], mask=("none",)))
    return out
