#!/usr/bin/python3
"""Builds the app's assets folder from the sources in the repository.

  rooms/*.layout   copied from assets/rooms, plus the layouts that the
                   generators in tools/rooms/ write
  sprites.txt      the sprite table, and sprites/NAME_I.png, from the art
                   modules in tools/art/ (each defines sprites(ctx))
  sounds/NAME.ogg  from the tables assets/sounds/*.tsv (see tools/sounds/)
  data/            copied from assets/data (glyph strokes and other tables)
  icon.png         the window's icon, the desktop icon (make_icon.py) at 128 pixels

Every step is incremental: an output is remade only when what it is made from
changed. A bad table stops the build with the file, the line and the fault.
"""
import argparse
import importlib.util
import os
import shutil
import sys
from pathlib import Path

from PIL import Image

TOOLS = Path(__file__).resolve().parent
sys.path.insert(0, str(TOOLS))

from art.common import ArtContext, write_sprites  # noqa: E402
from sounds.make import build_sounds  # noqa: E402
import make_icon  # noqa: E402


def load_modules(folder: Path):
    mods = []
    for path in sorted(folder.glob("*.py")):
        if path.name.startswith("_") or path.stem == "common":
            continue
        spec = importlib.util.spec_from_file_location(f"{folder.name}_{path.stem}", path)
        mod = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(mod)
        mods.append(mod)
    return mods


def sync_tree(src: Path, dst: Path, pattern: str):
    dst.mkdir(parents=True, exist_ok=True)
    wanted = set()
    if src.is_dir():
        for f in sorted(src.rglob(pattern)):
            rel = f.relative_to(src)
            wanted.add(rel)
            out = dst / rel
            out.parent.mkdir(parents=True, exist_ok=True)
            if not out.exists() or out.read_bytes() != f.read_bytes():
                shutil.copyfile(f, out)
    return wanted


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--src", required=True, help="the repository's root")
    ap.add_argument("--out", required=True, help="the assets folder to build")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--skip-sounds", action="store_true")
    ap.add_argument("--allow-bitmap-pictures", action="store_true",
                    help="fall back to Noto Color Emoji's bitmaps when Twemoji cannot be had")
    args = ap.parse_args()
    src = Path(args.src).resolve()
    out = Path(args.out).resolve()
    out.mkdir(parents=True, exist_ok=True)

    sync_tree(src / "assets" / "data", out / "data", "*")
    ctx = ArtContext(src=src, out=out, allow_bitmap_pictures=args.allow_bitmap_pictures)

    # Layouts: the committed ones, then the generated ones.
    rooms = out / "rooms"
    wanted = sync_tree(src / "assets" / "rooms", rooms, "*.layout")
    for mod in load_modules(TOOLS / "rooms"):
        for name, text in mod.layouts(ctx).items():
            wanted.add(Path(name))
            path = rooms / name
            if not path.exists() or path.read_text() != text:
                path.write_text(text)
    for stale in rooms.glob("*.layout"):
        if stale.relative_to(rooms) not in wanted:
            stale.unlink()

    sprites = []
    for mod in load_modules(TOOLS / "art"):
        sprites.extend(mod.sprites(ctx))
    write_sprites(sprites, out)
    icon = out / "icon.png"
    if not icon.exists() or icon.stat().st_mtime < (TOOLS / "make_icon.py").stat().st_mtime:
        make_icon.draw_icon().resize((128, 128), Image.LANCZOS).save(icon, optimize=True)

    if not args.skip_sounds:
        build_sounds(sorted((src / "assets" / "sounds").glob("*.tsv")), out / "sounds", args.jobs, TOOLS)


if __name__ == "__main__":
    try:
        main()
    except ValueError as e:
        print(f"build_assets: {e}", file=sys.stderr)
        sys.exit(1)
