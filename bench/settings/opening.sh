#!/usr/bin/env bash
# Opening the settings screen from the gear of the main window, as a user does it: the program
# itself on Xvfb, the gear clicked, every frame it renders timed from the click. For each
# renderer, on a fresh profile (no caches: Mesa's shader cache and Qt's live there) and on a warm
# one (the same profile after that first run): the time to the first changed frame and the
# longest gap between frames while the screen opens (goal: both within 100 ms). Run by
# bench/settings/run.sh after a release build.
#   OPENINGS=n   starts per renderer and profile (default 3); medians are reported
set -euo pipefail
cd "$(dirname "$0")/../.."
export LC_ALL=C

app=${APP:-build/release/src/app/VorelaTimer}
openings=${OPENINGS:-3}
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "settings opening benchmark skipped: $tool is not installed"; exit 0; }
done
[ -x "$app" ] || { echo "settings opening benchmark: $app is missing (build with cmake --preset release)"; exit 1; }

# shellcheck source=../common.sh
. bench/common.sh
start_xvfb "settings opening"
display=$xvfb_display
unset DBUS_SESSION_BUS_ADDRESS PULSE_SERVER

# Each line of the frame log with the time it arrived.
stamp_lines() {
  local line
  while IFS= read -r line; do
    [[ $line == *rendered* ]] && echo "$EPOCHREALTIME"
  done
}

# One start: opens the settings screen once the window has settled; prints "<ms to the first
# frame after the click> <longest gap in ms>", over the second that follows the click.
open_once() {
  local renderer=$1 profile=$2 frames=$work/frames out=$work/out
  : >"$frames"
  # shellcheck disable=SC2046
  env DISPLAY="$display" QT_QPA_PLATFORM=xcb QT_LOGGING_RULES=qt.scenegraph.time.renderloop.debug=true \
    $(renderer_env "$renderer") HOME="$profile/home" XDG_DATA_HOME="$profile/data" \
    XDG_CONFIG_HOME="$profile/config" XDG_CACHE_HOME="$profile/cache" XDG_RUNTIME_DIR="$profile/runtime" \
    "$app" >"$out" 2> >(stamp_lines >"$frames") &
  local pid=$! window=""
  for _ in $(seq 200); do
    window=$(DISPLAY=$display xdotool search --name '^Vorela$' 2>/dev/null | head -n1) && [ -n "$window" ] && break
    sleep 0.05
  done
  sleep 2 # past start-up
  local WIDTH HEIGHT X Y SCREEN
  eval "$(DISPLAY=$display xdotool getwindowgeometry --shell "$window")"
  # The gear: the control bar's last button, its centre max(40, 0.05 W) + S/2 from the right
  # edge and max(32, 0.04 H) + S/2 from the bottom, S = max(56, 0.06 W) (a 1200x850 window here).
  local gx gy
  read -r gx gy < <(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
    s = (0.06 * w > 56) ? 0.06 * w : 56; px = (0.05 * w > 40) ? 0.05 * w : 40; py = (0.04 * h > 32) ? 0.04 * h : 32
    printf "%d %d\n", w - px - s / 2 + 0.5, h - py - s / 2 + 0.5 }')
  DISPLAY=$display xdotool mousemove --window "$window" "$gx" "$gy"
  sleep 0.5 # the hover's own frames end
  local t0=$EPOCHREALTIME
  DISPLAY=$display xdotool click 1
  sleep 1.5
  if ! grep -q "Navigated to: Settings" "$out"; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "nan nan"
    return
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  rm -f "$profile"/{config,data}/VorelaTimer/instance.lock
  awk -v t0="$t0" '$1 > t0 && $1 < t0 + 1 {
      gap = ($1 - last) * 1000; if (n == 0) first = gap; if (gap > longest) longest = gap; last = $1; n++
    } BEGIN { last = t0 } END { if (n == 0) print "nan nan"; else printf "%.1f %.1f\n", first, longest }' "$frames"
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo
echo "Opening the settings screen from the gear, median of $openings starts (goal: first changed frame and every gap <= 100 ms)"
printf "%-9s %-8s %16s %14s\n" renderer profile "first frame" "longest gap"
for renderer in software opengl; do
  : >"$work/fresh.first"; : >"$work/fresh.gap"; : >"$work/warm.first"; : >"$work/warm.gap"
  for _ in $(seq "$openings"); do
    profile=$(new_profile)
    read -r first gap < <(open_once "$renderer" "$profile")
    echo "$first" >>"$work/fresh.first"; echo "$gap" >>"$work/fresh.gap"
    read -r first gap < <(open_once "$renderer" "$profile")
    echo "$first" >>"$work/warm.first"; echo "$gap" >>"$work/warm.gap"
  done
  for kind in fresh warm; do
    printf "%-9s %-8s %13s ms %11s ms\n" "$renderer" "$kind" "$(median <"$work/$kind.first")" "$(median <"$work/$kind.gap")"
  done
done
