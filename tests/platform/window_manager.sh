#!/usr/bin/env bash
# The real program in a real window under a window manager (openbox), on an Xvfb display of its
# own: window_manager.sh PATH/TO/sofnar PATH/TO/sofnar-stage
#
#  1. R maximizes; the window manager's own restore (a double click on the title bar) makes the
#     window fixed at its normal size again, and the next R maximizes it again. A maximized window
#     minimized and brought back is restored by the next R.
#  2. The keypad's 8, 2, 4 and 6 with NumLock off move the piece as the arrow keys do; each move is
#     seen in the save that F2 writes.
#  3. One click on the exit label of the game's window while another window is active is not
#     swallowed by the activation: the game ends.
# Every wait polls the effect it waits for, with a bound.
set -euo pipefail

game_exe="$(realpath "${1:?usage: window_manager.sh SOFNAR SOFNAR_STAGE}")"
stage_tool="$(realpath "${2:?usage: window_manager.sh SOFNAR SOFNAR_STAGE}")"
for tool in Xvfb openbox xdotool xwininfo xprop xmessage; do
  command -v "$tool" >/dev/null || { echo "wm: $tool is missing (scripts/install-deps)"; exit 1; }
done

work="$(mktemp -d "${TMPDIR:-/tmp}/sofnar-wm.XXXXXX")"
pids=()
game_pid=""
passed=0
cleanup() {
  local i
  # The display goes last, so that no client loses it while still running.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    stop "${pids[i]}"
  done
  if [ "$passed" = 1 ]; then rm -rf "$work"; else echo "wm: logs kept in $work"; fi
}
trap cleanup EXIT

