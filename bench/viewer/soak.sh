#!/usr/bin/env bash
# Memory over a long play: the demo card looped at 4.0x in the viewer, beside `cvlc --loop` and
# the bare libVLC program (velmor-bench-bare-vlc, the viewer's per-clip player starts and nothing
# else) on the same files, each on its own private Xvfb screen, all in one run. Every 10 s it
# prints the RSS and PSS (MiB) of each program's whole process tree. See README.md.
#
# usage: bench/viewer/soak.sh [BUILD_DIR] [SECONDS]      (defaults: build, 600)
#   VIEWER_ENV="MALLOC_ARENA_MAX=8" bench/viewer/soak.sh ...   extra environment for the viewer
# Needs what scripts/setup installs (Xvfb, xdotool, vlc-bin) and the project built in BUILD_DIR.
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build}")
seconds=${2:-600}
viewer=$build/src/app/velmor-viewer
bare=$build/bench/viewer/velmor-bench-bare-vlc
demo_card=$build/tools/demo-card/velmor-demo-card
for program in "$viewer" "$bare" "$demo_card"; do
  [ -x "$program" ] || { echo "build it first: $program" >&2; exit 1; }
done

data=${TMPDIR:-/tmp}/velmor-bench-soak
mkdir -p "$data"
[ -d "$data/card/DCIM" ] || "$demo_card" "$data/card" >/dev/null
chmod -R a+rX "$data"
dcim=$data/card/DCIM
# The card's clips in the viewer's list order: the pairs' front files, then the AVI clips.
pairs=()
for n in 1 2; do pairs+=("$dcim/MOVIE/MOVI000${n}F.MOV:$dcim/MOVIE/MOVI000${n}R.MOV"); done
pairs+=("$dcim/MOVIE/MOVG0003F.MOV:$dcim/MOVIE/MOVG0003R.MOV")
for n in 4 5 6; do pairs+=("$dcim/MOVIEF/MOVI000${n}F.MOV:$dcim/MOVIER/MOVI000${n}R.MOV"); done
pairs+=("$dcim/AVI/FILE0007.AVI" "$dcim/AVI/FILE0008.AVI")
fronts=()
for p in "${pairs[@]}"; do fronts+=("${p%%:*}"); done

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

# Starts "$@" in its own process group on a new Xvfb display; prints the group's leader.
start_on_display() {
  local display=$1; shift
  setsid bash -c 'Xvfb ":$0" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 & sleep 1
                  DISPLAY=":$0" exec "$@"' "$display" "$@" >/dev/null 2>&1 &
  echo $!
}

# The RSS and PSS (MiB) of a process and all its descendants, from /proc.
tree_memory() {
  local root=$1 all rss=0 pss=0 pid
  all=$(ps -e -o pid=,ppid= | awk -v root="$root" '
    { parent[$1] = $2 } END {
      for (p in parent) { q = p; while (q in parent && q != root && q > 1) q = parent[q]
                          if (q == root) print p } }')
  for pid in $all; do
    read -r r p < <(awk '/^Rss:/ {r=$2} /^Pss:/ {p=$2} END {print r+0, p+0}' \
                    "/proc/$pid/smaps_rollup" 2>/dev/null || echo "0 0")
    rss=$((rss + r)); pss=$((pss + p))
  done
  echo "$((rss / 1024)) $((pss / 1024))"
}

home=$(mktemp -d); chmod 777 "$home"
as_user=()
[ "$(id -u)" = 0 ] && as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)

viewer_pid=$(start_on_display 91 env HOME="$home/viewer" XDG_CONFIG_HOME="$home/viewer/.config" \
  VELMOR_VLC_ARGS=--aout=dummy ${VIEWER_ENV:-} "$viewer" --new-window "$data/card")
pids+=("$viewer_pid")
cvlc_pid=$(start_on_display 92 env HOME="$home" "${as_user[@]}" cvlc --no-osd --aout=dummy \
  --loop --rate 4 "${fronts[@]}")
pids+=("$cvlc_pid")
bare_pid=$(start_on_display 93 "$bare" --rate 4 --loops 100000 "${pairs[@]}")
pids+=("$bare_pid")

# The viewer plays the card from its start; ten presses of "+" take it from 1.0x to 4.0x.
for _ in $(seq 60); do
  DISPLAY=:91 xdotool search --name "Velmor PC Viewer" >/dev/null 2>&1 && break
  sleep 1
done
sleep 3
window=$(DISPLAY=:91 xdotool search --name "Velmor PC Viewer" | head -1)
DISPLAY=:91 xdotool windowfocus "$window"
for _ in $(seq 10); do DISPLAY=:91 xdotool key plus; sleep 0.2; done

printf '%6s %18s %18s %18s\n' seconds "viewer rss/pss" "cvlc rss/pss" "bare rss/pss"
for t in $(seq 0 10 "$seconds"); do
  [ "$t" = 0 ] || sleep 10
  printf '%6d %18s %18s %18s\n' "$t" "$(tree_memory "$viewer_pid" | tr ' ' /)" \
    "$(tree_memory "$cvlc_pid" | tr ' ' /)" "$(tree_memory "$bare_pid" | tr ' ' /)"
done
