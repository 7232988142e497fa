#!/usr/bin/env bash
# Start-up and idle benchmark of the main window, beside a bare Qt Quick window (one Rectangle,
# same Qt, same size) in the same run, with the software renderer and with OpenGL:
#   - time from process start to the first frame, and peak resident memory soon after;
#   - CPU over a minute with the window open, idle and with a focus period running (started by
#     a click on the play button), the X server's CPU counted too, and the frames rendered; the
#     running period beside the floor window (one Text, 96 px bold, a countdown rewritten each
#     second), the least a running second can cost.
# Each program of the CPU part has an X server of its own, so that the server's CPU time is
# the work that program gave it. Run by scripts/bench after a release build.
#   RUNS=n        measured starts per program and renderer (default 5, after one warm-up; 0
#                 leaves the starts out)
#   IDLE_SECONDS  length of the CPU window (default 60)
set -euo pipefail
cd "$(dirname "$0")/../.."
export LC_ALL=C

app=${APP:-build/release/src/app/VorelaTimer} # APP: another build of the program, to compare
bare=build/release/bench/startup/startup_bare_window
runs=${RUNS:-5}
idle_seconds=${IDLE_SECONDS:-60}

for tool in Xvfb awk xdotool import; do
  command -v "$tool" >/dev/null || { echo "startup benchmark skipped: $tool is not installed"; exit 0; }
done
for exe in "$app" "$bare"; do
  [ -x "$exe" ] || { echo "startup benchmark: $exe is missing (build with cmake --preset release)"; exit 1; }
done

# shellcheck source=../common.sh
. bench/common.sh

export QT_QPA_PLATFORM=xcb
# No notification server or sound system of the user's is touched.
unset DBUS_SESSION_BUS_ADDRESS PULSE_SERVER

profile_env() {
  echo HOME="$1/home" XDG_DATA_HOME="$1/data" XDG_CONFIG_HOME="$1/config" XDG_RUNTIME_DIR="$1/runtime"
}

# Qt logs each rendered frame on this category.
frame_log=QT_LOGGING_RULES=qt.scenegraph.time.renderloop.debug=true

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
  env DISPLAY="$xvfb_display" $frame_log $(renderer_env "$renderer") $(profile_env "$profile") "$exe" \
    >/dev/null 2> >(stamp_first_frame "$stamp") &
  local pid=$!
  for _ in $(seq 500); do [ -s "$stamp" ] && break; sleep 0.02; done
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
  # A killed program leaves its instance locks behind, which a user's own quit does not: the
  # next start would measure taking over stale locks.
  rm -f "$profile"/{config,data}/VorelaTimer/instance.lock
  awk -v a="$t0" -v b="$(cat "$stamp")" -v r="$rss" 'BEGIN { printf "%.1f %d\n", (b - a) * 1000, r }'
}

# One start for the memory: prints "<RSS> <anonymous> <file-backed> <shared memory>" in kB, 3 s
# after the first frame, and keeps the process's smaps in $work/smaps.
measure_memory() {
  local exe=$1 renderer=$2 profile=$3 stamp=$work/stamp
  rm -f "$stamp"
  # shellcheck disable=SC2046
  env DISPLAY="$xvfb_display" $frame_log $(renderer_env "$renderer") $(profile_env "$profile") "$exe" \
    >/dev/null 2> >(stamp_first_frame "$stamp") &
  local pid=$!
  for _ in $(seq 500); do [ -s "$stamp" ] && break; sleep 0.02; done
  sleep 3
  cp "/proc/$pid/smaps" "$work/smaps" 2>/dev/null || : >"$work/smaps"
  awk '/^VmRSS:/ { r = $2 } /^RssAnon:/ { a = $2 } /^RssFile:/ { f = $2 } /^RssShmem:/ { s = $2 }
       END { printf "%d %d %d %d\n", r, a, f, s }' "/proc/$pid/status"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  rm -f "$profile"/{config,data}/VorelaTimer/instance.lock
}

