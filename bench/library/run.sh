#!/usr/bin/env bash
# Loading benchmark: velmor-clips scan against exiftool -ee and ffprobe over the same tree of
# real clips, all from the page cache. Prints one Markdown table row per tool.
#
# usage: bench/library/run.sh [BUILD_DIR] [TREE_DIR] [CLIPS]
#   BUILD_DIR  the build folder holding src/cli/velmor-clips (default: build)
#   TREE_DIR   the clip tree; made with make_tree.py when missing (default: a folder in /tmp)
#   CLIPS      clips in a new tree (default: 2000)
# Needs: ffmpeg (making the tree), exiftool, ffprobe, strace, GNU time, python3.
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/../.."
build=${1:-build}
tree=${2:-${TMPDIR:-/tmp}/velmor-bench-tree}
count=${3:-2000}
clips_tool=$build/src/cli/velmor-clips
[ -x "$clips_tool" ] || { echo "build velmor-clips first: $clips_tool" >&2; exit 1; }
[ -d "$tree" ] || python3 bench/library/make_tree.py "$tree" "$count" >&2
clips=$(find "$tree" -type f \( -name '*.AVI' -o -name '*.MOV' \) | wc -l)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every file read once, so that each tool starts from the page cache.
find "$tree" -type f -exec cat {} + >/dev/null

# The read system calls of a run (all processes): count and bytes.
reads() {
  strace -f -qq -e trace=read,pread64,readv,preadv,preadv2 -o "$work/trace" "$@" >/dev/null 2>&1
  awk '/unfinished \.\.\.>/ { next }
       / = [0-9]+/ { n++; sub(/.* = /, ""); bytes += $1 }
       END { printf "%d %d\n", n, bytes }' "$work/trace"
}

# Wall time in seconds and the peak resident set of the largest process, in KiB.
timed() {
  local start=$EPOCHREALTIME
  /usr/bin/time -f '%M' -o "$work/time" "$@" >/dev/null 2>&1 || true
  local end=$EPOCHREALTIME
  echo "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }') $(cat "$work/time")"
}

row() {
  local name=$1
  shift
  read -r seconds rss < <(timed "$@")
  read -r calls bytes < <(reads "$@")
  awk -v name="$name" -v clips="$clips" -v s="$seconds" -v rss="$rss" -v calls="$calls" -v bytes="$bytes" \
    'BEGIN { printf "| %s | %.3f | %.0f | %.0f | %.1f | %.1f |\n", name, s, clips / s, bytes / clips, calls / clips, rss / 1024 }'
}

echo "$clips clips, $(du -sm "$tree" | cut -f1) MB, $(nproc) cores, $(date -u +%Y-%m-%d)"
echo
echo "| tool | seconds | clips/s | bytes read per clip | read calls per clip | peak memory (MiB) |"
echo "|---|---:|---:|---:|---:|---:|"
row "velmor-clips scan" "$clips_tool" scan "$tree"
row "exiftool -ee -r" exiftool -ee -r -n -q "$tree"
row "ffprobe (one per clip)" find "$tree" -type f -exec ffprobe -v error -show_format -show_streams {} ';'
