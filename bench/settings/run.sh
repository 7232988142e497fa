#!/usr/bin/env bash
# Settings pages benchmark: the time from a change of section to the page's first frame, for
# every page, on Xvfb with the software renderer (goal: under 50 ms each); then the screen's
# opening from the main window's gear (opening.sh). Run by scripts/bench after a release build.
#   ROUNDS=n   rounds over all pages (default 15)
#   SIZE=WxH   window size (default 1400x950, the largest full window: the most to draw)
set -euo pipefail
cd "$(dirname "$0")/../.."
export LC_ALL=C

exe=build/release/bench/settings/settings_pages
command -v Xvfb >/dev/null || { echo "settings benchmark skipped: Xvfb is not installed"; exit 0; }
[ -x "$exe" ] || { echo "settings benchmark: $exe is missing (build with cmake --preset release)"; exit 1; }

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "settings benchmark: Xvfb did not start"; exit 1; }

# No notification server or sound system of the user's is touched.
env -u DBUS_SESSION_BUS_ADDRESS -u PULSE_SERVER DISPLAY=":$(head -n1 "$work/display")" \
  QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software \
  "$exe" --rounds "${ROUNDS:-15}" --size "${SIZE:-1400x950}" --report "$work/report" >"$work/log" 2>&1 || {
  echo "settings benchmark failed:"
  tail -n 20 "$work/log"
  exit 1
}
cat "$work/report"

# Opening the screen from the main window's gear, the program itself (fresh and warm profile,
# both renderers).
bash bench/settings/opening.sh
