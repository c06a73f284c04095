#!/usr/bin/env bash
# The tick period through a tour of screen changes, with music and without, for
# docs/performance.md:
#   tools/perf/tour.sh [BUILD_DIR] [SECONDS] [ROUNDS]
# Runs the real game under Xvfb (SDL's dummy audio driver, which plays the music in real time)
# for SECONDS (default 120) touring the screens, a change every 3 s: title, select, game, retry
# (the game music again from its start), title again, and so on. Each round runs it once with
# the three tunes and once without them (the silent game), one after the other; ROUNDS
# (default 1) rounds. Reports, from the times the game writes with SOFNAR_TICK_LOG, the tick
# period (mean, 99th and 99.9th percentile, max), each tick's own work (99th, 99.9th, max), and
# the CPU time the game used.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
seconds="${2:-120}"
rounds="${3:-1}"
work="$(mktemp -d "${TMPDIR:-/tmp}/sofnar-tour.XXXXXX")"
xvfb_pid=""
game_pid=""
cleanup() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

for kind in music silent; do
  mkdir -p "$work/$kind"
  cp "$build/sofnar" "$build/STAGE.STG" "$build/CLICK.WAV" "$work/$kind/"
done
cp "$build"/{TITLE,SEL,GAME}.MID "$work/music/"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/xvfb.display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 100); do [ -s "$work/xvfb.display" ] && break; sleep 0.05; done
DISPLAY=":$(head -1 "$work/xvfb.display")"
export DISPLAY SDL_AUDIODRIVER=dummy HOME="$work"
hz=$(getconf CLK_TCK)

tour() {
  local kind=$1 round=$2 window="" keys=(space space F4 F5) k=0 cpu
  (cd "$work/$kind" && SOFNAR_TICK_LOG="$work/$kind.$round.ticks" exec ./sofnar \
    >"$work/$kind.$round.log" 2>&1) &
  game_pid=$!
  for _ in $(seq 1 100); do
    window="$(xdotool search --name '^Sofnar$' 2>/dev/null | head -1)" && [ -n "$window" ] && break
    sleep 0.05
  done
  [ -n "$window" ] || { echo "no window"; exit 1; }
  sleep 1.5 # the title's fade-in
  local end=$((SECONDS + seconds))
  while [ $SECONDS -lt "$end" ]; do
    xdotool key --window "$window" "${keys[k % 4]}"
    k=$((k + 1))
    sleep 3
  done
  cpu=$(awk -v hz="$hz" '{print ($14 + $15) / hz}' "/proc/$game_pid/stat")
  echo "$cpu" >"$work/$kind.$round.cpu"
  xdotool key --window "$window" F9
  wait "$game_pid" || true
  game_pid=""
  echo "$kind round $round: $k screen changes, stderr: $(wc -l <"$work/$kind.$round.log") lines"
}

for round in $(seq 1 "$rounds"); do
  tour music "$round"
  tour silent "$round"
done

/usr/bin/python3 - "$work" "$rounds" <<'PY'
import sys
work, rounds = sys.argv[1], int(sys.argv[2])
def pct(s, q):
    return s[min(len(s) - 1, int(q * len(s)))]
for kind in ("music", "silent"):
    for r in range(1, rounds + 1):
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
