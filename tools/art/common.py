"""Shared pieces of the art generators.

An art module in this folder defines sprites(ctx) and returns a list of
Sprite. Each frame is an RGBA PIL image; the origin is in the image's pixels;
the mask is the collision area: ("rect", l, t, r, b), ("ellipse", l, t, r, b)
or ("none",), in the image's pixels. write_sprites() writes the PNGs and the
sprite table (sprites.txt) that the app loads.
"""
from dataclasses import dataclass, field
from pathlib import Path
from typing import List, Optional, Tuple

from PIL import Image, ImageDraw, ImageFont

FONT_DIR = Path("/usr/share/fonts/truetype/andika")
ANDIKA = FONT_DIR / "Andika-Regular.ttf"
ANDIKA_BOLD = FONT_DIR / "Andika-Bold.ttf"


@dataclass
class ArtContext:
    src: Path
    out: Path

    def font(self, size: int, bold: bool = True) -> ImageFont.FreeTypeFont:
        return ImageFont.truetype(str(ANDIKA_BOLD if bold else ANDIKA), size)


@dataclass
class Sprite:
    name: str
    frames: List[Image.Image]
    origin: Optional[Tuple[float, float]] = None  # default: the centre
    mask: Tuple = field(default=None)  # default: the whole image

    def size(self):
        return self.frames[0].size


def write_sprites(sprites: List[Sprite], out: Path):
    folder = out / "sprites"
    folder.mkdir(parents=True, exist_ok=True)
    seen = set()
    lines = ["# name width height xorigin yorigin frames mask left top right bottom"]
    wanted = set()
    for s in sprites:
        if s.name in seen:
            raise ValueError(f"sprite {s.name} is made twice")
        seen.add(s.name)
        w, h = s.size()
        for i, frame in enumerate(s.frames):
            if frame.size != (w, h):
                raise ValueError(f"sprite {s.name}: frame {i} is {frame.size}, frame 0 is {(w, h)}")
            path = folder / f"{s.name}_{i}.png"
            wanted.add(path.name)
            frame = frame.convert("RGBA")
            tmp = path.with_suffix(".tmp.png")
            frame.save(tmp, optimize=False, compress_level=6)
            if path.exists() and path.read_bytes() == tmp.read_bytes():
                tmp.unlink()
            else:
                tmp.replace(path)
        ox, oy = s.origin if s.origin is not None else (w / 2, h / 2)
        mask = s.mask if s.mask is not None else ("rect", 0, 0, w, h)
        if mask[0] == "none":
            mask = ("none", 0, 0, 0, 0)
        lines.append(f"{s.name} {w} {h} {ox:g} {oy:g} {len(s.frames)} {mask[0]} " +
                     " ".join(f"{v:g}" for v in mask[1:]))
    for stale in folder.glob("*.png"):
        if stale.name not in wanted:
            stale.unlink()
    text = "\n".join(lines) + "\n"
    table = out / "sprites.txt"
    if not table.exists() or table.read_text() != text:
        table.write_text(text)


def rounded_box(size, radius, fill, outline=None, width=0, scale=4):
    """A smooth rounded rectangle (drawn large and scaled down)."""
    w, h = size
    big = Image.new("RGBA", (w * scale, h * scale), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    d.rounded_rectangle([0, 0, w * scale - 1, h * scale - 1], radius * scale, fill=fill,
                        outline=outline, width=width * scale)
    return big.resize((w, h), Image.LANCZOS)


def supersampled(size, draw_fn, scale=4):
    """Calls draw_fn(ImageDraw, scale) on a large canvas and scales it down, for smooth edges."""
    w, h = size
    big = Image.new("RGBA", (w * scale, h * scale), (0, 0, 0, 0))
    draw_fn(ImageDraw.Draw(big), scale)
    return big.resize((w, h), Image.LANCZOS)
