# Shared by the measuring scripts: sourced, not run. Each script sets `work` (its scratch folder)
# and `scale` (1 unless it says otherwise) before calling these.

# The programs a script started, in order; stop_all, its exit trap, kills them last first (the X
# server, started first, goes last) and removes the scratch folder.
pids=()
stop_all() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  sleep 0.2
  rm -rf "$work"
}

# Starts an Xvfb of the given size on a free display and exports DISPLAY for what follows; the
# server's pid goes into xvfb_pid.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$work/xvfb.display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 1 100); do [ -s "$work/xvfb.display" ] && break; sleep 0.05; done
  DISPLAY=":$(head -1 "$work/xvfb.display")"
  export DISPLAY SDL_AUDIODRIVER=dummy
}

# Copies the game into a folder of its own: "music" with the three tunes, "silent" without.
game_folder() {
  local dir=$1 kind=$2
  mkdir -p "$dir"
  cp "$build/sofnar" "$build/STAGE.STG" "$build/CLICK.WAV" "$dir/"
  if [ "$kind" = music ]; then cp "$build"/{TITLE,SEL,GAME}.MID "$dir/"; fi
}

# Starts the game in its folder (further words go to its environment, e.g. SOFNAR_TICK_LOG=...)
# and prints its pid and its window once the window is there.
start_game() {
  local dir=$1
  shift
  (cd "$dir" && exec env "$@" ./sofnar --scale "${scale:-1}" >>game.log 2>&1) &
  local pid=$! window=""
  for _ in $(seq 1 100); do
    window="$(xdotool search --all --pid "$pid" --name '^Sofnar$' 2>/dev/null | head -1)" &&
      [ -n "$window" ] && break
    sleep 0.05
  done
  [ -n "$window" ] || { echo "no window" >&2; exit 1; }
  echo "$pid $window"
}

# Waits up to 5 s for a program started in a subshell to end.
ended() {
  for _ in $(seq 1 100); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.05; done
  echo "pid $1 did not end" >&2
}

# Fills the music cache of XDG_CACHE_HOME the way a player does: plays the game in the music
# folder through the title, the select and the game screen, and waits until each screen's tune
# has been rendered whole in the background and kept.
warm_cache() {
  local pid window
  read -r pid window < <(start_game "$1")
  for _ in 1 2; do sleep 2; xdotool key --window "$window" space; done
  for _ in $(seq 1 600); do
    [ "$(find "$XDG_CACHE_HOME" -name '*.pcm' | wc -l)" -ge 3 ] && break
    sleep 0.5
  done
  echo "warm cache: $(find "$XDG_CACHE_HOME" -name '*.pcm' | wc -l) tunes," \
    "$(du -sk "$XDG_CACHE_HOME" | cut -f1) KiB"
  kill "$pid"
  ended "$pid"
}

# The CPU time of a process (all its threads) or of one thread (PID/task/TID), in nanoseconds, from
# the scheduler's own count: /proc/PID/stat counts whole clock ticks of 10 ms, which for a program
# that runs a quarter of a millisecond per frame is off by a quarter or more over 30 s.
# It is printed with printf: mawk prints a sum past 2^31 as 2.1e+09, which the shell cannot subtract.
cpu_ns() {
  case $1 in
    */task/*) awk '{printf "%.0f\n", $1}' "/proc/$1/schedstat" ;;
    *) cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ns += $1} END {printf "%.0f\n", ns}' ;;
  esac
}
