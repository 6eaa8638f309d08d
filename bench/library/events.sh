#!/usr/bin/env bash
# Finding events: velmor-clips events against velmor-clips scan over the same tree of real clips,
# both from the page cache. events loads the tree as scan does and then reads every recording's
# GPS and G-sensor blocks (a pair's once). Prints one Markdown table row per command, and the
# ratio of the medians.
#
# usage: bench/library/events.sh [BUILD_DIR] [TREE_DIR] [RUNS]
#   BUILD_DIR  the build folder holding src/cli/velmor-clips (default: build)
#   TREE_DIR   the clip tree; made with make_tree.py when missing (default: as run.sh)
#   RUNS       runs of each command, the median counts (default: 7)
# Needs: ffmpeg (making the tree), python3.
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/../.."
build=${1:-build}
tree=${2:-${TMPDIR:-/tmp}/velmor-bench-tree}
runs=${3:-7}
clips_tool=$build/src/cli/velmor-clips
[ -x "$clips_tool" ] || { echo "build velmor-clips first: $clips_tool" >&2; exit 1; }
[ -d "$tree" ] || python3 bench/library/make_tree.py "$tree" 2000 >&2
clips=$(find "$tree" -type f \( -name '*.AVI' -o -name '*.MOV' \) | wc -l)

# Every file read once, so that both commands start from the page cache.
find "$tree" -type f -exec cat {} + >/dev/null

# The median wall time of RUNS runs, in seconds.
median() {
  local times=()
  for _ in $(seq "$runs"); do
    local start=$EPOCHREALTIME
    "$@" >/dev/null
    local end=$EPOCHREALTIME
    times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }')")
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'
}

scan=$(median "$clips_tool" scan "$tree")
events=$(median "$clips_tool" events "$tree")
echo "$clips clips, $(nproc) cores, $(date -u +%Y-%m-%d), median of $runs runs"
echo
echo "| command | seconds | clips/s |"
echo "|---|---:|---:|"
for row in "velmor-clips scan:$scan" "velmor-clips events:$events"; do
  awk -v name="${row%%:*}" -v s="${row##*:}" -v clips="$clips" \
    'BEGIN { printf "| %s | %.3f | %.0f |\n", name, s, clips / s }'
done
echo
awk -v e="$events" -v s="$scan" 'BEGIN { printf "events / scan: %.2f\n", e / s }'
"$clips_tool" events "$tree" | tail -n +2 | wc -l | awk '{ print "events found: " $1 }'
