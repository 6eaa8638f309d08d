#!/usr/bin/env python3
"""Writes a 1080p front/rear pair of camera clips for the playing benchmark.

usage: make_pair.py DIR [SECONDS]

ffmpeg encodes two 1920x1080 H.264 clips at 30 frames a second (default 16 s), with the film
grain of a real camera (noise) at a camera's bit rate (14 Mbit/s): the
front file the testsrc2 pattern with an AAC tone, the rear file the SMPTE bars without sound.
After "moov" each file gets the camera's elements as top-level boxes: "IDIT" (the start time),
"gpsa" (10 GPS records a second), "gsea" (rate byte 25: 50 G-sensor samples a second), "gps0"
and "gsen". The pair is DIR/DCIM/MOVIE/MOVI0001F.MOV and MOVI0001R.MOV.
"""
import math
import os
import struct
import subprocess
import sys
from datetime import datetime, timedelta

GPS_PER_SECOND = 10
GSENSOR_RATE_BYTE = 25  # samples per ms = rate / 500
START = datetime(2026, 5, 16, 9, 0, 0)


def encode(path, seconds, front):
    picture = "testsrc2=size=1920x1080:rate=30" if front else "smptebars=size=1920x1080:rate=30"
    sound = ["-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000"] if front else []
    audio = ["-map", "1:a", "-c:a", "aac", "-b:a", "128k"] if front else []
    subprocess.run(
        ["ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i", picture, *sound,
         "-map", "0:v", "-vf", "noise=alls=8:allf=t", *audio,
         "-t", str(seconds), "-c:v", "libx264", "-preset", "veryfast", "-b:v", "14M",
         "-maxrate", "16M", "-bufsize", "28M", "-g", "30",
         "-pix_fmt", "yuv420p", "-threads", "3", "-f", "mov", path],
        check=True)


def nmea(degrees):
    whole = math.trunc(degrees)
    return whole * 100.0 + (degrees - whole) * 60.0


def gps_block(seconds):
    out = b""
    for i in range(seconds * GPS_PER_SECOND):
        t = i / GPS_PER_SECOND
        clock = START + timedelta(seconds=int(t))
        heading = (t * 11.0) % 360.0  # a slow circle: the compass turns on every record
        lat = 48.2 + 0.0002 * math.sin(math.radians(heading))
        lon = 16.37 + 0.0003 * math.cos(math.radians(heading))
        speed = int(40 + 20 * math.sin(t / 3.0))
        out += struct.pack("<ddiHBBBBBBBBH", nmea(lat), nmea(lon), 170, speed, clock.year - 2000,
                           clock.month, clock.day, clock.hour, clock.minute, clock.second,
                           int(round(heading / 2.0)) % 180, 1, 0)
    return out


def gsensor_block(seconds):
    per_second = GSENSOR_RATE_BYTE * 1000 // 500
    out = bytearray()
    for j in range(seconds * per_second):
        t = j / per_second
        for v in (8 * math.sin(t * 2.0), 6 * math.cos(t * 1.3), 43 + 4 * math.sin(t * 9.0)):
            out += struct.pack("<b", int(round(v)))
    return bytes(out)


def boxes(seconds):
    elements = [
        (b"IDIT", START.strftime("%Y-%m-%d %H:%M:%S").encode() + b"\0"),
        (b"gpsa", struct.pack("<I", GPS_PER_SECOND)),
        (b"gsea", struct.pack("<I", GSENSOR_RATE_BYTE)),
        (b"gps0", gps_block(seconds)),
        (b"gsen", gsensor_block(seconds)),
    ]
    return b"".join(struct.pack(">I", 8 + len(data)) + code + data for code, data in elements)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    seconds = int(sys.argv[2]) if len(sys.argv) == 3 else 16
    folder = os.path.join(sys.argv[1], "DCIM", "MOVIE")
    os.makedirs(folder, exist_ok=True)
    tail = boxes(seconds)
    for name, front in (("MOVI0001F.MOV", True), ("MOVI0001R.MOV", False)):
        path = os.path.join(folder, name)
        encode(path + ".part", seconds, front)
        with open(path + ".part", "ab") as f:
            f.write(tail)
        os.replace(path + ".part", path)
        print(path)


if __name__ == "__main__":
    main()
