#!/usr/bin/python3
"""Follows a file as a program writes it and copies each complete line to OUT
with the wall-clock time it was first seen in front (unix seconds, a tab,
the line), looking every millisecond, until the process PID has ended.

  stamp_lines.py FILE OUT PID
"""
import os
import sys
import time


def main():
    path, out_path, pid = sys.argv[1], sys.argv[2], int(sys.argv[3])
    while not os.path.exists(path):
        time.sleep(0.001)
    with open(path, "rb") as f, open(out_path, "w", buffering=1) as out:
        pending = b""
        while True:
            chunk = f.read()
            if chunk:
                now = time.time()
                pending += chunk
                *lines, pending = pending.split(b"\n")
                for line in lines:
                    out.write(f"{now:.6f}\t{line.decode()}\n")
                continue
            try:
                os.kill(pid, 0)
            except ProcessLookupError:
                return
            time.sleep(0.001)


if __name__ == "__main__":
    main()
