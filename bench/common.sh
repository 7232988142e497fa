# Shared by the benchmarks' shell scripts (sourced, after `cd` to the top of the checkout): a
# work folder that goes, with every process started into `pids`, when the script ends; an X
# server of our own; the renderer's environment; fresh XDG folders.

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Starts an X server of our own on a free display; sets xvfb_pid and xvfb_display. $1 names the
# benchmark in the message when it does not start.
start_xvfb() {
  local fd_file
  fd_file=$(mktemp "$work/display.XXXXXX")
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  pids+=("$xvfb_pid")
  for _ in $(seq 200); do [ -s "$fd_file" ] && break; sleep 0.05; done
  [ -s "$fd_file" ] || { echo "$1 benchmark: Xvfb did not start"; exit 1; }
  xvfb_display=:$(head -n1 "$fd_file")
}

renderer_env() {
  case $1 in
    software) echo QT_QUICK_BACKEND=software ;;
    opengl) echo QSG_RHI_BACKEND=opengl ;;
  esac
}

# Fresh XDG folders, so that no run sees the user's files, caches or another run's instance.
new_profile() {
  local dir
  dir=$(mktemp -d "$work/profile.XXXXXX")
  mkdir -p "$dir"/{home,data,config,cache,runtime}
  chmod 700 "$dir/runtime"
  echo "$dir"
}
