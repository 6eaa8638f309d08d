#!/usr/bin/env bash
# The gap between two clips of one recording: the viewer playing on from the first clip into the
# next one, against cvlc playing the same two files as a playlist. The first clip ends with a
# second of plain red, the second starts plain blue (make_gap_clips.py); velmor-bench-xwatch
# --gap watches the picture on a private Xvfb screen and counts from the end of the red second to
# the first blue picture. Prints every run and the medians. See README.md.
#
# usage: bench/viewer/gap.sh [BUILD_DIR] [RUNS]      (defaults: build, 7)
# Needs Xvfb, ffmpeg, vlc-bin and python3 (scripts/setup) and velmor-viewer and the bench/viewer
# programs built in BUILD_DIR.
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build}")
runs=${2:-7}
viewer=$build/src/app/velmor-viewer
xwatch=$build/bench/viewer/velmor-bench-xwatch
for program in "$viewer" "$xwatch"; do
  [ -x "$program" ] || { echo "build it first: $program" >&2; exit 1; }
done

# The clips, made once and kept (delete the folder to make them again).
data=${TMPDIR:-/tmp}/velmor-bench-gap
[ -f "$data/DCIM/MOVIE/MOVI0002F.MOV" ] ||
  (cd bench/viewer && PYTHONDONTWRITEBYTECODE=1 python3 make_gap_clips.py "$data" >/dev/null)
find "$data" -type f -exec cat {} + >/dev/null # both clips from the page cache
chmod -R a+rX "$data"
first=$data/DCIM/MOVIE/MOVI0001F.MOV
second=$data/DCIM/MOVIE/MOVI0002F.MOV

. bench/viewer/private_screen.sh
# The viewer's front pane at its first-start size; cvlc's window at the same picture size.
front_area=${FRONT_AREA:-7,85,263,147}
cvlc_cmd=(cvlc --aout=dummy --no-video-title-show --play-and-exit --zoom=0.4109)

# run LABEL XWATCH-ARGS...: one run, its figures prefixed with the label.
run() {
  local label=$1
  shift
  fresh_home
  printf '%s ' "$label"
  "$xwatch" --gap 1000 --timeout 60 "$@" || echo "(no gap seen)"
}

echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg); vlc-bin $(dpkg-query -W -f='${Version}' vlc-bin)"
: >"$work/runs"
# One warm-up of each (not counted), then the runs in turn.
for i in $(seq 0 "$runs"); do
  {
    run viewer --area "$front_area" -- "${as_user[@]}" "$viewer" "$data"
    run cvlc -- "${as_user[@]}" "${cvlc_cmd[@]}" "$first" "$second"
  } 2>>"$work/stderr" | if [ "$i" -eq 0 ]; then cat >/dev/null; else tee -a "$work/runs"; fi
done
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"

for label in viewer cvlc; do
  awk -v label="$label" '$1 == label { for (i = 2; i < NF; i += 2) if ($i == "gap_ms") print $(i + 1) }' \
    "$work/runs" | sort -g |
    awk -v label="$label" '{ v[NR] = $1 } END {
      if (NR) printf "%s: gap median %s ms (%s to %s) over %d runs\n", label, v[int((NR + 1) / 2)], v[1], v[NR], NR
      else printf "%s: no gap seen\n", label }'
done
