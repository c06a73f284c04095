#!/usr/bin/env bash
# The running game's idle CPU use against the bare present loop, in one run under Xvfb (not run in
# CI):
#   tools/perf/present_cost.sh [BUILD_DIR] [SECONDS_PER_SCREEN] [SCALE]
# BUILD_DIR (default build) holds a Release sofnar with its data files and sofnar-bare-present.
# Both programs run side by side in one X server at the same scale, the game with its music on
# SDL's dummy audio driver (which plays in real time). While the game idles on the title, the
# select and the game screen for SECONDS_PER_SCREEN (default 30) each, the CPU time of both is
# read from /proc/PID/stat over the same interval, so both see the same load; the game's main
# thread (ticks, drawing and presenting) is also given on its own, apart from the audio threads.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
seconds="${2:-30}"
scale="${3:-1}"
work="$(mktemp -d "${TMPDIR:-/tmp}/sofnar-present.XXXXXX")"
pids=()
cleanup() {
  # The programs first, then their X server.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  sleep 0.2
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp 3>"$work/xvfb.display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 1 100); do [ -s "$work/xvfb.display" ] && break; sleep 0.05; done
DISPLAY=":$(head -1 "$work/xvfb.display")"
export DISPLAY SDL_AUDIODRIVER=dummy

"$build/sofnar" --scale "$scale" >"$work/game.log" 2>&1 &
game=$!
pids+=("$game")
window=""
for _ in $(seq 1 100); do
  window="$(xdotool search --name '^Sofnar$' 2>/dev/null | head -1)" && [ -n "$window" ] && break
  sleep 0.05
done
[ -n "$window" ] || { echo "no window"; exit 1; }
# Started once the game's window is known: its own window bears the same title at first.
"$build/sofnar-bare-present" 0 "$scale" &
bare=$!
pids+=("$bare")

hz=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
idle() {
  local name=$1 g0 m0 b0 g1 m1 b1
  g0=$(cpu_ticks "$game"); m0=$(cpu_ticks "$game/task/$game"); b0=$(cpu_ticks "$bare")
  sleep "$seconds"
  g1=$(cpu_ticks "$game"); m1=$(cpu_ticks "$game/task/$game"); b1=$(cpu_ticks "$bare")
  awk -v g=$((g1 - g0)) -v m=$((m1 - m0)) -v b=$((b1 - b0)) -v hz="$hz" -v s="$seconds" \
    -v n="$name" 'BEGIN {
    gp = 100 * g / hz / s; mp = 100 * m / hz / s; bp = 100 * b / hz / s
    r = b > 0 ? sprintf("%.2f", gp / bp) : "-"; rm = b > 0 ? sprintf("%.2f", mp / bp) : "-"
    printf "%-6s game %5.2f %% (x%s)   its main thread %5.2f %% (x%s)   bare loop %5.2f %%\n",
      n, gp, r, mp, rm, bp }'
}

echo "scale $scale, $seconds s per screen, CPU share of one core"
sleep 1.5                                  # title fade-in
idle title
xdotool key --window "$window" space
sleep 1.5                                  # title fade-out and select fade-in
idle select
xdotool key --window "$window" space
sleep 2                                    # select fade-out and game fade-in
idle game
xdotool key --window "$window" F9
wait "$game" || echo "the game ended with status $?"
