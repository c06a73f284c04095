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

# Both programs are started and waited for alike: in the background, the script looking every
# 20 ms for the file the program writes the time of its first frame to (the minimal window then
# ends by itself; the game is ended half a second later, once its music has started).
launch_game() {
  export SOFNAR_TICK_LOG="$work/game.$1.frame"
  launch "game.$1.launch" ./sofnar >/dev/null 2>&1
}
run_one() {
  local name=$1
  shift
  rm -f "$work/$name.frame"
  ("$@") &
  local pid=$!
  for _ in $(seq 1 500); do
    grep -qs '^frame' "$work/$name.frame" && break
    sleep 0.02
  done
  sleep 0.5
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" || true
}
for i in $(seq 1 "$runs"); do
  run_one "minimal.$i" launch "minimal.$i.launch" ./sofnar-minimal-window "$work/minimal.$i.frame"
  run_one "game.$i" launch_game "$i"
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
