"""Art of the navigation buttons: the four section buttons, the page tabs,
the 175 item buttons, home, close, the word steps, Next and Refresh.

Every sprite has its origin at its centre (the wiggle scales about it) and a
rectangular hit area over the whole image, at least 160 x 160 room pixels.
Glyphs are Andika; the word buttons show the word's picture. No words.
The sizes here are the ones the layouts (tools/rooms/nav.py) plan with.
"""
import math

from PIL import Image, ImageDraw, ImageFilter

from art.common import Sprite, rounded_box, supersampled
from art.pictures import picture
from content import SECTIONS

# Sizes in room pixels (width, height).
SECTION = (400, 400)
TAB = (250, 160)
ITEM = (220, 160)
WORD = (200, 200)
ROUND = (176, 176)   # home, close, word steps, Next, Refresh

# Bright colours, one after another for neighbouring items.
BRIGHT = [(239, 71, 111), (255, 159, 28), (6, 174, 120), (17, 138, 178), (131, 56, 236),
          (255, 89, 94), (25, 180, 200), (230, 57, 180), (60, 170, 60), (240, 120, 40)]
SECTION_COLOURS = {"numbers": (33, 150, 243), "caps": (239, 83, 80), "small": (67, 176, 71),
                   "words": (255, 167, 38)}
WHITE = (255, 255, 255, 255)


def darker(c, f=0.7):
    return tuple(int(v * f) for v in c[:3]) + (255,)


def lighter(c, f=0.55):
    return tuple(int(v + (255 - v) * f) for v in c[:3]) + (255,)


