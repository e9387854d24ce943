#!/usr/bin/python3
"""Makes the desktop icon in the usual hicolor sizes:
OUT/hicolor/SIZExSIZE/apps/ID.png for every size, drawn once at 1024 pixels
and scaled down. The picture: a rounded tile with a rainbow stroke of paint
over a capital A (in Andika, the early readers' font) and a gold star."""
import argparse
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, str(Path(__file__).resolve().parent))
from art.title import star_points  # noqa: E402

SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
ANDIKA_BOLD = Path("/usr/share/fonts/truetype/andika/Andika-Bold.ttf")


def draw_icon(size=1024):
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    s = size / 1024
    d.rounded_rectangle([40 * s, 40 * s, 984 * s, 984 * s], radius=200 * s, fill=(255, 248, 225),
                        outline=(255, 170, 60), width=int(28 * s))
    font = ImageFont.truetype(str(ANDIKA_BOLD), int(760 * s))
    d.text((512 * s, 840 * s), "A", font=font, fill=(60, 120, 230), anchor="ms")
    # A stroke of paint across the letter, in the palette's first colours.
    for i, colour in enumerate(((255, 0, 0), (255, 160, 64), (255, 255, 0), (0, 128, 0))):
        y = (610 + i * 34) * s
        d.line([(170 * s, y + 40 * s), (500 * s, y - 20 * s), (860 * s, y + 30 * s)], fill=colour,
               width=int(40 * s), joint="curve")
    d.polygon(star_points(780 * s, 230 * s, 150 * s, 62 * s), fill=(255, 205, 40), outline=(225, 150, 0),
              width=int(14 * s))
    return img


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True, help="folder that receives hicolor/")
    ap.add_argument("--id", required=True, help="the icon's name (the app id)")
    args = ap.parse_args()
    big = draw_icon()
    for n in SIZES:
        folder = Path(args.out) / "hicolor" / f"{n}x{n}" / "apps"
        folder.mkdir(parents=True, exist_ok=True)
        big.resize((n, n), Image.LANCZOS).save(folder / f"{args.id}.png", optimize=True)


if __name__ == "__main__":
    try:
        main()
    except OSError as e:
        print(f"make_icon: {e}", file=sys.stderr)
        sys.exit(1)
