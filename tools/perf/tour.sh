#!/usr/bin/env bash
# The tick period through a tour of screen changes, with music and without, for
# docs/performance.md:
#   tools/perf/tour.sh [BUILD_DIR] [SECONDS] [ROUNDS] [cold|warm]
# Runs the real game under Xvfb (SDL's dummy audio driver, which plays the music in real time)
# for SECONDS (default 120) touring the screens, a change every 3 s: title, select, game, retry
# (the game music again from its start), title again, and so on. The game with the three tunes
# and the same game without them run side by side in one X server and get the same keys at the
# same moments, so both see the same load; ROUNDS (default 1) such runs. The rendered music is
# kept in a cache folder of this run: "cold" (the default) starts with it empty, "warm" first
# fills it as a player's earlier games would. Reports, from the times each game writes with
# SOFNAR_TICK_LOG, the tick period (mean, 99th and 99.9th percentile, max), each tick's own work
# (99th, 99.9th, max), and the CPU time each game used.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
seconds="${2:-120}"
rounds="${3:-1}"
cache="${4:-cold}"
work="$(mktemp -d "${TMPDIR:-/tmp}/sofnar-tour.XXXXXX")"
source "$root/tools/perf/common.sh"
trap stop_all EXIT

game_folder "$work/music" music
game_folder "$work/silent" silent
mkdir -p "$work/cache"
export XDG_CACHE_HOME="$work/cache" HOME="$work"
start_xvfb 1600x768x24
pids+=("$xvfb_pid")
if [ "$cache" = warm ]; then warm_cache "$work/music"; fi
hz=$(getconf CLK_TCK)

tour() {
  local round=$1 keys=(space space F4 F5) k=0 music silent music_window silent_window kind
  read -r music music_window < <(start_game "$work/music" SOFNAR_TICK_LOG="$work/music.$round.ticks")
  pids+=("$music")
  read -r silent silent_window < <(start_game "$work/silent" SOFNAR_TICK_LOG="$work/silent.$round.ticks")
  pids+=("$silent")
  xdotool windowmove "$silent_window" 620 70
  sleep 1.5 # the title's fade-in
  local end=$((SECONDS + seconds))
  while [ $SECONDS -lt "$end" ]; do
    xdotool key --window "$music_window" "${keys[k % 4]}"
    xdotool key --window "$silent_window" "${keys[k % 4]}"
    k=$((k + 1))
    sleep 3
  done
  for kind in music silent; do
    awk -v hz="$hz" '{print ($14 + $15) / hz}' "/proc/${!kind}/stat" >"$work/$kind.$round.cpu"
    kill "${!kind}"
    ended "${!kind}"
  done
  echo "round $round: $k screen changes, stderr: $(wc -l <"$work/music/game.log") and" \
    "$(wc -l <"$work/silent/game.log") lines"
}

for round in $(seq 1 "$rounds"); do
  tour "$round"
done

/usr/bin/python3 - "$work" "$rounds" <<'PY'
import sys
work, rounds = sys.argv[1], int(sys.argv[2])
def pct(s, q):
    return s[min(len(s) - 1, int(q * len(s)))]
for r in range(1, rounds + 1):
    for kind in ("music", "silent"):
        ticks = [tuple(map(int, l.split())) for l in open(f"{work}/{kind}.{r}.ticks")
                 if l.strip() and not l.startswith("frame")]
        starts = [t[0] for t in ticks]
        periods = sorted((b - a) / 1000 for a, b in zip(starts, starts[1:]))
        work_ms = sorted(t[1] / 1000 for t in ticks)
        cpu = float(open(f"{work}/{kind}.{r}.cpu").read())
        span = (starts[-1] - starts[0]) / 1e6
        print(f"{kind:6} round {r}: {len(periods)} periods over {span:.0f} s: period mean "
              f"{sum(periods) / len(periods):.3f} ms, p99 {pct(periods, 0.99):.2f}, p99.9 "
              f"{pct(periods, 0.999):.2f}, max {periods[-1]:.2f} ms; tick work p99 "
              f"{pct(work_ms, 0.99):.3f}, p99.9 {pct(work_ms, 0.999):.3f}, max "
              f"{work_ms[-1]:.3f} ms; CPU {cpu:.2f} s ({100 * cpu / span:.2f} % of a core)")
PY
