# Sourced by the viewer benches: a work folder removed on exit, a private X server that shows
# nothing but the programs measured (no window manager) as DISPLAY, and fresh_home, which gives
# each run an empty home. As root the programs run as the user nobody (cvlc refuses root);
# as_user holds the command prefix for that. No sound card: libVLC's dummy audio output, plus
# any libVLC arguments in EXTRA_VLC for the viewer.
work=$(mktemp -d)
chmod 755 "$work"
cleanup() {
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")

as_user=()
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
export VELMOR_VLC_ARGS="--aout=dummy ${EXTRA_VLC:-}"
fresh_home() {
  rm -rf "$work/home"
  mkdir -p "$work/home/.config" "$work/home/.cache" "$work/home/.local/share" "$work/home/run"
  chmod 700 "$work/home/run"
  [ "$(id -u)" -eq 0 ] && chown -R 65534:65534 "$work/home"
  export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache \
         XDG_DATA_HOME=$work/home/.local/share XDG_RUNTIME_DIR=$work/home/run
}
