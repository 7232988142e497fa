#!/usr/bin/env bash
# Start-up benchmark: time from process start to the first frame of the main window and peak
# resident memory, beside a bare Qt Quick window (one Rectangle, same Qt) in the same run,
# under Xvfb with the software renderer and with OpenGL; then idle CPU over a minute with the
# window open, timer idle and timer running. Run by scripts/bench after a release build.
#   RUNS=n        measured starts per program and renderer (default 5, after one warm-up)
#   IDLE_SECONDS  length of the idle CPU window (default 60)
set -euo pipefail
cd "$(dirname "$0")/../.."
export LC_ALL=C

bin=build/release/bench/startup
app=$bin/startup_app
bare=$bin/startup_bare_window
runs=${RUNS:-5}
idle_seconds=${IDLE_SECONDS:-60}

for tool in Xvfb awk; do
  command -v "$tool" >/dev/null || { echo "startup benchmark skipped: $tool is not installed"; exit 0; }
done
for exe in "$app" "$bare"; do
  [ -x "$exe" ] || { echo "startup benchmark: $exe is missing (build with cmake --preset release)"; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# An X server of our own on a free display.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "startup benchmark: Xvfb did not start"; exit 1; }
export DISPLAY=:$(head -n1 "$work/display")
export QT_QPA_PLATFORM=xcb
# No notification server or sound system of the user's is touched.
unset DBUS_SESSION_BUS_ADDRESS PULSE_SERVER
# Qt logs each rendered frame; the first such line marks the first frame.
export QT_LOGGING_RULES="qt.scenegraph.time.renderloop.debug=true"

renderer_env() {
  case $1 in
    software) echo QT_QUICK_BACKEND=software ;;
    opengl) echo QSG_RHI_BACKEND=opengl ;;
  esac
}

# Fresh XDG folders, so that no run sees the user's files or another run's instance.
new_profile() {
  local dir
  dir=$(mktemp -d "$work/profile.XXXXXX")
  mkdir -p "$dir"/{home,data,config,runtime}
  chmod 700 "$dir/runtime"
  echo "$dir"
}

profile_env() {
  echo HOME="$1/home" XDG_DATA_HOME="$1/data" XDG_CONFIG_HOME="$1/config" XDG_RUNTIME_DIR="$1/runtime"
}

# Writes the time at which the first frame line arrives.
stamp_first_frame() {
  local out=$1 seen=0 line
  while IFS= read -r line; do
    if ((seen == 0)) && [[ $line == *rendered* ]]; then
      echo "$EPOCHREALTIME" >"$out"
      seen=1
    fi
  done
}

# One start: prints "<milliseconds to first frame> <peak RSS in kB>".
measure_start() {
  local exe=$1 renderer=$2 profile=$3 stamp=$work/stamp
  rm -f "$stamp"
  local t0=$EPOCHREALTIME
  # shellcheck disable=SC2046
  env $(renderer_env "$renderer") $(profile_env "$profile") "$exe" >/dev/null 2> >(stamp_first_frame "$stamp") &
  local pid=$!
  for _ in $(seq 400); do [ -s "$stamp" ] && break; sleep 0.02; done
  if [ ! -s "$stamp" ]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "nan nan"
    return
  fi
  sleep 0.5 # let start-up work that follows the first frame finish before reading the peak
  local rss
  rss=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v a="$t0" -v b="$(cat "$stamp")" -v r="$rss" 'BEGIN { printf "%.1f %d\n", (b - a) * 1000, r }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "Start-up, median of $runs starts after one warm-up (Xvfb 1920x1080, $(nproc) cores)"
printf "%-9s %-14s %12s %12s\n" renderer program "first frame" "peak RSS"
for renderer in software opengl; do
  declare -A time_of=() rss_of=()
  for name in bare app; do
    exe=$bare
    [ $name = app ] && exe=$app
    profile=$(new_profile)
    measure_start "$exe" "$renderer" "$profile" >/dev/null # warm-up; the app creates its files here
    : >"$work/times"
    : >"$work/rss"
    for _ in $(seq "$runs"); do
      read -r ms kb < <(measure_start "$exe" "$renderer" "$profile")
      echo "$ms" >>"$work/times"
      echo "$kb" >>"$work/rss"
    done
    time_of[$name]=$(median <"$work/times")
    rss_of[$name]=$(median <"$work/rss")
    printf "%-9s %-14s %9s ms %9s kB\n" "$renderer" "$name" "${time_of[$name]}" "${rss_of[$name]}"
  done
  awk -v t1="${time_of[app]}" -v t0="${time_of[bare]}" -v m1="${rss_of[app]}" -v m0="${rss_of[bare]}" \
      -v r="$renderer" 'BEGIN {
        if (t0 + 0 > 0 && m0 + 0 > 0)
          printf "%-9s app / bare      time %.2fx, memory %.2fx (goal <= 1.5x)\n", r, t1 / t0, m1 / m0
        else
          printf "%-9s renderer unavailable here\n", r
      }'
  unset time_of rss_of
done

# CPU time of a process, in clock ticks.
cpu_ticks() {
  local stat
  stat=$(<"/proc/$1/stat")
  stat=${stat##*) }
  # shellcheck disable=SC2086
  set -- $stat
  echo $((${12} + ${13}))
}

echo
echo "Idle CPU over ${idle_seconds} s with the window open (OpenGL), share of one core"
declare -A idle_pid=()
for name in bare app-idle app-running; do
  profile=$(new_profile)
  case $name in
    bare) cmd=("$bare") ;;
    app-idle) cmd=("$app") ;;
    app-running) cmd=("$app" --start-timer) ;;
  esac
  # shellcheck disable=SC2046
  env QT_LOGGING_RULES= $(renderer_env opengl) $(profile_env "$profile") "${cmd[@]}" >/dev/null 2>&1 &
  idle_pid[$name]=$!
  pids+=($!)
done
sleep 5 # past start-up
declare -A before=()
for name in "${!idle_pid[@]}"; do before[$name]=$(cpu_ticks "${idle_pid[$name]}"); done
sleep "$idle_seconds"
hz=$(getconf CLK_TCK)
for name in bare app-idle app-running; do
  after=$(cpu_ticks "${idle_pid[$name]}")
  goal=""
  [ $name = app-idle ] && goal="(goal <= 0.2 %)"
  [ $name = app-running ] && goal="(goal <= 0.5 %)"
  awk -v d=$((after - ${before[$name]})) -v hz="$hz" -v s="$idle_seconds" -v n="$name" -v g="$goal" \
      'BEGIN { printf "%-12s %6.3f %% %s\n", n, d / hz / s * 100, g }'
done
