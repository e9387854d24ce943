#!/usr/bin/python3
"""Writes a headless script that traces a tracing room's strokes as a child
would: each stroke from its start, in writing order, a few pixels a frame.

  tools/trace_script.py --assets build/assets --room rm_alphabet_caps_a > a.script
  build/tracespell --headless --render --room rm_alphabet_caps_a --script a.script

--strokes 1.5 stops halfway along the second stroke with the finger still down,
and --shot FILE ends the script with a screenshot (for looking at a room
mid-trace); without --strokes the whole glyph is traced and the celebration
is waited for.
"""
import argparse
import math
from pathlib import Path


def read_paths(assets: Path):
    rooms, current = {}, None
    for line in (assets / "data" / "tracing_paths.txt").read_text().splitlines():
        if line.startswith("#") or not line.strip():
            continue
        head, *rest = line.split()
        if head == "room":
            current = rooms.setdefault(rest[0], [])
        else:
            current.append([tuple(float(v) for v in xy.split(",")) for xy in rest])
    return rooms


def along(points, fraction):
    """The path cut off at that fraction of its length."""
    total = sum(math.dist(a, b) for a, b in zip(points, points[1:]))
    out, left = [points[0]], total * fraction
    for a, b in zip(points, points[1:]):
        d = math.dist(a, b)
        if d >= left:
            t = left / d if d else 0
            out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
            return out
        out.append(b)
        left -= d
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--assets", required=True)
    ap.add_argument("--room", required=True)
    ap.add_argument("--strokes", type=float, help="strokes to trace, e.g. 1.5; the finger stays down at the end")
    ap.add_argument("--step", type=float, default=8.0, help="pixels a frame")
    ap.add_argument("--shot", help="end with a screenshot to this file")
    args = ap.parse_args()
    strokes = read_paths(Path(args.assets))[args.room]
    part = args.strokes if args.strokes is not None else len(strokes)
    out = ["frames 1"]
    for i, stroke in enumerate(strokes):
        if i >= part:
            break
        points = along(stroke, min(1.0, part - i)) if part - i < 1 else stroke
        x, y = points[0]
        out += [f"pointer {x:.1f} {y:.1f}", "down", "frames 1"]
        at = points[0]
        for p in points[1:]:
            if math.dist(at, p) >= args.step or p is points[-1]:
                out += [f"pointer {p[0]:.1f} {p[1]:.1f}", "frames 1"]
                at = p
        if part - i >= 1:
            out += ["up", "frames 1"]
    out.append("frames 8" if args.strokes is not None else "frames 200")
    if args.shot:
        out.append(f"shot {args.shot}")
    print("\n".join(out))


if __name__ == "__main__":
    main()
