#!/usr/bin/env bash
# The game's first frame against a minimal SDL program's, under Xvfb, for docs/performance.md:
#   tools/perf/first_frame.sh [BUILD_DIR] [RUNS]
# Starts the minimal window (sofnar-minimal-window) and the game in turn, RUNS times each
# (default 10), and reports for each the time from the start of the process to its first frame:
# the start time is taken in the process itself just before it becomes the program, the frame's
# time by the program (the game writes it to its SOFNAR_TICK_LOG), both on CLOCK_MONOTONIC_RAW.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
runs="${2:-10}"
work="$(mktemp -d "${TMPDIR:-/tmp}/sofnar-first-frame.XXXXXX")"
source "$root/tools/perf/common.sh"
mkdir -p "$work/cache"
export XDG_CACHE_HOME="$work/cache"
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

cp "$build/sofnar" "$build/sofnar-minimal-window" "$work/"
for f in STAGE.STG TITLE.MID SEL.MID GAME.MID CLICK.WAV; do cp "$build/$f" "$work/"; done
start_xvfb 1024x768x24

# Becomes the program, in the work folder, after noting the launch time in the file named first.
launch() {
  local out=$1
  shift
  cd "$work" && exec /usr/bin/python3 -c '
import os, sys, time
with open(sys.argv[1], "w") as f:
    f.write(str(time.clock_gettime_ns(time.CLOCK_MONOTONIC_RAW) // 1000))
os.execv(sys.argv[2], sys.argv[2:])' "$out" "$@"
}

for i in $(seq 1 "$runs"); do
  (launch "minimal.$i.launch" ./sofnar-minimal-window "minimal.$i.frame")
  (SOFNAR_TICK_LOG="$work/game.$i.frame" launch "game.$i.launch" ./sofnar >/dev/null 2>&1) &
  game=$!
  # The frame is written when the game ends; it is on the screen by the time the window is found.
  for _ in $(seq 1 200); do
    xdotool search --name '^Sofnar$' >/dev/null 2>&1 && break
    sleep 0.05
  done
  sleep 0.5
  kill -TERM "$game" 2>/dev/null || true
  wait "$game" || true
done

/usr/bin/python3 - "$work" "$runs" <<'PY'
import statistics, sys
work, runs = sys.argv[1], int(sys.argv[2])
def first(kind, i):
    launch = int(open(f"{work}/{kind}.{i}.launch").read())
    frame = next(int(l.split()[1]) for l in open(f"{work}/{kind}.{i}.frame") if l.startswith("frame"))
    return (frame - launch) / 1000
mini = [first("minimal", i) for i in range(1, runs + 1)]
game = [first("game", i) for i in range(1, runs + 1)]
for name, xs in (("minimal window", mini), ("game", game)):
    print(f"{name:14}: first frame {min(xs):.1f} to {max(xs):.1f} ms after the start, "
          f"median {statistics.median(xs):.1f} ms")
ratios = [g / m for g, m in zip(game, mini)]
print(f"game / minimal: median of the medians {statistics.median(game) / statistics.median(mini):.2f}; "
      f"pair by pair {min(ratios):.2f} to {max(ratios):.2f}, median {statistics.median(ratios):.2f}")
PY