# A process that does not end within 10 s of being asked is killed, so that a failed run ends
# with its message instead of hanging until the test's own time limit.
stop() {
  local pid=$1 _
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

step() { echo "wm: $*"; }
fail() {
  echo "wm: FAILED: $*"
  [ -f "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log" | tail -n 20
  # What the display held when it failed: which windows, which of them framed, and whether the
  # window manager still runs.
  if [ -n "${DISPLAY:-}" ]; then
    xwininfo -root -tree 2>&1 | sed 's/^/  tree: /' | head -n 40
    if [ -n "${window:-}" ]; then
      xwininfo -id "$window" 2>&1 | grep 'Map State' | sed 's/^ */  window: /'
      xprop -id "$window" 2>&1 | sed 's/^/  window: /' | head -n 40
    fi
    xprop -root _NET_SUPPORTING_WM_CHECK _NET_ACTIVE_WINDOW _NET_CLIENT_LIST 2>&1 | sed 's/^/  root: /'
  fi
  ps -eo pid,stat,etime,args 2>/dev/null | grep -E 'openbox|Xvfb|sofnar' | grep -v grep |
    sed 's/^/  ps: /' || true
  exit 1
}
# The bounds below are what an idle machine needs; a busy one (a sanitizer build beside the suite on
# two cores) can take several times as long to start a program or to let a window manager frame a
# window, so every bound is stretched by this factor. Only a failing run ever waits that long.
patience=${SOFNAR_WM_PATIENCE:-6}
wait_for() {
  local seconds=$(($1 * patience)) what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || fail "waited $seconds s for $what"
    sleep 0.1
  done
}

# --- the program beside a stage file of its own ----------------------------------------------------
# Stage 1: one mouse with a path of five steps that needs all four directions (R U L L D), and an
# open cell it can never reach, so the stage never ends.
cp "$game_exe" "$work/sofnar"
item="$(printf '%s\n' '##########' '##########' '##########' '###...####' '###.M.####' \
  '##########' '##########' '##########' '##########' '#########.' | "$stage_tool" encode)"
for _ in 1 2 3 4 5 6 7 8 9; do printf '%s\r\n' "$item"; done >"$work/STAGE.STG"

# --- a display with a window manager -------------------------------------------------------------
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/xvfb.display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 1 100); do [ -s "$work/xvfb.display" ] && break; sleep 0.05; done
[ -s "$work/xvfb.display" ] || fail "Xvfb did not start"
DISPLAY=":$(head -1 "$work/xvfb.display")"
# The music it renders is kept in the work folder, never in the player's own cache.
export DISPLAY SDL_AUDIODRIVER=dummy XDG_CACHE_HOME="$work/cache"
LSAN_OPTIONS="suppressions=$(dirname "$(realpath "$0")")/../e2e/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LSAN_OPTIONS
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for 10 "openbox" wm_ready
# Openbox names itself on the root window before it has finished starting, and a window mapped in
# between can be left unmanaged for good: a fresh Debian machine's first run showed it three times
# in three. So it counts as ready once it frames a window of ours; a probe that stays unframed is
# replaced by a new one.
probe=""
probe_since=0
wm_frames() {
  local w
  if [ -z "$probe" ]; then
    xmessage -title sofnar-wm-probe probe >/dev/null 2>&1 &
    probe=$!
    pids+=("$probe")
    probe_since=$SECONDS
  fi
  w="$(xdotool search --name '^sofnar-wm-probe$' 2>/dev/null | head -1)"
  if [ -n "$w" ] && xprop -id "$w" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; then
    stop "$probe"
    return 0
  fi
  if [ $((SECONDS - probe_since)) -ge 3 ]; then
    stop "$probe"
    probe=""
  fi
  return 1
}
wait_for 10 "openbox to frame a window of ours" wm_frames

(cd "$work" && exec ./sofnar >"$work/game.log" 2>&1) &
game_pid=$!
pids+=("$game_pid")
window=""
find_window() { window="$(xdotool search --name '^Sofnar$' 2>/dev/null | head -1)"; [ -n "$window" ]; }
wait_for 10 "the window" find_window
framed() { xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; }
wait_for 10 "openbox to frame the window" framed

game_alive() { kill -0 "$game_pid" 2>/dev/null; }
size() { xwininfo -id "$window" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}'; }
size_is() { [ "$(size)" = "$1" ]; }
larger() { local s; s="$(size)"; [ "${s%x*}" -gt 501 ] && [ "${s#*x}" -gt 385 ]; }
# A fixed window tells the window manager the same least and greatest size.
fixed() {
  local hints
  hints="$(xprop -id "$window" WM_NORMAL_HINTS)"
  grep -q 'minimum size: 501 by 385' <<<"$hints" && grep -q 'maximum size: 501 by 385' <<<"$hints"
}
maximized() { xprop -id "$window" _NET_WM_STATE | grep -q '_NET_WM_STATE_MAXIMIZED_VERT'; }
normal() { size_is 501x385 && fixed && ! maximized; }
maximized_and_larger() { maximized && larger; }
active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$((window))" ]; }
activate() { xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true; active; }
# Keys go through the X server to the active window, as a player's do.
key() {
  game_alive || fail "the game ended"
  wait_for 5 "the game's window to be active" activate
  xdotool key "$@"
}

# --- 1. maximize by R, restore by the window manager -------------------------------------------------
wait_for 5 "the window at its normal size" normal
key r
wait_for 5 "R to maximize the window" maximized_and_larger
# A double click on the middle of the title bar.
read -r _ _ top _ <<<"$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
read -r x y <<<"$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} END {print x, y}')"
xdotool mousemove $((x + 250)) $((y - top / 2)) click --repeat 2 --delay 80 1
wait_for 5 "the window manager's restore to leave a fixed window of 501 x 385" normal
step "maximized by R, restored by a double click on the title bar: fixed at 501 x 385"
key r
wait_for 5 "the next R to maximize the window again" larger
key r
wait_for 5 "R to restore the window" normal
step "the next R maximized again, and R restored"
# Coming back from being minimized, a maximized window stays maximized and R restores it.
key r
wait_for 5 "R to maximize the window" maximized_and_larger
xdotool windowminimize --sync "$window"
wait_for 5 "the window to come back maximized" activate
maximized_and_larger || fail "the window came back from being minimized no longer maximized"
key r
wait_for 5 "R to restore the window that was minimized while maximized" normal
step "minimized while maximized and back: R restored"

# --- 2. the keypad's arrows with NumLock off -----------------------------------------------------
save="$work/STAGE.SAV"
expect() { "$stage_tool" play "$work/STAGE.STG" 1 "$1" | sed 's/$/\r/' >"$work/expected.sav"; }
# F2 saves only while the game waits for a move, so a save that matches shows the move has landed.
saved_as_expected() {
  key F2
  sleep 0.1
  [ -f "$save" ] && cmp -s "$save" "$work/expected.sav"
}
# Space leads from the title to the select screen and from there into stage 1; it does nothing on
# the game screen, where F2 saves.
on_stage_start() {
  key space
  saved_as_expected
}
expect ""
wait_for 20 "stage 1 to wait for its first move" on_stage_start
moves=""
for move in R U L L D; do
  case $move in
    U) key KP_Up ;; D) key KP_Down ;; L) key KP_Left ;; R) key KP_Right ;;
  esac
  moves+=$move
  expect "$moves"
  wait_for 5 "the keypad move $move (after $moves)" saved_as_expected
done
step "keypad 6, 8, 4, 4, 2 with NumLock off moved the mouse R U L L D"

# --- 3. a click on an inactive window ------------------------------------------------------------
xmessage -geometry +700+600 "another window" &
pids+=($!)
other=""
find_other() { other="$(xdotool search --name '^xmessage$' 2>/dev/null | head -1)"; [ -n "$other" ]; }
wait_for 10 "the other window" find_other
other_active() {
  xdotool windowactivate --sync "$other" >/dev/null 2>&1 || true
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$((other))" ]
}
wait_for 5 "the other window to be active" other_active
game_alive || fail "the game ended"
# The exit label: canvas x 421..499, y 0..19; the canvas stands at (1, 3) in the window.
xdotool mousemove --window "$window" 461 13 click 1
game_ended() { ! game_alive; }
wait_for 5 "the one click on the inactive window's exit label to end the game" game_ended
status=0
wait "$game_pid" || status=$?
[ "$status" = 0 ] || fail "the program ended with status $status"
step "one click on the exit label of the inactive window ended the game"
passed=1
echo "wm: passed"
