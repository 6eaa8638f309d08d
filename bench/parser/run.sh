#!/usr/bin/env bash
# Parses a tree of 2000 real clips (ffmpeg H.264 clips with the camera's telemetry appended,
# 1000 AVI and 1000 MOV, 10 s each) from the page cache with `velmor-clips info`, and in the
# same run with what a user would otherwise run: `ffprobe -show_format` per file and
# `exiftool -ee` over the tree. Prints whole-process times, clips per second and bytes read per
# clip (rchar of /proc/<pid>/io: the bytes the process got through read system calls).
#   [RUNS=3] bench/parser/run.sh [CLIPS] [SECONDS_PER_CLIP]      (defaults 2000 and 10)
set -euo pipefail
cd "$(dirname "$0")/../.."
clips=${1:-2000}
seconds=${2:-10}
out=build-bench
tree="$out/tree"

cmake -S . -B "$out/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMOR_CORE_ONLY=ON \
      -DVELMOR_TESTS=OFF >/dev/null
cmake --build "$out/build" -j 4 --target velmor-clips qor_core >/dev/null
clipsTool="$out/build/src/cli/velmor-clips"
support=(tests/support/ByteWriter.cpp tests/support/ContainerBuilder.cpp tests/support/CameraClip.cpp)
g++ -std=c++20 -O2 -Itests bench/parser/WriteTelemetry.cpp "${support[@]}" -o "$out/write-telemetry"
g++ -std=c++20 -O2 -Isrc bench/parser/CountBytes.cpp "$out/build/src/libqor_core.a" -o "$out/count-bytes"

if [ ! -f "$tree/.done-$clips-$seconds" ]; then
  rm -rf "$tree"
  mkdir -p "$tree"
  video=(-f lavfi -i "testsrc=size=640x360:rate=25" -f lavfi -i "sine=frequency=440:sample_rate=48000"
         -t "$seconds" -c:v libx264 -preset veryfast -pix_fmt yuv420p)
  ffmpeg -nostdin -v error -y "${video[@]}" -c:a pcm_s16le "$out/base.avi"
  ffmpeg -nostdin -v error -y "${video[@]}" -c:a aac "$out/base.mov"
  "$out/write-telemetry" "$seconds" "$out/tail.avi" "$out/tail.mov"
  cat "$out/base.avi" "$out/tail.avi" >"$out/clip.AVI"
  cat "$out/base.mov" "$out/tail.mov" >"$out/clip.MOV"
  for ((i = 0; i < clips; i++)); do
    dir="$tree/$(printf '%02d' $((i / 100)))"
    mkdir -p "$dir"
    if ((i % 2 == 0)); then cp "$out/clip.AVI" "$dir/$(printf 'FILE%04d.AVI' "$i")"
    else cp "$out/clip.MOV" "$dir/$(printf 'FILE%04d.MOV' "$i")"; fi
  done
  touch "$tree/.done-$clips-$seconds"
fi
find "$tree" -type f -name 'FILE*' | sort >"$out/files.txt"
total=$(wc -l <"$out/files.txt")
cat $(cat "$out/files.txt") >/dev/null # into the page cache

# measure NAME COMMAND...: runs the command in a shell whose /proc/<pid>/io, read before and
# after, gains the counters of the children it reaps; prints seconds, clips/s, KiB read per clip.
measure() {
  local name=$1
  shift
  bash -c '
    before=$(awk "/^rchar/ {print \$2}" /proc/$$/io)
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s.%N)
    after=$(awk "/^rchar/ {print \$2}" /proc/$$/io)
    echo "$start $end $((after - before))"' measure "$@" | {
    read -r start end bytes
    awk -v n="$name" -v s="$start" -v e="$end" -v b="$bytes" -v c="$total" \
      'BEGIN { t = e - s; printf "%-34s %8.2f s %10.0f clips/s %12.1f KiB/clip\n", n, t, c / t, b / c / 1024 }'
  }
}

probeAll() { while read -r f; do ffprobe -v error -show_format "$f"; done <"$1"; }
export -f probeAll

echo "$total clips ($(du -sh "$tree" | cut -f1)), $(ls -l "$out/clip.AVI" | awk '{print $5}') bytes per AVI, $(ls -l "$out/clip.MOV" | awk '{print $5}') per MOV"
for ((run = 1; run <= ${RUNS:-3}; run++)); do
  echo "-- run $run"
  measure "velmor-clips info --json" xargs -a "$out/files.txt" -d '\n' "$clipsTool" info --json
  measure "ffprobe -show_format (per file)" bash -c 'probeAll "$0"' "$out/files.txt"
  measure "exiftool -ee -r" exiftool -ee -r -q "$tree"
done
"$out/count-bytes" $(cat "$out/files.txt")
ok=$(xargs -a "$out/files.txt" -d '\n' "$clipsTool" info --json | grep -c '"ok": true')
echo "velmor-clips parsed $ok of $total clips"
