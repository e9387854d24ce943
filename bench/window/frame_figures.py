#!/usr/bin/python3
"""The figures of one windowed celebration run of bench/perf.sh, from the
pictures the window put on the screen (FRAME_TIMES_FILE, written by the
frame_times library) and the app's event log as stamped by stamp_lines.py.

  frame_figures.py LABEL FRAME_TIMES STAMPED_LOG TRACE_END TAP NEXT_ROOM

TRACE_END is the wall time the finger left the glyph, TAP the wall time of
the tap on Next that was taken (its release). Frame times count from
TRACE_END to the next room's first picture: the worst, the 99th percentile
and the longest wait between two pictures. Next to the next room is counted
in frames from the frame the tap was taken in (its click) to the frame the
next room was entered in, and in ms from the tap's release to when the next
room's entry reached the log (it is written once that frame's picture is
on the screen).
"""
import json
import math
import sys


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, max(0, math.ceil(p / 100 * len(ordered)) - 1))]


def main():
    label, times_path, log_path = sys.argv[1:4]
    trace_end, tap = float(sys.argv[4]), float(sys.argv[5])
    next_room = sys.argv[6]
    records = []
    for line in open(log_path):
        stamp, text = line.rstrip("\n").split("\t", 1)
        records.append((float(stamp), json.loads(text)))
    click = next(((t, r) for t, r in records
                  if t >= tap and r["type"] == "sound" and r["sound"] == "snd_button"), None)
    room = next(((t, r) for t, r in records if r["type"] == "room" and r["room"] == next_room), None)
    if not click or not room:
        sys.exit(f"{label}: the log has no {'click on Next' if not click else 'entry of ' + next_room}")
    pictures = []
    for line in open(times_path):
        wall, busy, since, _ = line.split()
        pictures.append((float(wall), float(busy), float(since)))
    during = [p for p in pictures if trace_end <= p[0] <= room[0]]
    if not during:
        sys.exit(f"{label}: no pictures between the end of the trace and {next_room}")
    busy = [p[1] for p in during]
    gaps = [p[2] for p in during[1:]]
    frames = room[1]["frame"] - click[1]["frame"]
    worst = sorted(during, key=lambda p: -p[1])[:5]
    where = ", ".join(f"{p[1]:.0f} ms at {p[0] - trace_end:+.2f} s" for p in sorted(worst))
    print(f"{label}: {len(during)} pictures in {room[0] - trace_end:.1f} s from the trace's end to {next_room};"
          f" worst frame {max(busy):.1f} ms, 99th percentile {percentile(busy, 99):.1f} ms,"
          f" median {percentile(busy, 50):.1f} ms; longest between pictures {max(gaps, default=0):.1f} ms;"
          f" Next to the next room {frames} frames, {(room[0] - tap) * 1000:.0f} ms"
          f" (tapped at {tap - trace_end:+.2f} s); the worst five: {where}")


if __name__ == "__main__":
    main()
