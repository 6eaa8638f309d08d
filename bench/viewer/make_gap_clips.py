#!/usr/bin/env python3
"""Writes two back-to-back camera clips of one recording for the clip-to-clip gap benchmark.

usage: make_gap_clips.py DIR [SECONDS]

Two front clips of 640x360 H.264 at 30 frames a second (default 4 s each; the demo card's size,
so that the figure is the opening of the next clip rather than the decoding of a large picture),
with the camera's elements of make_pair.py (their "IDIT" start times SECONDS apart, so that the
viewer groups them into one recording): the first shows the testsrc2 pattern and ends with one
second of plain red, the second starts with one second of plain blue and goes on with the
pattern. The time from the end of the red second to the first blue picture is the gap between
the clips. The clips are DIR/DCIM/MOVIE/MOVI0001F.MOV and MOVI0002F.MOV.
"""
import os
import subprocess
import sys
from datetime import timedelta

import make_pair

SIZE = "640x360"


def encode(path, seconds, plain, plain_first):
    pattern = f"testsrc2=size={SIZE}:rate=30:duration={seconds - 1}"
    colour = f"color=c={plain}:size={SIZE}:rate=30:duration=1"
    first, second = (colour, pattern) if plain_first else (pattern, colour)
    subprocess.run(
        ["ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i", first, "-f", "lavfi",
         "-i", second, "-filter_complex", "[0:v][1:v]concat=n=2:v=1[v]", "-map", "[v]",
         "-c:v", "libx264", "-preset", "veryfast", "-b:v", "2M", "-g", "30",
         "-pix_fmt", "yuv420p", "-f", "mov", path],
        check=True)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    seconds = int(sys.argv[2]) if len(sys.argv) == 3 else 4
    folder = os.path.join(sys.argv[1], "DCIM", "MOVIE")
    os.makedirs(folder, exist_ok=True)
    start = make_pair.START
    for index, (plain, plain_first) in enumerate((("red", False), ("blue", True))):
        make_pair.START = start + timedelta(seconds=index * seconds)
        path = os.path.join(folder, f"MOVI000{index + 1}F.MOV")
        encode(path + ".part", seconds, plain, plain_first)
        with open(path + ".part", "ab") as f:
            f.write(make_pair.boxes(seconds))
        os.replace(path + ".part", path)
        print(path)


if __name__ == "__main__":
    main()