# The biggest resident mappings of a smaps file, by file (anonymous ones as [anonymous]).
biggest_mappings() {
  awk '/^[0-9a-f]+-[0-9a-f]+ / { name = (NF >= 6) ? $6 : "[anonymous]"; sub(/.*\//, "", name) }
       /^Rss:/ { rss[name] += $2 }
       END { for (n in rss) printf "%d %s\n", rss[n], n }' "$1" \
    | sort -rn | head -n "${2:-8}" | awk '{ printf "%s%s %.1f MB", (NR > 1 ? ", " : ""), $2, $1 / 1024 } END { print "" }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

if ((runs > 0)); then
  start_xvfb startup
  echo "Start-up, median of $runs starts after one warm-up each, bare and app in turn (Xvfb 1920x1080, $(nproc) cores)"
  printf "%-9s %-14s %12s %12s\n" renderer program "first frame" "peak RSS"
  for renderer in software opengl; do
    app_profile=$(new_profile)
    bare_profile=$(new_profile)
    # Warm-ups; the app creates its files here.
    measure_start "$bare" "$renderer" "$bare_profile" >/dev/null
    measure_start "$app" "$renderer" "$app_profile" >/dev/null
    : >"$work/bare.times"; : >"$work/bare.rss"; : >"$work/app.times"; : >"$work/app.rss"
    for _ in $(seq "$runs"); do
      read -r ms kb < <(measure_start "$bare" "$renderer" "$bare_profile")
      echo "$ms" >>"$work/bare.times"; echo "$kb" >>"$work/bare.rss"
      read -r ms kb < <(measure_start "$app" "$renderer" "$app_profile")
      echo "$ms" >>"$work/app.times"; echo "$kb" >>"$work/app.rss"
    done
    declare -A time_of=() rss_of=()
    for name in bare app; do
      time_of[$name]=$(median <"$work/$name.times")
      rss_of[$name]=$(median <"$work/$name.rss")
      printf "%-9s %-14s %9s ms %9s kB\n" "$renderer" "$name" "${time_of[$name]}" "${rss_of[$name]}"
    done
    awk -v t1="${time_of[app]}" -v t0="${time_of[bare]}" -v m1="${rss_of[app]}" -v m0="${rss_of[bare]}" \
        -v r="$renderer" 'BEGIN {
          if (t0 + 0 > 0 && m0 + 0 > 0)
            printf "%-9s app / bare      first frame %.2fx (goal <= 1.5x), peak RSS %.2fx (goal <= 1.25x)\n",
                   r, t1 / t0, m1 / m0
          else
            printf "%-9s renderer unavailable here\n", r
        }'
    unset time_of rss_of
  done
  kill "$xvfb_pid" 2>/dev/null || true

  # Memory 3 s after the first frame: what the user's system sees the window hold.
  start_xvfb startup
  echo
  echo "Resident memory 3 s after the first frame, median of $runs starts (goal: RSS <= 48 MB, the peer's, software)"
  printf "%-9s %-14s %10s %10s %10s %10s\n" renderer program RSS anonymous file shmem
  for renderer in software opengl; do
    for name in bare app; do
      exe=$app
      [ "$name" = bare ] && exe=$bare
      profile=$(new_profile)
      measure_memory "$exe" "$renderer" "$profile" >/dev/null # warm-up; the app makes its files
      : >"$work/memory"
      for _ in $(seq "$runs"); do measure_memory "$exe" "$renderer" "$profile" >>"$work/memory"; done
      # The run of median RSS stands for all.
      read -r rss anon file shmem < <(sort -n "$work/memory" | awk '{ v[NR] = $0 } END { print v[int((NR + 1) / 2)] }')
      awk -v r="$renderer" -v n="$name" -v a="$rss" -v b="$anon" -v c="$file" -v d="$shmem" \
        'BEGIN { printf "%-9s %-14s %7.1f MB %7.1f MB %7.1f MB %7.1f MB\n", r, n, a / 1024, b / 1024, c / 1024, d / 1024 }'
      [ "$name" = app ] && echo "          biggest: $(biggest_mappings "$work/smaps")"
    done
  done
  kill "$xvfb_pid" 2>/dev/null || true
