#!/usr/bin/env python3
"""Writes a card tree of real clips for the loading benchmark.

usage: make_tree.py DIR [CLIPS]

ffmpeg encodes two short base clips (H.264 in AVI with MP2 sound, H.264 in MOV with AAC sound);
every clip of the tree is one of them with the camera's telemetry appended after the movie
data, each with its own dated GPS track and G-sensor record. Half the clips are single-camera
AVI files (FILE0001.AVI ...), half front/rear MOV pairs (MOVI0001F.MOV, MOVI0001R.MOV ...), 100
clips per folder, each folder one recording of back-to-back 5 s clips.
"""
import os
import struct
import subprocess
import sys
import tempfile
from datetime import datetime, timedelta

CLIP_SECONDS = 5
PER_FOLDER = 100


def encode(path, container):
    audio = ["-c:a", "mp2"] if container == "avi" else ["-c:a", "aac"]
    subprocess.run(
        ["ffmpeg", "-nostdin", "-v", "error", "-y",
         "-f", "lavfi", "-i", "testsrc=size=320x240:rate=15",
         "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=22050",
         "-t", str(CLIP_SECONDS), "-c:v", "libx264", "-preset", "ultrafast",
         "-pix_fmt", "yuv420p", *audio, "-f", container, path],
        check=True)
    with open(path, "rb") as f:
        return f.read()


def gps_block(start):
    records = b""
    for i in range(CLIP_SECONDS):
        t = start + timedelta(seconds=i)
        lat = 4812.0 + i * 0.01  # ddmm.mmmm, Vienna
        lon = 1622.0 + i * 0.01
        records += struct.pack("<ddiHBBBBBBBB2x", lat, lon, 170, 40 + i, t.year - 2000,
                               t.month, t.day, t.hour, t.minute, t.second, 45, 1)
    return records


def elements(start, with_date):
    out = []
    if with_date:
        out.append((b"IDIT", start.strftime("%Y-%m-%d %H:%M:%S").encode() + b"\0"))
    out.append((b"gpsa", struct.pack("<I", 1)))
    out.append((b"gps0", gps_block(start)))
    out.append((b"gsea", struct.pack("<I", 5)))
    out.append((b"gsen", bytes((i * 7) % 256 for i in range(CLIP_SECONDS * 10 * 3))))
    return out


def avi_clip(base, start):
    # RIFF chunks after "idx1", inside the RIFF form: its size grows by what is appended.
    tail = b"".join(code + struct.pack("<I", len(data)) + data for code, data in elements(start, False))
    riff = bytearray(base + tail)
    riff[4:8] = struct.pack("<I", len(riff) - 8)
    return bytes(riff)


def mov_clip(base, start):
    tail = b"".join(struct.pack(">I", 8 + len(data)) + code + data for code, data in elements(start, True))
    return base + tail


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    root = sys.argv[1]
    total = int(sys.argv[2]) if len(sys.argv) == 3 else 2000
    with tempfile.TemporaryDirectory() as work:
        avi = encode(os.path.join(work, "base.avi"), "avi")
        mov = encode(os.path.join(work, "base.mov"), "mov")
    first = datetime(2026, 5, 16, 8, 0, 0)
    written = 0
    folder = 0
    while written < total:
        is_avi = folder % 2 == 0
        path = os.path.join(root, "DCIM", "%03d%s" % (100 + folder, "AVI" if is_avi else "MOV"))
        os.makedirs(path, exist_ok=True)
        recording = first + timedelta(hours=folder)
        for k in range(min(PER_FOLDER, total - written) if is_avi else min(PER_FOLDER, total - written) // 2):
            start = recording + timedelta(seconds=k * CLIP_SECONDS)
            number = written + 1
            if is_avi:
                files = {"FILE%04d.AVI" % number: avi_clip(avi, start)}
            else:
                clip = mov_clip(mov, start)
                files = {"MOVI%04dF.MOV" % number: clip, "MOVI%04dR.MOV" % number: clip}
            for name, data in files.items():
                with open(os.path.join(path, name), "wb") as f:
                    f.write(data)
                written += 1
        folder += 1
    print("%d clips in %s" % (written, root))


if __name__ == "__main__":
    main()
