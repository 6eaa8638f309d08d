#!/usr/bin/env bash
# How fast the viewer goes when it is closed while both videos play, against cvlc quitting on the
# same front/rear pair of the demo card (two cvlc processes, one per file). Each run starts the
# programs on a private Xvfb screen, lets them play for 3 s, closes them and prints when the last
# window left the screen and when the last process ended (close_time.py). Prints every run and the
# medians. See README.md.
#
# usage: bench/viewer/close.sh [BUILD_DIR] [RUNS]      (defaults: build, 7)
# Needs Xvfb, vlc-bin and python3 (scripts/setup) and velmor-viewer and velmor-demo-card built in
# BUILD_DIR.
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build}")
runs=${2:-7}
viewer=$build/src/app/velmor-viewer
demo_card=$build/tools/demo-card/velmor-demo-card
for program in "$viewer" "$demo_card"; do
  [ -x "$program" ] || { echo "build it first: $program" >&2; exit 1; }
done
close_time=$PWD/bench/viewer/close_time.py

data=${TMPDIR:-/tmp}/velmor-bench-close
[ -d "$data/card/DCIM" ] || "$demo_card" "$data/card" >/dev/null
chmod -R a+rX "$data"
front=$data/card/DCIM/MOVIE/MOVI0001F.MOV
rear=$data/card/DCIM/MOVIE/MOVI0001R.MOV

. bench/viewer/private_screen.sh
cvlc_cmd=(cvlc --loop --aout=dummy --no-video-title-show)

# run LABEL CLOSE-TIME-ARGS...: one run, its figures prefixed with the label.
run() {
  local label=$1
  shift
  fresh_home
  echo "$label $(python3 "$close_time" "$@")"
}

echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
for i in $(seq "$runs"); do
  run viewer-wm-close --play 3 -- "${as_user[@]}" "$viewer" --new-window "$data/card"
  run viewer-ctrl-q --key --play 3 -- "${as_user[@]}" "$viewer" --new-window "$data/card"
  run cvlc-ctrl-q --key --play 3 -- "${as_user[@]}" "${cvlc_cmd[@]}" "$front" \
      -- "${as_user[@]}" "${cvlc_cmd[@]}" "$rear"
done | tee "$work/runs"
echo "load average at end: $(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$work/runs" <<'PY'
import statistics
import sys
figures = {}
for line in open(sys.argv[1]):
    label, *pairs = line.split()
    for pair in pairs:
        name, value = pair.split("=")
        figures.setdefault((label, name), []).append(float(value))
for (label, name), values in sorted(figures.items()):
    print("median %-16s %-9s %7.1f ms  (min %.1f, max %.1f, %d runs)"
          % (label, name, statistics.median(values), min(values), max(values), len(values)))
PY
