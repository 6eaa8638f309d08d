#!/usr/bin/env bash
# The viewer against VLC's own player (cvlc) on the same clips, in one run, on a private Xvfb
# screen: start to window shown and to the first video frame, CPU and memory while playing a
# 1080p front/rear pair for 16 s (cvlc in two windows of the viewer's pane sizes; start-up CPU
# and steady-play CPU apart; memory as PSS), the cost of one playback tick, and a 2000-clip card
# from start to lists filled. Prints every run's figures and the medians. See README.md.
#
# usage: bench/viewer/run.sh [BUILD_DIR] [RUNS]      (defaults: build, 5)
#   PIN="taskset -c 4-7" bench/viewer/run.sh ...    runs every measured program on those cores
#   START_ONLY=1 bench/viewer/run.sh ...            only the start figures (window, first frame)
#   EXTRA_VLC=--avcodec-hw=none bench/viewer/run.sh ... passes more libVLC arguments to the viewer
# Needs what scripts/setup installs (Xvfb, ffmpeg, vlc-bin, python3) and the project built in
# BUILD_DIR (velmor-viewer, velmor-demo-card and the bench/viewer programs).
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build}")
runs=${2:-5}
pin=${PIN:-}
start_only=${START_ONLY:-}
viewer=$build/src/app/velmor-viewer
window_bench=$build/bench/viewer/velmor-bench-window
xwatch=$build/bench/viewer/velmor-bench-xwatch
demo_card=$build/tools/demo-card/velmor-demo-card
for program in "$viewer" "$window_bench" "$xwatch" "$demo_card"; do
  [ -x "$program" ] || { echo "build it first: $program" >&2; exit 1; }
done

# The clips, made once and kept (delete the folder to make them again).
data=${TMPDIR:-/tmp}/velmor-bench-viewer
mkdir -p "$data"
[ -d "$data/card/DCIM" ] || "$demo_card" "$data/card" >/dev/null
if [ -z "$start_only" ]; then
  [ -f "$data/pair/DCIM/MOVIE/MOVI0001R.MOV" ] || python3 bench/viewer/make_pair.py "$data/pair" >/dev/null
  [ -d "$data/card2000/DCIM" ] || python3 bench/library/make_tree.py "$data/card2000" 2000 >/dev/null
fi
find "$data" -type f -exec cat {} + >/dev/null # every clip from the page cache
chmod -R a+rX "$data"

. bench/viewer/private_screen.sh
cvlc_cmd=(cvlc --aout=dummy --no-video-title-show)
# The front pane of the viewer's window at its first-start size (800 x 560 at the top left).
front_area=${FRONT_AREA:-7,85,263,147}
# The viewer's panes at that size are native windows of 263 x 147 (front) and 273 x 147 (rear),
# each showing the 16:9 picture 147 pixels high (xwininfo -tree). cvlc sizes its window as the
# video (1920 x 1080) times --zoom, which it keeps to 1/1000: 0.1372 gives 263 x 147.
front_zoom=${FRONT_ZOOM:-0.1372}
rear_zoom=${REAR_ZOOM:-0.1372}
# Steady play is counted from this long after the first frame to the end of the 16 s, once the
# second player (the rear pane, the second cvlc) shows its pictures as well.
settle=${SETTLE:-1}

# watch LABEL XWATCH-ARGS...: one run, its figures prefixed with the label.
watch() {
  local label=$1
  shift
  fresh_home
  printf '%s ' "$label"
  "$xwatch" "$@" || echo "(no frame seen)"
}

# median FIELD LABEL: the median of one figure over the runs of one label.
median() {
  awk -v label="$2" -v field="$1" '$1 == label { for (i = 2; i < NF; i += 2) if ($i == field) print $(i + 1) }' \
    "$work/figures" | sort -g | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print "-" }'
}

echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg); vlc-bin $(dpkg-query -W -f='${Version}' vlc-bin)"
card_clip=$data/card/DCIM/MOVIE/MOVI0001F.MOV
# A clip without a rear companion: the viewer plays one video, as cvlc does.
single_clip=$data/card/DCIM/AVI/FILE0007.AVI
pair=$data/pair/DCIM/MOVIE
: >"$work/figures"
# One warm-up of each (not counted), then the runs in turn.
for run in $(seq 0 "$runs"); do
  {
    watch viewer-card --area "$front_area" -- $pin "${as_user[@]}" "$viewer" --new-window "$data/card"
    watch viewer-clip --area "$front_area" -- $pin "${as_user[@]}" "$viewer" --new-window "$card_clip"
    watch cvlc-clip -- $pin "${as_user[@]}" "${cvlc_cmd[@]}" "$card_clip"
    watch viewer-single --area "$front_area" -- $pin "${as_user[@]}" "$viewer" --new-window "$single_clip"
    watch cvlc-single -- $pin "${as_user[@]}" "${cvlc_cmd[@]}" "$single_clip"
    if [ -z "$start_only" ]; then
      watch viewer-play --area "$front_area" --play 16 --settle "$settle" -- \
        $pin "${as_user[@]}" "$viewer" --new-window "$data/pair"
      # Two cvlc windows of the panes' sizes, side by side as the panes are.
      watch cvlc-play --play 16 --settle "$settle" --side-by-side -- \
        $pin "${as_user[@]}" "${cvlc_cmd[@]}" --zoom="$front_zoom" "$pair/MOVI0001F.MOV" \
        --and $pin "${as_user[@]}" "${cvlc_cmd[@]}" --zoom="$rear_zoom" "$pair/MOVI0001R.MOV"
      fresh_home
      printf 'lists '
      VELMOR_BENCH_T0=$(date +%s%N) $pin "${as_user[@]}" "$window_bench" lists "$data/card2000" 2>/dev/null
    fi
  } 2>>"$work/stderr" | if [ "$run" -eq 0 ]; then cat >/dev/null; else tee -a "$work/figures"; fi
done
if [ -z "$start_only" ]; then
  fresh_home
  echo "tick:"
  $pin "${as_user[@]}" "$window_bench" tick "$data/pair" 2000 2>/dev/null
fi

echo
echo "medians of $runs runs:"
for label in viewer-card viewer-clip cvlc-clip viewer-single cvlc-single; do
  echo "$label: window shown $(median window_ms $label) ms, first frame $(median frame_ms $label) ms," \
       "CPU to first frame $(median start_cpu_s $label) s"
done
diff_ms() { awk -v a="$1" -v b="$2" 'BEGIN { if (a + 0 > 0 && b + 0 > 0) printf "%+.0f", a - b; else print "-" }'; }
echo "viewer-clip - cvlc-clip: window shown $(diff_ms "$(median window_ms viewer-clip)" "$(median window_ms cvlc-clip)") ms," \
     "first frame $(diff_ms "$(median frame_ms viewer-clip)" "$(median frame_ms cvlc-clip)") ms"
echo "viewer-single - cvlc-single: window shown $(diff_ms "$(median window_ms viewer-single)" "$(median window_ms cvlc-single)") ms," \
     "first frame $(diff_ms "$(median frame_ms viewer-single)" "$(median frame_ms cvlc-single)") ms"
if [ -n "$start_only" ]; then
  echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
  exit 0
fi
for label in viewer-play cvlc-play; do
  echo "$label: CPU to first frame $(median start_cpu_s $label) s;" \
       "steady play $(median steady_cpu_s $label) s CPU in $(median steady_s $label) s;" \
       "whole run $(median cpu_s $label) s (user $(median user_s $label), sys $(median sys_s $label));" \
       "PSS of all processes: peak $(median peak_pss_mib $label) MiB, steady $(median steady_pss_mib $label) MiB"
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a + 0 > 0 && b + 0 > 0) printf "%.2f", a / b; else print "-" }'; }
echo "viewer / cvlc at the panes' sizes: steady-play CPU $(ratio "$(median steady_cpu_s viewer-play)" "$(median steady_cpu_s cvlc-play)") x," \
     "start-up CPU $(ratio "$(median start_cpu_s viewer-play)" "$(median start_cpu_s cvlc-play)") x," \
     "steady PSS $(ratio "$(median steady_pss_mib viewer-play)" "$(median steady_pss_mib cvlc-play)") x"
echo "lists: start to lists filled $(median start_to_lists_ms lists) ms" \
     "(the load itself, from the open: $(median open_to_lists_ms lists) ms)"
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
