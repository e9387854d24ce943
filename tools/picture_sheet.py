#!/usr/bin/python3
"""Renders the 23 word pictures into one PNG, for a person to check at a
glance that each is what a young child would name: every picture as the
spelling rooms show it, on the rooms' background, with its word beneath.

  tools/picture_sheet.py --assets build/assets --out build/picture-sheet.png
  tools/picture_sheet.py --assets build/assets --cell 600 --out full.png

It reads what the build made (sprites.txt, sprites/spr_spelling_*.png and
the spelling layouts), so it shows exactly what the app loads; --cell 600
is the size a spelling room shows a picture at.
"""
import argparse
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

from contact_sheet import read_rooms, read_sprites

FONT = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf"
PREFIX = "spr_spelling_"


def word_pictures(sprites):
    """The words whose pictures the build made, in the sprite table's order."""
    return [name[len(PREFIX):] for name in sprites
            if name.startswith(PREFIX) and name != "spr_spelling_finale" and "_" not in name[len(PREFIX):]]


def spelling_background(rooms):
    for name, room in sorted(rooms.items()):
        if name.startswith("rm_spellings_3_words_"):
            return room["background"]
    return (255, 255, 255)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--assets", required=True, help="the build's assets folder")
    ap.add_argument("--out", required=True)
    ap.add_argument("--columns", type=int, default=6)
    ap.add_argument("--cell", type=int, default=300, help="side of one picture on the sheet (600: as a room shows it)")
    args = ap.parse_args()
    assets = Path(args.assets)
    sprites = read_sprites(assets)
    words = word_pictures(sprites)
    if not words:
        raise SystemExit(f"picture_sheet: no {PREFIX}* sprites in {assets / 'sprites.txt'}")
    background = spelling_background(read_rooms(assets))
    side, label = args.cell, max(16, args.cell // 8)
    font = ImageFont.truetype(FONT, label)
    rows = (len(words) + args.columns - 1) // args.columns
    sheet = Image.new("RGB", (side * args.columns, (side + label * 2) * rows), background)
    d = ImageDraw.Draw(sheet)
    for i, word in enumerate(words):
        x, y = (i % args.columns) * side, (i // args.columns) * (side + label * 2)
        path = assets / "sprites" / f"{PREFIX}{word}_0.png"
        with Image.open(path) as im:
            pic = im.convert("RGBA").resize((side, side), Image.LANCZOS)
        sheet.paste(pic, (x, y), pic)
        d.text((x + side / 2, y + side + label), word, font=font, fill=(60, 60, 60), anchor="mm")
    sheet.save(args.out)


if __name__ == "__main__":
    main()
