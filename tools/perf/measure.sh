#!/usr/bin/env bash
# Whole-program figures of the real game under Xvfb, for docs/performance.md (not run in CI):
#   tools/perf/measure.sh [BUILD_DIR] [SECONDS_PER_SCREEN] [silent]
# BUILD_DIR (default build) holds a Release sofnar and the data files beside it. The game idles
# on the title, the select and the game screen for SECONDS_PER_SCREEN (default 30) each, with
# SDL's dummy audio driver, which still plays the music in real time; with "silent" the tunes
# are left out, and the game runs without music. It reports:
# - CPU use on each screen, from utime + stime in /proc/PID/stat;
# - the tick period, from the times the game writes with SOFNAR_TICK_LOG;
# - the time from the start of the process to the first frame;
# - the peak memory (VmHWM) with the music playing.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
seconds="${2:-30}"
silent="${3:-}"
work="$(mktemp -d "${TMPDIR:-/tmp}/sofnar-measure.XXXXXX")"
source "$root/tools/perf/common.sh"
mkdir -p "$work/cache"
export XDG_CACHE_HOME="$work/cache"
xvfb_pid=""
game_pid=""
cleanup() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT

cp "$build/sofnar" "$work/"
for f in STAGE.STG TITLE.MID SEL.MID GAME.MID CLICK.WAV; do cp "$build/$f" "$work/"; done
if [ "$silent" = silent ]; then rm "$work"/*.MID; fi

start_xvfb 1024x768x24
export SOFNAR_TICK_LOG="$work/ticks.log"

# The launch time on the clock the tick log uses (SDL reads CLOCK_MONOTONIC_RAW), taken in
# the process itself just before it becomes the game.
(cd "$work" && exec /usr/bin/python3 -c '
import os, sys, time
with open("launch.us", "w") as f:
    f.write(str(time.clock_gettime_ns(time.CLOCK_MONOTONIC_RAW) // 1000))
os.execv("./sofnar", ["./sofnar"])' >"$work/game.log" 2>&1) &
game_pid=$!

window=""
for _ in $(seq 1 100); do
  window="$(xdotool search --name '^Sofnar$' 2>/dev/null | head -1)" && [ -n "$window" ] && break
  sleep 0.05
done
[ -n "$window" ] || { echo "no window"; exit 1; }

hz=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
# Idles on the screen now up for the given time; prints the share of one core used meanwhile.
idle() {
  local name=$1 before after
  import -window "$window" "$work/$name.png"
  before=$(cpu_ticks)
  sleep "$seconds"
  after=$(cpu_ticks)
  awk -v d=$((after - before)) -v hz="$hz" -v s="$seconds" -v n="$name" \
    'BEGIN { printf "cpu %-6s %5.2f %% of one core over %d s\n", n, 100 * d / hz / s, s }'
}

sleep 1.5                                  # title fade-in: 10 ticks
idle title
xdotool key --window "$window" space
sleep 1.5                                  # title fade-out and select fade-in: 20 ticks
idle select
xdotool key --window "$window" space
sleep 2                                    # select fade-out and game fade-in: 26 ticks
idle game
grep -E 'VmHWM|VmRSS' "/proc/$game_pid/status" | awk '{printf "memory %s %d KiB\n", $1, $2}'
xdotool key --window "$window" F9
wait "$game_pid" || echo "the game ended with status $?"
game_pid=""

# The tick log: the first frame (the black canvas, shown before the pictures are decoded), then
# the start and the work of every tick.
/usr/bin/python3 - "$work/ticks.log" "$work/launch.us" <<'PY'
import sys
lines = [line.split() for line in open(sys.argv[1]) if line.strip()]
frame = next(int(l[1]) for l in lines if l[0] == "frame")
ticks = [int(l[0]) for l in lines if l[0] != "frame"]
launch = int(open(sys.argv[2]).read())
ms = lambda us: us / 1000
print(f"start: first frame {ms(frame - launch):.1f} ms after the process started, "
      f"first tick at {ms(ticks[0] - launch):.1f} ms, second tick at {ms(ticks[1] - launch):.1f} ms")
gaps = [(b - a) / 1000 for a, b in zip(ticks, ticks[1:])]
worst = max(range(len(gaps)), key=lambda i: gaps[i])
print(f"longest period {gaps[worst]:.2f} ms, after tick {worst + 1}")
for name, part in (("all", gaps), ("after the first 50 ticks", gaps[50:])):
    s = sorted(part)
    n = len(s)
    p = lambda q: s[min(n - 1, int(q * n))]
    print(f"tick period, {name}: {n} periods over {sum(s) / 1000:.0f} s: mean {sum(s) / n:.3f} ms, "
          f"median {p(0.5):.2f} ms, 99th percentile {p(0.99):.2f} ms, min {s[0]:.2f} ms, "
          f"max {s[-1]:.2f} ms")
PY
mkdir -p "$build/measure"
cp "$work"/{title,select,game}.png "$build/measure/"
echo "screenshots of the three screens measured: $build/measure/"
rm -rf "$work"