def shadowed(img, offset=6, blur=6, alpha=90):
    """The image with a soft drop shadow below it, same size (content inset)."""
    w, h = img.size
    shadow = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    a = img.getchannel("A").point(lambda v: v * alpha // 255)
    shadow.putalpha(a)
    shadow = shadow.filter(ImageFilter.GaussianBlur(blur))
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    out.alpha_composite(shadow, (0, offset))
    out.alpha_composite(img)
    return out


def tile(size, colour, radius=36, border=8, face=None):
    """A rounded tile: a coloured face (or `face`) with a darker rim and a shine, leaving room for a shadow."""
    w, h = size
    face_colour = face or colour
    face = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    inner = (w - 12, h - 14)
    body = rounded_box(inner, radius, darker(colour, 0.75))
    face.alpha_composite(body, (6, 2))
    top = rounded_box((inner[0] - 2 * border, inner[1] - 2 * border), radius - border // 2, face_colour + (255,))
    face.alpha_composite(top, (6 + border, 2 + border))
    shine = rounded_box((inner[0] - 4 * border, (inner[1] - 2 * border) // 3), radius // 2,
                        (255, 255, 255, 60))
    face.alpha_composite(shine, (6 + 2 * border, 2 + 2 * border))
    return shadowed(face, offset=5, blur=4)


def text_on(img, text, font, fill=WHITE, stroke=None, centre=None, stroke_width=6):
    """Draws text with its ink (not its line box) centred, so descenders stay inside."""
    d = ImageDraw.Draw(img)
    cx, cy = centre or (img.width / 2, img.height / 2 - 4)
    sw = stroke_width if stroke else 0
    l, t, r, b = d.textbbox((0, 0), text, font=font, anchor="lt", stroke_width=sw)
    d.text((cx - (l + r) / 2, cy - (t + b) / 2), text, font=font, fill=fill, anchor="lt", stroke_width=sw,
           stroke_fill=stroke)
    return img


def fitted_font(ctx, text, box_w, box_h, start=200):
    size = start
    while size > 10:
        font = ctx.font(size)
        l, t, r, b = font.getbbox(text, anchor="lt")
        if r - l <= box_w and b - t <= box_h:
            return font
        size -= 4
    return ctx.font(size)


def glyph_tile(ctx, size, colour, text, max_h=None):
    img = tile(size, colour)
    w, h = size
    font = fitted_font(ctx, text, w - 56, max_h or (h - 50))
    return text_on(img, text, font, stroke=darker(colour, 0.55))


def button_sprite(section, item):
    """An item button's sprite: its kind's name with spr_ for obj_."""
    return "spr_" + (section.item_buttons + item.name)[4:]


def item_sprites(ctx):
    out = []
    numbers = SECTIONS["numbers"]
    for i, item in enumerate(numbers.items):
        colour = BRIGHT[i % len(BRIGHT)]
        # One height for all numbers so that 1 and 100 look alike in size.
        out.append(Sprite(button_sprite(numbers, item), [glyph_tile(ctx, ITEM, colour, item.get("glyph"), max_h=100)]))
    caps, small = SECTIONS["caps"], SECTIONS["small"]
    for i, (cap, letter) in enumerate(zip(caps.items, small.items)):
        colour = BRIGHT[i % len(BRIGHT)]
        out.append(Sprite(button_sprite(caps, cap), [glyph_tile(ctx, ITEM, colour, cap.get("glyph"), max_h=100)]))
        out.append(Sprite(button_sprite(small, letter), [glyph_tile(ctx, ITEM, colour, letter.get("glyph"), max_h=110)]))
    words = SECTIONS["words"]
    for i, item in enumerate(words.items):
        colour = BRIGHT[i % len(BRIGHT)]
        img = tile(WORD, colour, radius=40, border=12, face=lighter(colour, 0.7)[:3])
        side = 146
        pic = picture(item.name, side, ctx)
        img.alpha_composite(pic, ((WORD[0] - side) // 2, (WORD[1] - side) // 2 - 4))
        out.append(Sprite(button_sprite(words, item), [img]))
    return out


def tab_image(ctx, colour, label=None, pictures=(), current=False, widest=None):
    """A tab: rounded top corners, square bottom. Current: bright with a white rim; else pale."""
    w, h = TAB
    face_colour = colour if current else lighter(colour, 0.5)[:3]

    def draw(d, s):
        rim = (255, 255, 255, 255) if current else darker(colour, 0.8)
        d.rounded_rectangle([4 * s, 6 * s, (w - 4) * s, (h - 4) * s], 40 * s, fill=rim)
        d.rounded_rectangle([12 * s, 14 * s, (w - 12) * s, (h - 12) * s], 32 * s, fill=face_colour + (255,))
        if current:
            # A marker below the label: this is the page that is showing.
            d.rounded_rectangle([(w / 2 - 50) * s, (h - 36) * s, (w / 2 + 50) * s, (h - 25) * s], 6 * s,
                                fill=(255, 255, 255, 255))

    img = shadowed(supersampled((w, h), draw), offset=4, blur=4)
    if label:
        # One size for the tabs of a section: the one that fits its widest label.
        font = fitted_font(ctx, widest or label, w - 56, 66)
        text_on(img, label, font, fill=WHITE if current else darker(colour, 0.6),
                stroke=darker(colour, 0.5) if current else None, centre=(w / 2, h / 2 - 12), stroke_width=3)
    for i, word in enumerate(pictures):
        side = 92
        pic = picture(word, side, ctx)
        gap = 8
        total = len(pictures) * side + (len(pictures) - 1) * gap
        x = int(w / 2 - total / 2 + i * (side + gap))
        if not current:
            pic = pic.copy()
            pic.putalpha(pic.getchannel("A").point(lambda v: v * 3 // 4))
        img.alpha_composite(pic, (x, int(h / 2 - side / 2 - 8)))
    return img


def tab_sprite(page):
    """A page tab's sprite: its kind's name with spr_ for obj_ (and _current on its own page)."""
    return "spr_" + page.tab[4:]


def tab_sprites(ctx):
    """The tabs of the traced sections show their labels, those of the words their first two pictures."""
    out = []
    for section in SECTIONS.values():
        colour = SECTION_COLOURS[section.name]
        # The number tabs share one size, the one that fits the widest label.
        widest = max((page.label for page in section.pages), key=len) if section.name == "numbers" else None
        for page in section.pages:
            if page.label:
                look = dict(label=page.label, widest=widest)
            else:
                look = dict(pictures=(page.items[0].name, page.items[1].name))
            out.append(Sprite(tab_sprite(page), [tab_image(ctx, colour, **look)]))
            out.append(Sprite(tab_sprite(page) + "_current", [tab_image(ctx, colour, current=True, **look)]))
    return out


def section_sprites(ctx):
    out = []
    for name, text in (("numbers", "123"), ("caps", "ABC"), ("small", "abc")):
        colour = SECTION_COLOURS[name]
        img = tile(SECTION, colour, radius=70, border=14)
        font = fitted_font(ctx, text, SECTION[0] - 90, SECTION[1] - 120, start=300)
        text_on(img, text, font, stroke=darker(colour, 0.5), stroke_width=10)
        out.append(Sprite(f"spr_menu_btn_{name}", [img]))
    colour = SECTION_COLOURS["words"]
    img = tile(SECTION, colour, radius=70, border=14)
    pic = picture("cat", 220, ctx)
    img.alpha_composite(pic, ((SECTION[0] - 220) // 2, 46))
    # Three empty letter tiles under the picture: a word is spelled here.
    d = ImageDraw.Draw(img)
    for i in range(3):
        x = SECTION[0] / 2 + (i - 1) * 86
        d.rounded_rectangle([x - 36, 282, x + 36, 354], 14, fill=(255, 255, 255, 255),
                            outline=darker(colour, 0.6), width=5)
    out.append(Sprite("spr_menu_btn_spellings", [img]))
    return out


def disc(colour, size=ROUND):
    w, h = size

    def draw(d, s):
        d.ellipse([6 * s, 2 * s, (w - 6) * s, (h - 12) * s], fill=darker(colour, 0.75))
        d.ellipse([14 * s, 10 * s, (w - 14) * s, (h - 20) * s], fill=colour + (255,))

    return shadowed(supersampled(size, draw), offset=5, blur=4)


def pictogram(colour, draw_fn, size=ROUND):
    """A coloured disc with a white pictogram drawn by draw_fn(ImageDraw, scale, cx, cy)."""
    img = disc(colour, size)
    w, h = size
    sign = supersampled(size, lambda d, s: draw_fn(d, s, w * s / 2, (h - 10) * s / 2))
    img.alpha_composite(sign)
    return img


def draw_house(d, s, cx, cy):
    r = 46 * s
    door = (120, 80, 200, 255)
    d.polygon([(cx - r * 1.2, cy - r * 0.05), (cx, cy - r * 1.15), (cx + r * 1.2, cy - r * 0.05)], fill=WHITE)
    d.rectangle([cx - r * 0.8, cy - r * 0.1, cx + r * 0.8, cy + r * 0.95], fill=WHITE)
    d.rectangle([cx + r * 0.45, cy - r * 0.95, cx + r * 0.75, cy - r * 0.35], fill=WHITE)  # chimney
    d.pieslice([cx - r * 0.28, cy + r * 0.15, cx + r * 0.28, cy + r * 0.7], 180, 360, fill=door)
    d.rectangle([cx - r * 0.28, cy + r * 0.42, cx + r * 0.28, cy + r * 0.96], fill=door)


def draw_cross(d, s, cx, cy):
    r = 38 * s
    d.line([(cx - r, cy - r), (cx + r, cy + r)], fill=WHITE, width=int(22 * s))
    d.line([(cx - r, cy + r), (cx + r, cy - r)], fill=WHITE, width=int(22 * s))
    for px, py in ((cx - r, cy - r), (cx + r, cy + r), (cx - r, cy + r), (cx + r, cy - r)):
        d.ellipse([px - 11 * s, py - 11 * s, px + 11 * s, py + 11 * s], fill=WHITE)


def arrow(direction):
    def draw(d, s, cx, cy):
        r = 44 * s
        k = 1 if direction > 0 else -1
        d.rectangle([cx - k * r * 0.95, cy - 13 * s, cx + k * r * 0.1, cy + 13 * s] if k > 0 else
                    [cx + k * r * 0.1, cy - 13 * s, cx - k * r * 0.95, cy + 13 * s], fill=WHITE)
        d.polygon([(cx + k * r, cy), (cx - k * r * 0.05, cy - r * 0.85), (cx - k * r * 0.05, cy + r * 0.85)],
                  fill=WHITE)
    return draw


def draw_play(d, s, cx, cy):
    r = 50 * s
    d.polygon([(cx + r, cy), (cx - r * 0.55, cy - r * 0.95), (cx - r * 0.55, cy + r * 0.95)], fill=WHITE)


def turning_arrow(d, cx, cy, r, width, start, end, head, clockwise):
    """A white arc from `start` to `end` degrees with an arrow head at one of
    its ends, pointing along the turn: at `end` when it turns clockwise, at
    `start` when it turns back."""
    d.arc([cx - r, cy - r, cx + r, cy + r], start, end, fill=WHITE, width=width)
    a = math.radians(end if clockwise else start)
    ex, ey = cx + (r - width / 2) * math.cos(a), cy + (r - width / 2) * math.sin(a)
    t = a + math.pi / 2 if clockwise else a - math.pi / 2  # the tangent, in screen coordinates
    nx, ny = math.cos(a), math.sin(a)
    tip = (ex + head * math.cos(t), ey + head * math.sin(t))
    d.polygon([(ex + nx * head, ey + ny * head), (ex - nx * head, ey - ny * head), tip], fill=WHITE)


def draw_refresh(d, s, cx, cy):
    turning_arrow(d, cx, cy, 44 * s, int(20 * s), 30, 320, 28 * s, clockwise=True)


def pictogram_sprites():
    return [
        Sprite("spr_menu_btn", [pictogram((120, 80, 200), draw_house)]),
        Sprite("spr_close_btn", [pictogram((229, 57, 53), draw_cross)]),
        Sprite("spr_spelling_obj_previous_button", [pictogram((0, 150, 200), arrow(-1))]),
        Sprite("spr_spelling_obj_next_button", [pictogram((0, 150, 200), arrow(+1))]),
        Sprite("spr_button", [pictogram((46, 180, 70), draw_play)]),
        Sprite("spr_refresh_btn", [pictogram((255, 145, 0), draw_refresh)]),
    ]


def sprites(ctx):
    return (section_sprites(ctx) + tab_sprites(ctx) + item_sprites(ctx) + pictogram_sprites())
