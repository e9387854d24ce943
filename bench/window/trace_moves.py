#!/usr/bin/python3
"""Prints the xdotool arguments that trace a tracing room's strokes with the
mouse in a real window: each stroke from its start, in writing order, the
button held along it and let go at its end, 60 moves a second. Room points
go to the screen through the window's position and letterbox.

  trace_moves.py --assets build/assets --room rm_alphabet_caps_a --window X Y W H
"""
import argparse
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
from trace_script import read_paths  # noqa: E402


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--assets", required=True)
    ap.add_argument("--room", required=True)
    ap.add_argument("--window", nargs=4, type=float, required=True, metavar=("X", "Y", "W", "H"))
    ap.add_argument("--step", type=float, default=8.0, help="room pixels a move")
    args = ap.parse_args()
    strokes = read_paths(Path(args.assets)).get(args.room)
    if not strokes:
        sys.exit(f"trace_moves: no strokes for {args.room} in {args.assets}/data/tracing_paths.txt")
    x0, y0, w, h = args.window
    s = min(w / 1920, h / 1080)
    ox, oy = x0 + (w - 1920 * s) / 2, y0 + (h - 1080 * s) / 2

    def screen(p):
        return f"{round(ox + p[0] * s)} {round(oy + p[1] * s)}"

    out = []
    for stroke in strokes:
        out += [f"mousemove {screen(stroke[0])}", "sleep 0.05", "mousedown 1", "sleep 0.05"]
        at = stroke[0]
        for a, b in zip(stroke, stroke[1:]):
            n = max(1, math.ceil(math.dist(a, b) / args.step))
            for i in range(1, n + 1):
                p = (a[0] + (b[0] - a[0]) * i / n, a[1] + (b[1] - a[1]) * i / n)
                if math.dist(at, p) >= args.step or (b is stroke[-1] and i == n):
                    out += [f"mousemove {screen(p)}", "sleep 0.0166"]
                    at = p
        out += ["sleep 0.05", "mouseup 1", "sleep 0.1"]
    print(" ".join(out))


if __name__ == "__main__":
    main()
