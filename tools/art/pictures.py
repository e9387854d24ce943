"""Pictures of the 23 words, shared by the word buttons and the spelling rooms.

picture(word, size) gives a square RGBA image of the word's picture. This
first version draws Noto Color Emoji's bitmaps (136 px, scaled); the
spelling art replaces it with vector pictures.
"""
from PIL import Image, ImageDraw, ImageFont

NOTO = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
EMOJI = {
    "ant": "\U0001F41C", "bag": "\U0001F45C", "bat": "\U0001F987", "bus": "\U0001F68C",
    "car": "\U0001F697", "cat": "\U0001F431", "cup": "\u2615", "den": "\U0001F43B",
    "eye": "\U0001F441", "fan": "\U0001F32C", "fox": "\U0001F98A", "gun": "\U0001F52B",
    "hat": "\U0001F3A9", "hut": "\U0001F6D6", "jug": "\U0001F95B", "key": "\U0001F511",
    "owl": "\U0001F989", "pen": "\U0001F58A", "pot": "\U0001F372", "rat": "\U0001F400",
    "sea": "\U0001F30A", "sun": "\u2600", "van": "\U0001F690",
}


def picture(word: str, size: int) -> Image.Image:
    font = ImageFont.truetype(NOTO, 109)
    img = Image.new("RGBA", (160, 160), (0, 0, 0, 0))
    ImageDraw.Draw(img).text((80, 80), EMOJI[word], font=font, embedded_color=True, anchor="mm")
    bbox = img.getbbox() or (0, 0, 160, 160)
    img = img.crop(bbox)
    side = max(img.size)
    square = Image.new("RGBA", (side, side), (0, 0, 0, 0))
    square.paste(img, ((side - img.width) // 2, (side - img.height) // 2))
    return square.resize((size, size), Image.LANCZOS)


def sprites(ctx):
    return []
