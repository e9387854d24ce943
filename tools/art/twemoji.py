"""Twemoji's SVG pictures, fetched once by the build and rendered at any size.

The set comes from the npm registry as the package @twemoji/svg, pinned to
one version and checked against its SHA-256 before use. The tarball is kept
in the build folder (twemoji/), so the registry is asked only once. Offline,
put the tarball's path in $TRACESPELL_TWEMOJI_TGZ. When neither works the
build stops with what to do, unless it was told to fall back
(ctx.allow_bitmap_pictures): then available() is False and the callers use
Noto Color Emoji's bitmaps, with a warning on standard error.

Twemoji graphics: copyright Twitter, Inc and other contributors, licensed
CC-BY 4.0 (https://creativecommons.org/licenses/by/4.0/).
"""
import hashlib
import io
import os
import subprocess
import sys
import tarfile
from pathlib import Path

from PIL import Image

PACKAGE = "@twemoji/svg"
VERSION = "15.0.0"
SHA256 = "1d2907557a422c7c4e3feca50ef915c39da1db3d76b4a4d7e73fb59bce4403c3"
TARBALL = f"twemoji-svg-{VERSION}.tgz"

_svgs = None  # code point file stem -> SVG bytes, once loaded
_warned = False


def _checked(path: Path) -> bool:
    return path.is_file() and hashlib.sha256(path.read_bytes()).hexdigest() == SHA256


def _fetch(folder: Path) -> Path:
    """The pinned tarball, from $TRACESPELL_TWEMOJI_TGZ, the build folder or npm; None if none checks out."""
    given = os.environ.get("TRACESPELL_TWEMOJI_TGZ")
    if given:
        return Path(given) if _checked(Path(given)) else None
    path = folder / TARBALL
    if _checked(path):
        return path
    folder.mkdir(parents=True, exist_ok=True)
    try:
        subprocess.run(["npm", "pack", f"{PACKAGE}@{VERSION}", "--pack-destination", str(folder),
                        "--fetch-retries=1", "--fetch-timeout=30000"],
                       capture_output=True, timeout=120, check=True)
    except (OSError, subprocess.SubprocessError):
        return None
    return path if _checked(path) else None


def _load(ctx):
    global _svgs, _warned
    if _svgs is not None:
        return _svgs
    _svgs = {}
    path = _fetch(ctx.out.parent / "twemoji")
    if path is None:
        if not ctx.allow_bitmap_pictures:
            raise ValueError(f"twemoji: {PACKAGE}@{VERSION} (sha256 {SHA256[:12]}...) cannot be had: `npm pack` "
                             "failed or is not installed (Debian package npm) and $TRACESPELL_TWEMOJI_TGZ names "
                             "no such tarball. Install npm and connect to the registry, set "
                             "TRACESPELL_TWEMOJI_TGZ to the tarball, or configure with "
                             "-DTRACESPELL_BITMAP_PICTURES=ON to build blurred bitmap pictures instead")
        if not _warned:
            print(f"build_assets: warning: {PACKAGE}@{VERSION} (sha256 {SHA256[:12]}...) is not available; "
                  "pictures fall back to Noto Color Emoji bitmaps, which blur when enlarged. "
                  "Set TRACESPELL_TWEMOJI_TGZ to the tarball to build offline.", file=sys.stderr)
            _warned = True
        return _svgs
    with tarfile.open(path) as tar:
        for member in tar.getmembers():
            name = Path(member.name)
            if member.isfile() and name.suffix == ".svg":
                _svgs[name.stem] = tar.extractfile(member).read()
    return _svgs


def available(ctx) -> bool:
    return bool(_load(ctx))


def render(ctx, code: str, size: int) -> Image.Image:
    """The picture of one code point file (e.g. "1f41c") as a size x size RGBA image."""
    svg = _load(ctx).get(code)
    if svg is None:
        raise ValueError(f"twemoji: {PACKAGE}@{VERSION} has no picture {code}.svg")
    r = subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-f", "png"],
                       input=svg, capture_output=True)
    if r.returncode != 0:
        raise ValueError(f"twemoji: rsvg-convert failed on {code}.svg: {r.stderr.decode().strip()}")
    return Image.open(io.BytesIO(r.stdout)).convert("RGBA")


def sprites(ctx):
    """A helper of the other art modules: it makes no sprites of its own."""
    return []
