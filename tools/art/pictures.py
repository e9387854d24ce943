"""Pictures of the 23 words, shared by the word buttons and the spelling rooms.

picture(word, size, ctx) gives a square RGBA image of the word's picture,
drawn from Twemoji's SVGs (twemoji.py) at the size asked for, so it stays
crisp however large it is shown. Where the set has no picture of the word
that a young child names at a glance, one is composed from several of its
pictures and the build's own drawings (drawings.py), each layer placed by
its size and centre as fractions of the square. Without Twemoji (offline
build, see twemoji.py) the pictures that need it fall back to Noto Color
Emoji's 136-pixel bitmaps, scaled; the drawn ones are drawn all the same.
"""
from PIL import Image, ImageDraw, ImageFont

from art.common import supersampled

from art import drawings, twemoji

CAVE = "cave"  # a layer drawn here, not taken from the set
CAVE_COLOUR = (16, 18, 20, 255)

# word -> layers (Twemoji file stem or drawing name, size, centre x, centre y), bottom first.
TWEMOJI = {
    "ant": [("1f41c", 1, .5, .5)],
    "bag": [("bag", 1, .5, .5)],           # a shopping bag, not the set's handbag (a purse)
    "bat": [("1f987", 1, .5, .5)],
    "bus": [("1f68c", 1, .5, .5)],
    "car": [("1f697", 1, .5, .5)],
    "cat": [("1f408", 1, .5, .5)],
    "cup": [("cup", 1, .5, .5)],           # a plain cup on its saucer: no coffee, no steam
    # a bear looking out of its cave: the mountain, a dark cave mouth (drawn), the bear
    "den": [("26f0", 1, .5, .5), (CAVE, .44, .5, .75), ("1f43b", .32, .5, .77)],
    "eye": [("1f441", 1, .5, .5)],
    "fan": [("fan", 1, .5, .5)],           # an electric fan, not the folding hand fan
    "fox": [("1f98a", 1, .5, .5)],
    "gun": [("1f52b", 1, .5, .5)],
    "hat": [("1f3a9", 1, .5, .5)],
    "hut": [("1f6d6", 1, .5, .5)],
    "jug": [("jug", 1, .5, .5)],           # a handle and a spout, not the set's amphora (a vase)
    "key": [("1f511", 1, .5, .5)],
    "owl": [("1f989", 1, .5, .5)],
    "pen": [("1f58a", 1, .5, .5)],
    "pot": [("pot", 1, .5, .5)],           # an empty cooking pot, not a pot of soup
    "rat": [("1f400", 1, .5, .5)],
    # the open sea under the sun, a small sailing boat on it, rather than one curling wave
    "sea": [("sea", 1, .5, .5), ("26f5", .46, .40, .31), ("2600", .30, .82, .16)],
    "sun": [("2600", 1, .5, .5)],
    "van": [("van", 1, .5, .5)],           # a panel van: the set's minibus looks like the bus
}

NOTO = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
# The Noto fallback of the pictures that need the set (the drawn ones do not).
EMOJI = {
    "ant": "\U0001F41C", "bat": "\U0001F987", "bus": "\U0001F68C", "car": "\U0001F697",
    "cat": "\U0001F408", "den": "\U0001F43B", "eye": "\U0001F441", "fox": "\U0001F98A",
    "gun": "\U0001F52B", "hat": "\U0001F3A9", "hut": "\U0001F6D6", "key": "\U0001F511",
    "owl": "\U0001F989", "pen": "\U0001F58A", "rat": "\U0001F400", "sea": "\U0001F30A",
    "sun": "\u2600",
}


def _cave(side):
    """A cave mouth: an arch darker than the mountain, round at the top and flat at the bottom."""
    def draw(d, k):
        s = side * k
        d.ellipse([0, 0, s - 1, s * 0.9], fill=CAVE_COLOUR)
        d.rectangle([0, s * 0.45, s - 1, s - 1], fill=CAVE_COLOUR)
    return supersampled((side, side), draw)


def _needs_set(word):
    return any(code != CAVE and code not in drawings.names() for code, *_ in TWEMOJI[word])


def _layer(ctx, code, side):
    if code == CAVE:
        return _cave(side)
    if code in drawings.names():
        return drawings.drawing(code, side)
    return twemoji.render(ctx, code, side)


def _twemoji_picture(ctx, word, size):
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    for code, frac, cx, cy in TWEMOJI[word]:
        side = max(1, round(size * frac))
        layer = _layer(ctx, code, side)
        img.alpha_composite(layer, (round(size * cx - layer.width / 2), round(size * cy - layer.height / 2)))
    return img


def _noto_picture(word, size):
    font = ImageFont.truetype(NOTO, 109)
    img = Image.new("RGBA", (160, 160), (0, 0, 0, 0))
    ImageDraw.Draw(img).text((80, 80), EMOJI[word], font=font, embedded_color=True, anchor="mm")
    bbox = img.getbbox() or (0, 0, 160, 160)
    img = img.crop(bbox)
    side = max(img.size)
    square = Image.new("RGBA", (side, side), (0, 0, 0, 0))
    square.paste(img, ((side - img.width) // 2, (side - img.height) // 2))
    return square.resize((size, size), Image.LANCZOS)


def picture(word: str, size: int, ctx=None) -> Image.Image:
    if word not in TWEMOJI:
        raise ValueError(f"pictures: no picture for the word '{word}'")
    if not _needs_set(word) or (ctx is not None and twemoji.available(ctx)):
        return _twemoji_picture(ctx, word, size)
    return _noto_picture(word, size)


def sprites(ctx):
    return []
