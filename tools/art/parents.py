"""Art of the parents' corner and of the main menu's button that leads there.
No words: a gear on the menu's button; in the corner a picture for each
setting's row and for each of its choices (a tick and a cross for on and
off, the palette's side, a moon with minutes for the wind-down), the undo
arrow, small stars for the steps done and the digits and letters that name
the items on the progress board, in Andika."""
import math

from PIL import Image, ImageDraw

from art.common import Sprite, supersampled

BUTTON = 160   # the menu's parents button: quiet, at the least size of a button
CHOICE = 104   # one choice of a setting: an adult's button, smaller than a child's
ROW = 110      # a row's picture, beside its choices
UNDO = 160
STAR = 24
LABEL = (36, 48)
LABELS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"

INK = (50, 56, 80)
TICK = (60, 170, 90)
CROSS = (215, 70, 70)
GOLD = (250, 185, 40)


def gear(d, s, cx, cy, r, colour, face):
    teeth = 8
    points = []
    for i in range(teeth * 2):
        a = math.pi * i / teeth
        rr = r if i % 2 == 0 else r * 0.78
        for da in (-0.16, 0.16):
            points.append(((cx + rr * math.cos(a + da)) * s, (cy + rr * math.sin(a + da)) * s))
    d.polygon(points, fill=colour)
    hole = r * 0.36
    d.ellipse([(cx - hole) * s, (cy - hole) * s, (cx + hole) * s, (cy + hole) * s], fill=face)


def parents_button(d, s):
    d.rounded_rectangle([4 * s, 8 * s, (BUTTON - 4) * s, (BUTTON - 2) * s], 34 * s, fill=(70, 80, 105))
    d.rounded_rectangle([4 * s, 4 * s, (BUTTON - 4) * s, (BUTTON - 8) * s], 34 * s, fill=(120, 132, 160))
    gear(d, s, BUTTON / 2, BUTTON / 2 - 2, 48, (240, 242, 248), (120, 132, 160))


def tick(d, s, c, size):
    w = int(size * 0.16 * s)
    d.line([((c - size * 0.38) * s, c * s), ((c - size * 0.1) * s, (c + size * 0.28) * s),
            ((c + size * 0.4) * s, (c - size * 0.3) * s)], fill=TICK, width=w, joint="curve")


def cross(d, s, c, size):
    w = int(size * 0.16 * s)
    k = size * 0.32
    d.line([((c - k) * s, (c - k) * s), ((c + k) * s, (c + k) * s)], fill=CROSS, width=w)
    d.line([((c - k) * s, (c + k) * s), ((c + k) * s, (c - k) * s)], fill=CROSS, width=w)


def text(d, s, ctx, c, y, label, size, colour=INK):
    d.text((c * s, y * s), label, font=ctx.font(int(size * s)), fill=colour, anchor="mm")


def screen(d, s, c, strip=None):
    """A small screen; `strip` puts the palette's strip at "left" or "right"."""
    l, t, r, b = c - 40, c - 28, c + 40, c + 28
    d.rounded_rectangle([l * s, t * s, r * s, b * s], 6 * s, fill=(235, 240, 250), outline=INK, width=int(5 * s))
    if strip:
        x0 = l + 5 if strip == "left" else r - 20
        colours = [(230, 60, 60), (250, 190, 40), (60, 170, 90), (60, 120, 230)]
        for i, colour in enumerate(colours):
            y0 = t + 5 + i * 11.5
            d.rectangle([x0 * s, y0 * s, (x0 + 15) * s, (y0 + 10) * s], fill=colour)


def speaker(d, s, c, waves):
    d.polygon([((c - 34) * s, (c - 12) * s), ((c - 18) * s, (c - 12) * s), ((c + 2) * s, (c - 30) * s),
               ((c + 2) * s, (c + 30) * s), ((c - 18) * s, (c + 12) * s), ((c - 34) * s, (c + 12) * s)], fill=INK)
    for k in range(waves):
        r = 16 + 12 * k
        d.arc([(c + 2 - r) * s, (c - r) * s, (c + 2 + r) * s, (c + r) * s], -45, 45, fill=INK, width=int(5 * s))


def moon(d, s, c, r=30, colour=(90, 100, 170), sky=(0, 0, 0, 0), cy=None):
    cy = c if cy is None else cy
    d.ellipse([(c - r) * s, (cy - r) * s, (c + r) * s, (cy + r) * s], fill=colour)
    k = r * 0.55
    d.ellipse([(c - r + k) * s, (cy - r - k / 2) * s, (c + r + k) * s, (cy + r - k / 2) * s], fill=sky)


def stroke_arrow(d, s, c):
    d.line([((c - 30) * s, (c + 26) * s), ((c + 24) * s, (c - 24) * s)], fill=INK, width=int(9 * s))
    d.polygon([((c + 34) * s, (c - 34) * s), ((c + 6) * s, (c - 26) * s), ((c + 26) * s, (c - 6) * s)], fill=INK)


