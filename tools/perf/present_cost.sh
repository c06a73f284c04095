#!/usr/bin/env bash
# The running game's idle CPU use with its music, against the same game without music and
# against the bare present loop, all in one run under Xvfb (not run in CI):
#   tools/perf/present_cost.sh [BUILD_DIR] [SECONDS_PER_SCREEN] [SCALE] [cold|warm]
# BUILD_DIR (default build) holds a Release sofnar with its data files and sofnar-bare-present.
# Three programs run side by side in one X server at the same scale: the game with its music on
# SDL's dummy audio driver (which plays in real time), the same game in a folder without the
# tunes, and the bare loop. Both games are led through the title, the select and the game screen
# together and idle SECONDS_PER_SCREEN (default 30) on each; the CPU time of all three is read
# from /proc over the same interval, so all see the same load, and the game's threads are given
# one by one. The rendered music is kept in a cache folder of this run: "cold" (the default)
# starts with it empty, as on a machine where the game never ran; "warm" first runs the game
# until every tune is in it, as on every later start.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
seconds="${2:-30}"
scale="${3:-1}"
cache="${4:-cold}"
work="$(mktemp -d "${TMPDIR:-/tmp}/sofnar-present.XXXXXX")"
source "$root/tools/perf/common.sh"
trap stop_all EXIT

game_folder "$work/music" music
game_folder "$work/silent" silent
shots="$build/measure"
mkdir -p "$shots" "$work/cache"
export XDG_CACHE_HOME="$work/cache"

start_xvfb 2560x1600x24
pids+=("$xvfb_pid")
if [ "$cache" = warm ]; then warm_cache "$work/music"; fi

read -r game game_window < <(start_game "$work/music")
pids+=("$game")
read -r silent silent_window < <(start_game "$work/silent")
pids+=("$silent")
"$build/sofnar-bare-present" 0 "$scale" &
bare=$!
pids+=("$bare")
# Side by side, so that each shows on the screen (the screenshots) and none covers another.
xdotool windowmove "$silent_window" $((100 + 520 * scale)) 70
bare_window=""
for _ in $(seq 1 100); do
  bare_window="$(xdotool search --pid "$bare" 2>/dev/null | head -1)" && [ -n "$bare_window" ] && break
  sleep 0.05
done
[ -z "$bare_window" ] || xdotool windowmove "$bare_window" 82 $((100 + 400 * scale))

hz=1000000000  # cpu_ns counts nanoseconds
# "tid name ns" for each thread of the game with music; its first is the main thread.
threads() {
  for t in /proc/"$game"/task/*; do
    local name
    name="$(tr ' ' _ <"$t/comm")"
    [ "${t##*/}" = "$game" ] && name=main
    echo "${t##*/} $name $(cpu_ns "${t#/proc/}")"
  done
}
idle() {
  local name=$1 g0 s0 b0 g1 s1 b1
  threads >"$work/threads0"
  g0=$(cpu_ns "$game"); s0=$(cpu_ns "$silent"); b0=$(cpu_ns "$bare")
  sleep "$seconds"
  g1=$(cpu_ns "$game"); s1=$(cpu_ns "$silent"); b1=$(cpu_ns "$bare")
  threads >"$work/threads1"
  # What each game showed, to check both were where they were meant to be.
  import -window "$game_window" "$shots/music-$name.png"
  import -window "$silent_window" "$shots/silent-$name.png"
  awk -v g=$((g1 - g0)) -v s=$((s1 - s0)) -v b=$((b1 - b0)) -v hz="$hz" -v t="$seconds" \
    -v n="$name" 'BEGIN {
    gp = 100 * g / hz / t; sp = 100 * s / hz / t; bp = 100 * b / hz / t
    rs = s > 0 ? sprintf("%.2f", gp / sp) : "-"; rb = b > 0 ? sprintf("%.2f", gp / bp) : "-"
    printf "%-6s with music %5.2f %%   silent %5.2f %%   bare loop %5.2f %%   ", n, gp, sp, bp
    printf "music/silent x%s   music/bare x%s\n", rs, rb }'
  join "$work/threads0" "$work/threads1" | awk -v hz="$hz" -v t="$seconds" \
    '{ printf "         thread %-12s %5.2f %%\n", $2, 100 * ($5 - $3) / hz / t }'
}
both() {
  xdotool key --window "$game_window" "$1"
  xdotool key --window "$silent_window" "$1"
}

echo "scale $scale, $seconds s per screen, $cache cache, CPU share of one core"
sleep 1.5                                  # title fade-in
idle title
both space
sleep 1.5                                  # title fade-out and select fade-in
idle select
both space
sleep 2                                    # select fade-out and game fade-in
idle game
grep VmHWM "/proc/$game/status" | awk '{printf "peak memory of the game with music %d KiB\n", $2}'
echo "screenshots of both games on each screen: $shots/"
