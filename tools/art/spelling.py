"""Art of the spelling rooms.

  spr_spell_letter_a .. _z   the letter tiles: the small letter in Andika
                             Bold, white with a dark edge, on a bright
                             rounded tile of its own colour
  spr_spell_word_tile        the word tile: a speaker on a white tile
  spr_spelling_ant .. _van   the word pictures (pictures.py), large
  spr_spell_finale           the picture of the closing room: every word's
                             picture in a ring around a trophy
"""
import colorsys
import math

from PIL import Image, ImageDraw

from art import pictures, twemoji
from art.common import Sprite, rounded_box
from content import WORDS

TILE = 230          # letter and word tiles, room pixels
PICTURE = 600       # the word pictures: the largest thing in the room
SPEAKER = "1f50a"   # Twemoji's speaker with sound waves
TROPHY = "1f3c6"
FINALE = 800        # the closing room's picture


# The letters in their order around the colour wheel. Found once by a search
# so that any two different letters of one word lie at least 6 of the 26
# steps (83 degrees) apart: the three tiles of a word never look alike.
WHEEL = "ncoizkdauwxmqetgvflspryhjb"


def letter_colour(letter):
    hue = WHEEL.index(letter) / len(WHEEL)
    # yellows and greens are darkened more so that the white letter stays clear on them
    value = 0.78 if 0.1 < hue < 0.56 else 0.9
    r, g, b = colorsys.hsv_to_rgb(hue, 0.8, value)
    return (round(r * 255), round(g * 255), round(b * 255), 255)


def letter_tile(ctx, letter):
    colour = letter_colour(letter)
    edge = tuple(round(c * 0.6) for c in colour[:3]) + (255,)
    img = rounded_box((TILE, TILE), 40, colour, outline=edge, width=8)
    k = 4
    big = Image.new("RGBA", (TILE * k, TILE * k), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    font = ctx.font(172 * k)
    # Every tile shares one baseline, as on a written line: the span from the
    # top of "d" to the foot of "p" is centred, each letter centred across.
    top = d.textbbox((0, 0), "d", font=font, anchor="ls")[1]
    foot = d.textbbox((0, 0), "p", font=font, anchor="ls")[3]
    left, _, right, _ = d.textbbox((0, 0), letter, font=font, anchor="ls", stroke_width=6 * k)
    x = (TILE * k - (right - left)) / 2 - left
    y = (TILE * k - (foot - top)) / 2 - top
    d.text((x, y + 5 * k), letter, font=font, anchor="ls", fill=(0, 0, 0, 70), stroke_width=6 * k,
           stroke_fill=(0, 0, 0, 70))
    d.text((x, y), letter, font=font, anchor="ls", fill=(255, 255, 255, 255), stroke_width=6 * k, stroke_fill=edge)
    img.alpha_composite(big.resize((TILE, TILE), Image.LANCZOS))
    return img


def word_tile(ctx):
    img = rounded_box((TILE, TILE), 40, (255, 255, 255, 255), outline=(255, 170, 40, 255), width=10)
    side = 170
    if twemoji.available(ctx):
        icon = twemoji.render(ctx, SPEAKER, side)
    else:
        icon = _drawn_speaker(side)
    img.alpha_composite(icon, ((TILE - side) // 2, (TILE - side) // 2))
    return img


def _drawn_speaker(side):
    k = 4
    s = side * k
    big = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    grey = (70, 80, 90, 255)
    d.polygon([(s * .10, s * .38), (s * .28, s * .38), (s * .50, s * .18), (s * .50, s * .82),
               (s * .28, s * .62), (s * .10, s * .62)], fill=grey)
    for r in (.16, .28):
        d.arc([s * (.5 - r) + s * .1, s * (.5 - r), s * (.5 + r) + s * .1, s * (.5 + r)], -50, 50,
              fill=grey, width=int(s * .06))
    return big.resize((side, side), Image.LANCZOS)


def finale(ctx, size=FINALE):
    """Every word's picture on a ring around a trophy, for the closing room."""
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    small = size // 8
    radius = size / 2 - small / 2 - 4
    for i, word in enumerate(WORDS):
        a = 2 * math.pi * i / len(WORDS) - math.pi / 2
        pic = pictures.picture(word, small, ctx)
        img.alpha_composite(pic, (round(size / 2 + radius * math.cos(a) - small / 2),
                                  round(size / 2 + radius * math.sin(a) - small / 2)))
    trophy = size * 2 // 5
    if twemoji.available(ctx):
        img.alpha_composite(twemoji.render(ctx, TROPHY, trophy), ((size - trophy) // 2, (size - trophy) // 2))
    return img


def sprites(ctx):
    out = [Sprite(f"spr_spell_letter_{c}", [letter_tile(ctx, c)]) for c in "abcdefghijklmnopqrstuvwxyz"]
    out.append(Sprite("spr_spell_word_tile", [word_tile(ctx)]))
    for word in WORDS:
        out.append(Sprite(f"spr_spelling_{word}", [pictures.picture(word, PICTURE, ctx)]))
    out.append(Sprite("spr_spell_finale", [finale(ctx)], mask=("none",)))
    return out