def row_picture(kind, ctx):
    def draw(d, s):
        c = ROW / 2
        if kind == "letters":
            d.rounded_rectangle([12 * s, 14 * s, 98 * s, 78 * s], 18 * s, fill=(235, 240, 250), outline=INK,
                                width=int(5 * s))
            d.polygon([(30 * s, 76 * s), (26 * s, 98 * s), (50 * s, 76 * s)], fill=INK)
            text(d, s, ctx, c, 46, "Aa", 46)
        elif kind == "writing":
            d.polygon([(24 * s, 86 * s), (30 * s, 66 * s), (76 * s, 20 * s), (90 * s, 34 * s), (44 * s, 80 * s)],
                      fill=(250, 190, 60), outline=INK, width=int(4 * s))
            d.polygon([(24 * s, 86 * s), (30 * s, 66 * s), (44 * s, 80 * s)], fill=INK)
        elif kind == "direction":
            stroke_arrow(d, s, c)
        elif kind == "order":
            d.line([(30 * s, 22 * s), (30 * s, 90 * s)], fill=INK, width=int(9 * s))
            d.line([(52 * s, 56 * s), (96 * s, 56 * s)], fill=INK, width=int(9 * s))
            text(d, s, ctx, 14, 30, "1", 30, (60, 120, 230))
            text(d, s, ctx, 74, 34, "2", 30, (60, 120, 230))
        elif kind == "palette":
            for i, colour in enumerate([(230, 60, 60), (250, 190, 40), (60, 170, 90), (60, 120, 230)]):
                d.ellipse([(14 + 22 * i) * s, (40 + (i % 2) * 10) * s, (36 + 22 * i) * s, (62 + (i % 2) * 10) * s],
                          fill=colour)
        elif kind == "effects":
            speaker(d, s, c, 2)
        elif kind == "fullscreen":
            screen(d, s, c)
            for sx, sy in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
                x, y = c + sx * 46, c + sy * 36
                d.line([(x * s, y * s), ((x - sx * 14) * s, y * s)], fill=INK, width=int(5 * s))
                d.line([(x * s, y * s), (x * s, (y - sy * 14) * s)], fill=INK, width=int(5 * s))
        elif kind == "wind_down":
            moon(d, s, c)
    return draw


def choice_picture(kind, ctx, chosen):
    def draw(d, s):
        size = CHOICE
        c = size / 2
        face = (255, 236, 170) if chosen else (240, 242, 248)
        if chosen:
            d.rounded_rectangle([2 * s, 2 * s, (size - 2) * s, (size - 2) * s], 26 * s, fill=face,
                                outline=GOLD, width=int(8 * s))
        else:
            d.rounded_rectangle([6 * s, 6 * s, (size - 6) * s, (size - 6) * s], 24 * s, fill=face,
                                outline=(170, 176, 196), width=int(3 * s))
        if kind == "on":
            tick(d, s, c, 80)
        elif kind == "off":
            cross(d, s, c, 80)
        elif kind == "names":
            text(d, s, ctx, c, c, "AB", 50)
        elif kind == "sounds":
            text(d, s, ctx, c - 14, c, "a", 54)
            points = [((c + 6 + k) * s, (c + 6 + 10 * math.sin(k / 4)) * s) for k in range(0, 34)]
            d.line(points, fill=(60, 120, 230), width=int(5 * s))
        elif kind in ("left", "right"):
            screen(d, s, c, kind)
        elif kind == "never":
            moon(d, s, c, 26, (150, 156, 180), face)
            cross(d, s, c, 70)
        else:  # minutes
            moon(d, s, c - 24, 16, sky=face, cy=c - 22)
            text(d, s, ctx, c + 8, c + 14, kind, 44)
    return draw


def undo_picture(d, s):
    r = UNDO / 2
    d.ellipse([2 * s, 6 * s, (UNDO - 2) * s, (UNDO - 2) * s], fill=(60, 120, 180))
    d.ellipse([2 * s, 2 * s, (UNDO - 2) * s, (UNDO - 8) * s], fill=(100, 165, 225))
    d.arc([(r - 40) * s, (r - 40) * s, (r + 40) * s, (r + 40) * s], 180, 450, fill=(255, 255, 255), width=int(14 * s))
    d.polygon([((r - 62) * s, (r + 2) * s), ((r - 18) * s, (r + 2) * s), ((r - 40) * s, (r + 32) * s)],
              fill=(255, 255, 255))


def star(filled):
    def draw(d, s):
        c = STAR / 2
        points = []
        for i in range(10):
            a = -math.pi / 2 + math.pi * i / 5
            rr = (c - 1) if i % 2 == 0 else (c - 1) * 0.45
            points.append(((c + rr * math.cos(a)) * s, (c + rr * math.sin(a)) * s))
        if filled:
            d.polygon(points, fill=GOLD, outline=(190, 130, 20))
        else:
            d.polygon(points, fill=(222, 226, 238), outline=(110, 118, 145))
    return draw


def label(ctx, c):
    image = Image.new("RGBA", LABEL, (0, 0, 0, 0))
    ImageDraw.Draw(image).text((LABEL[0] / 2, LABEL[1] / 2), c, font=ctx.font(40), fill=INK, anchor="mm")
    return image


# The choices' pictures: each choice kind names one of these (parents/choices.cpp).
CHOICES = ["on", "off", "names", "sounds", "left", "right", "never", "10", "20", "30"]
ROWS = ["letters", "writing", "direction", "order", "palette", "effects", "fullscreen", "wind_down"]


def sprites(ctx):
    out = [Sprite("spr_parents_btn", [supersampled((BUTTON, BUTTON), parents_button)]),
           Sprite("spr_parents_undo", [supersampled((UNDO, UNDO), undo_picture)],
                  mask=("ellipse", 0, 0, UNDO, UNDO)),
           Sprite("spr_parents_star", [supersampled((STAR, STAR), star(False)), supersampled((STAR, STAR), star(True))],
                  mask=("none",)),
           Sprite("spr_parents_labels", [label(ctx, c) for c in LABELS], mask=("none",))]
    for kind in CHOICES:
        out.append(Sprite(f"spr_parents_choice_{kind}",
                          [supersampled((CHOICE, CHOICE), choice_picture(kind, ctx, chosen)) for chosen in (False, True)]))
    for kind in ROWS:
        out.append(Sprite(f"spr_parents_row_{kind}", [supersampled((ROW, ROW), row_picture(kind, ctx))],
                          mask=("none",)))
    return out
