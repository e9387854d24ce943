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


from art import drawings, twemoji
from content import WORD_ITEMS

# word -> layers (Twemoji file stem or drawing name, size, centre x, centre y), bottom first: the
# words' "picture" in the content manifest.
TWEMOJI = {word: [tuple(layer) for layer in item.get("picture", list)] for word, item in WORD_ITEMS.items()}

NOTO = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
# The Noto fallback of the pictures that need the set (the drawn ones do not): the words' "emoji".
EMOJI = {word: item.raw["emoji"] for word, item in WORD_ITEMS.items() if "emoji" in item.raw}


def _needs_set(word):
    return any(code not in drawings.names() for code, *_ in TWEMOJI[word])


def _layer(ctx, code, side):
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