fi

# CPU time of each of a process's threads, in nanoseconds ("tid ns name" lines): a second's work
# is a few milliseconds, below what clock ticks resolve over a minute.
thread_ns() {
  local task
  for task in /proc/"$1"/task/*; do
    [ -r "$task/schedstat" ] && echo "${task##*/} $(cut -d' ' -f1 "$task/schedstat" 2>/dev/null) $(tr ' ' _ <"$task/comm" 2>/dev/null)"
  done
}

# The CPU time between two samples of thread_ns by thread name (numbered workers, such as
# Mesa's llvmpipe-N, together), in microseconds per second of the window: "name=us ..." for the
# busiest names.
cpu_by_name() {
  awk -v s="$3" 'NR == FNR { before[$1] = $2; next } $2 != "" { n = $3; sub(/-[0-9]+$/, "", n); t[n] += $2 - (($1 in before) ? before[$1] : 0) }
    END { for (n in t) printf "%d %s\n", t[n] / 1000 / s, n }' "$1" "$2" \
    | sort -rn | head -n 5 | awk '{ printf "%s%s=%d", (NR > 1 ? " " : ""), $2, $1 } END { print "" }'
}

# The CPU time between two samples of thread_ns: threads in both count their difference, new
# ones all of theirs (a thread that ended between them takes its share along).
cpu_between() {
  awk 'NR == FNR { before[$1] = $2; next } $2 != "" { s += $2 - (($1 in before) ? before[$1] : 0) } END { printf "%d\n", s }' "$1" "$2"
}

frames() { grep -c rendered "$1" || true; }

# The play button: the white disc of side S = max(56, 0.06 W) in the middle of the window. Its
# height depends on the column above it, so the two columns 0.3 S either side of the middle are
# read for runs of white as long as the disc's chord there (0.8 S), at the same height.
# Prints "x y" in window coordinates.
find_play_button() {
  local display=$1 window=$2 WIDTH HEIGHT X Y SCREEN
  eval "$(DISPLAY=$display xdotool getwindowgeometry --shell "$window")"
  local offset chord
  read -r offset chord < <(awk -v w="$WIDTH" 'BEGIN { s = (0.06 * w > 56) ? 0.06 * w : 56; printf "%d %d\n", 0.3 * s + 0.5, 0.8 * s + 0.5 }')
  DISPLAY=$display import -window "$window" -crop "$((2 * offset + 1))x${HEIGHT}+$((WIDTH / 2 - offset))+0" \
      -depth 8 txt:- 2>/dev/null \
    | awk -F'[,:() ]+' -v last=$((2 * offset)) -v chord="$chord" -v x=$((WIDTH / 2)) '
        NR > 1 && ($1 == 0 || $1 == last) { white[$1, $2] = ($3 > 235 && $4 > 235 && $5 > 235); if ($2 > h) h = $2 }
        function runAt(c, y,   n) { n = 0; while (white[c, y + n]) n++; return n }
        END {
          for (y = 0; y <= h; y++) {
            if (!white[0, y] || (y > 0 && white[0, y - 1])) continue
            n = runAt(0, y)
            if (n < chord - 3 || n > chord + 3) continue
            m = 0; for (z = y - 3; z <= y + 3; z++) if (white[last, z] && !white[last, z - 1]) m = runAt(last, z)
            if (m >= chord - 3 && m <= chord + 3) { printf "%d %d\n", x, y + n / 2; exit }
          }
        }'
}

