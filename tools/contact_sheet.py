#!/usr/bin/python3
"""Renders the starting picture of every tracing room into one PNG, for a
person to review all the traced content at a glance: the glyph as the room
shows it (obj_zero, frame 0), the stars and placeholders of the chains (first
stars ringed in their chain's colour) and the invisible dots as small marks.

  tools/contact_sheet.py --assets build/assets --out build/contact-sheet.png
  tools/contact_sheet.py --assets build/assets --room rm_alphabet_caps_a --out a.png

It reads what the build made (rooms/*.layout, sprites.txt, sprites/*.png),
so it shows exactly what the app loads. With --room it draws that one room
at full size, with --frame 1 the finished glyph instead.
"""
import argparse
from pathlib import Path

from PIL import Image, ImageDraw

from content import SECTIONS

ROOM_W, ROOM_H = 1920, 1080
CHAIN_COLOURS = {"obj_star": (220, 40, 40), "obj_star_side_1": (30, 110, 230), "obj_third_star": (30, 160, 60)}


def read_sprites(assets: Path):
    table = {}
    for line in (assets / "sprites.txt").read_text().splitlines():
        if line.startswith("#") or not line.strip():
            continue
        w = line.split()
        table[w[0]] = {"origin": (float(w[3]), float(w[4])), "frames": int(w[5])}
    return table


def read_rooms(assets: Path):
    rooms, current = {}, None
    for path in sorted((assets / "rooms").glob("*.layout")):
        for raw in path.read_text().splitlines():
            words = raw.split("#", 1)[0].split()
            if not words:
                continue
            if words[0] == "room":
                current = rooms.setdefault(words[1], {"background": (255, 255, 255), "placed": []})
                for opt in words[2:]:
                    if opt.startswith("background="):
                        current["background"] = tuple(int(v) for v in opt.split("=")[1].split(","))
            elif current is not None:
                options = dict(o.split("=", 1) for o in words[3:] if "=" in o)
                current["placed"].append((words[0], float(words[1]), float(words[2]), options))
    return rooms


def default_sprite(kind):
    if kind == "obj_dot":
        return None
    if kind.endswith("_dummy"):
        return "spr_star_dummy"
    if "star" in kind:
        return "spr_star"
    return None


def render_room(assets, sprites, room, frame=0):
    img = Image.new("RGBA", (ROOM_W, ROOM_H), room["background"] + (255,))
    d = ImageDraw.Draw(img)
    d.rectangle([ROOM_W - 192, 0, ROOM_W, ROOM_H], fill=(235, 235, 235, 255))  # the palette's place
    cache = {}

    def paste(name, x, y, index=0):
        if name not in sprites:
            return False
        key = (name, index)
        if key not in cache:
            cache[key] = Image.open(assets / "sprites" / f"{name}_{index}.png").convert("RGBA")
        ox, oy = sprites[name]["origin"]
        img.alpha_composite(cache[key], (int(round(x - ox)), int(round(y - oy))))
        return True

    placed = room["placed"]
    for kind, x, y, opt in placed:
        if kind == "obj_zero":
            paste(opt.get("sprite", "spr_zero"), x, y, frame)
    if frame == 0:
        for kind, x, y, opt in placed:
            if kind == "obj_dot":
                d.ellipse([x - 5, y - 5, x + 5, y + 5], fill=(90, 90, 200, 255))
        for kind, x, y, opt in placed:
            sprite = opt.get("sprite", default_sprite(kind))
            if sprite and kind != "obj_zero":
                paste(sprite, x, y)
            if kind in CHAIN_COLOURS:
                d.ellipse([x - 62, y - 62, x + 62, y + 62], outline=CHAIN_COLOURS[kind] + (255,), width=8)
    for x, y in ((1600, 992), (1408, 992), (130, 130)):  # Next, Refresh, home
        d.rectangle([x - 80, y - 80, x + 80, y + 80], outline=(200, 200, 200, 255), width=3)
    return img


def tracing_room_names():
    return [item.room for s in SECTIONS.values() if s.narrator for item in s.items]


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--assets", required=True, help="the build's assets folder")
    ap.add_argument("--out", required=True)
    ap.add_argument("--room", help="draw only this room, at full size")
    ap.add_argument("--frame", type=int, default=0, help="glyph frame: 0 to trace, 1 finished")
    ap.add_argument("--columns", type=int, default=10)
    ap.add_argument("--cell", type=int, default=384, help="width of one room on the sheet")
    args = ap.parse_args()
    assets = Path(args.assets)
    sprites, rooms = read_sprites(assets), read_rooms(assets)
    if args.room:
        render_room(assets, sprites, rooms[args.room], args.frame).convert("RGB").save(args.out)
        return
    names = [n for n in tracing_room_names() if n in rooms]
    cw, ch = args.cell, args.cell * ROOM_H // ROOM_W
    rows = (len(names) + args.columns - 1) // args.columns
    sheet = Image.new("RGB", (cw * args.columns, ch * rows), (255, 255, 255))
    for i, name in enumerate(names):
        cell = render_room(assets, sprites, rooms[name], args.frame).convert("RGB").resize((cw, ch), Image.LANCZOS)
        ImageDraw.Draw(cell).rectangle([0, 0, cw - 1, ch - 1], outline=(180, 180, 180))
        sheet.paste(cell, ((i % args.columns) * cw, (i // args.columns) * ch))
    sheet.save(args.out)


if __name__ == "__main__":
    main()
