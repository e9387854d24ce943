"""Shared pieces of the art generators.

An art module in this folder defines sprites(ctx) and returns a list of
Sprite. Each frame is an RGBA PIL image; the origin is in the image's pixels;
the mask is the collision area: ("rect", l, t, r, b), ("ellipse", l, t, r, b)
or ("none",), in the image's pixels. write_sprites() writes the PNGs and the
sprite table (sprites.txt) that the app loads.
"""
import struct
import zlib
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
    # Noto Color Emoji's bitmaps may stand in for Twemoji's pictures when
    # those cannot be had; otherwise the build stops.
    allow_bitmap_pictures: bool = False

    def font(self, size: int, bold: bool = True) -> ImageFont.FreeTypeFont:
        return ImageFont.truetype(str(ANDIKA_BOLD if bold else ANDIKA), size)


@dataclass
class Sprite:
    name: str
    frames: List[Image.Image]
    origin: Optional[Tuple[float, float]] = None  # default: the centre
    mask: Tuple = field(default=None)  # default: the whole image
    # zlib level of its PNGs. Level 1 decodes in about 40 % of the time of
    # level 6, at some 30 % more bytes: for a picture decoded while the app
    # starts, where its decoding is what the first frame waits for.
    compress_level: int = 6

    def size(self):
        return self.frames[0].size


def png_bytes(image: Image.Image, level: int = 6) -> bytes:
    """An RGBA image as a PNG whose rows are stored unfiltered (filter type 0)
    at a zlib level. The art is flat colour with soft edges: at level 6
    unfiltered rows compress about a fifth smaller than Pillow's per-row
    choice of filters and decode about a quarter faster (no filter to undo),
    with the same pixels."""
    w, h = image.size
    raw = image.tobytes()
    stride = w * 4
    rows = b"".join(b"\0" + raw[y * stride:(y + 1) * stride] for y in range(h))

    def chunk(kind: bytes, data: bytes) -> bytes:
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, level)) + chunk(b"IEND", b""))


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
            data = png_bytes(frame.convert("RGBA"), s.compress_level)
            if not path.exists() or path.read_bytes() != data:
                tmp = path.with_suffix(".tmp.png")
                tmp.write_bytes(data)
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