# Starts a program for the CPU part on its own X server; for app-running, clicks play once the
# window shows and waits for the timer's start line.
start_case() {
  local renderer=$1 name=$2 exe=$app args=() profile dir=$work/$1-$2
  mkdir -p "$dir"
  [ "$name" = bare ] && exe=$bare
  [ "$name" = floor ] && exe=$bare && args=(--floor)
  start_xvfb startup
  local display=$xvfb_display
  profile=$(new_profile)
  # shellcheck disable=SC2046
  env DISPLAY="$display" $frame_log $(renderer_env "$renderer") $(profile_env "$profile") "$exe" "${args[@]}" \
    >"$dir/out" 2>"$dir/err" &
  pids+=($!)
  echo "$! $xvfb_pid" >"$dir/pids"
  [ "$name" = app-running ] || return 0
  local window="" point=""
  for _ in $(seq 200); do
    window=$(DISPLAY=$display xdotool search --name '^Vorela$' 2>/dev/null | head -n1) && [ -n "$window" ] \
      && point=$(find_play_button "$display" "$window") && [ -n "$point" ] && break
    sleep 0.1
  done
  if [ -z "$point" ]; then
    echo "startup benchmark: no play button found ($renderer)" >&2
    return 1
  fi
  # shellcheck disable=SC2086
  DISPLAY=$display xdotool mousemove --window "$window" $point click 1 mousemove 0 0
  for _ in $(seq 100); do grep -q "Timer started" "$dir/out" && return 0; sleep 0.1; done
  echo "startup benchmark: the click on play did not start the timer ($renderer)" >&2
  return 1
}

cases=(bare floor app-idle app-running)
for renderer in software opengl; do
  for name in "${cases[@]}"; do start_case "$renderer" "$name"; done
done
sleep 5 # past start-up and the click
for renderer in software opengl; do
  for name in "${cases[@]}"; do
    dir=$work/$renderer-$name
    read -r pid server <"$dir/pids"
    thread_ns "$pid" >"$dir/program.before"; thread_ns "$server" >"$dir/server.before"
    frames "$dir/err" >"$dir/frames.before"
  done
done
sleep "$idle_seconds"
echo
echo "CPU over ${idle_seconds} s with the window open, share of one core; frames rendered per second"
printf "%-9s %-12s %9s %9s %9s %9s %10s\n" renderer case program "X server" total frames/s "RSS at end"
for renderer in software opengl; do
  for name in "${cases[@]}"; do
    dir=$work/$renderer-$name
    read -r pid server <"$dir/pids"
    thread_ns "$pid" >"$dir/program.after"; thread_ns "$server" >"$dir/server.after"
    p=$(cpu_between "$dir/program.before" "$dir/program.after")
    x=$(cpu_between "$dir/server.before" "$dir/server.after")
    f=$(($(frames "$dir/err") - $(cat "$dir/frames.before")))
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status")
    goal=""
    [ "$name" = app-idle ] && goal="(goal 0)"
    echo "$((p + x))" >"$dir/total"
    awk -v p="$p" -v x="$x" -v f="$f" -v s="$idle_seconds" \
        -v r="$renderer" -v n="$name" -v m="$rss" -v g="$goal" 'BEGIN {
          printf "%-9s %-12s %7.3f %% %7.3f %% %7.3f %% %9.2f %7d kB %s\n",
                 r, n, p / 1e9 / s * 100, x / 1e9 / s * 100, (p + x) / 1e9 / s * 100, f / s, m, g
        }'
  done
done
echo
echo "Where a running second goes, per thread, microseconds of CPU per second"
for renderer in software opengl; do
  for name in floor app-running; do
    dir=$work/$renderer-$name
    printf "%-9s %-12s %s\n" "$renderer" "$name" "$(cpu_by_name "$dir/program.before" "$dir/program.after" "$idle_seconds")"
  done
done
for renderer in software opengl; do
  goal=1.3
  [ "$renderer" = opengl ] && goal=1.2
  awk -v a="$(cat "$work/$renderer-app-running/total")" -v b="$(cat "$work/$renderer-floor/total")" \
      -v r="$renderer" -v g="$goal" 'BEGIN {
        if (b > 0) printf "%-9s running / floor  CPU with the X server %.2fx (goal <= %.1fx)\n", r, a / b, g
      }'
done
