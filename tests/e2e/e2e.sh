#!/usr/bin/env bash
# End-to-end test of the real program: e2e.sh PATH/TO/sofnar PATH/TO/sofnar-stage
#
# Runs a copy of the executable and its data files in a fresh directory, in a window on an Xvfb
# display of its own, with sound going to SDL's dummy driver. Keys and mouse presses go in through
# xdotool; which screen is up is read from the pixels of screenshots. Every wait polls with a
# bound; the only fixed pauses are the ticks a move or a slide takes, under a second each.
set -euo pipefail

game_exe="$(realpath "${1:?usage: e2e.sh SOFNAR SOFNAR_STAGE}")"
stage_tool="$(realpath "${2:?usage: e2e.sh SOFNAR SOFNAR_STAGE}")"
for tool in Xvfb xdotool xwininfo import convert; do
  command -v "$tool" >/dev/null || { echo "e2e: $tool is missing (scripts/install-deps)"; exit 1; }
done

work="$(mktemp -d "${TMPDIR:-/tmp}/sofnar-e2e.XXXXXX")"
xvfb_pid=""
game_pid=""
passed=0
cleanup() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  if [ "$passed" = 1 ]; then
    rm -rf "$work"
  else
    echo "e2e: screenshots and logs kept in $work"
  fi
}
trap cleanup EXIT

step() { echo "e2e: $*"; }
fail() {
  echo "e2e: FAILED: $*"
  [ -f "$work/shot.png" ] && cp "$work/shot.png" "$work/failed.png"
  [ -f "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log" | tail -n 20
  exit 1
}

# --- the program and its files, alone in a directory -------------------------------------------
exe_dir="$(dirname "$game_exe")"
cp "$game_exe" "$work/sofnar"
for f in STAGE.STG TITLE.MID SEL.MID GAME.MID CLICK.WAV; do
  [ -f "$exe_dir/$f" ] || fail "$f is not beside $game_exe"
  cp "$exe_dir/$f" "$work/"
done

# --- a display of its own -------------------------------------------------------------------------
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/xvfb.display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 100); do [ -s "$work/xvfb.display" ] && break; sleep 0.05; done
[ -s "$work/xvfb.display" ] || fail "Xvfb did not start"
DISPLAY=":$(head -1 "$work/xvfb.display")"
export DISPLAY SDL_AUDIODRIVER=dummy
# In a sanitizer build the program's own leaks count; those of the system libraries do not.
LSAN_OPTIONS="suppressions=$(dirname "$(realpath "$0")")/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LSAN_OPTIONS

# Polls the command every 0.1 s for at most $1 seconds.
wait_for() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || fail "waited $seconds s for $what"
    sleep 0.1
  done
}

# --- reading the screen -----------------------------------------------------------------------
# The canvas sits at (1, 3) in the client area, so canvas point x:y is window pixel
# (x + 1, y + 3).
canvas_probes() {
  local format="" point
  for point in "$@"; do
    format+="%[hex:p{$((${point%:*} + 1)),$((${point#*:} + 3))}] "
  done
  convert "$work/shot.png" -format "$format" info:
}
# Cell centres around the field, on covered ground or grass in any stage.
field_points=(48:48 192:48 336:48 48:192 336:192 48:336 192:336 336:336)
# The select screen's pale blue, below the big S and between the arrows.
select_points=(80:320 130:345 180:370 230:320 280:345 330:370 380:320 400:350)
# The title's green-grey ground under the parade.
title_points=(20:372 100:372 180:372 260:372 340:372 420:372 480:372)

rgb() { r=$((16#${1:0:2})) g=$((16#${1:2:2})) b=$((16#${1:4:2})); }
is_field() { rgb "$1"; { [ $r -ge $((g + 48)) ] && [ $r -ge $((b + 64)) ]; } ||
  { [ $g -ge $((r + 40)) ] && [ $g -ge $((b + 40)) ]; }; }
is_pale_blue() { rgb "$1"; [ $b -ge 216 ] && [ $r -ge 144 ] && [ $g -ge 176 ] && [ $b -gt $r ]; }
is_ground() { rgb "$1"; [ $g -gt $r ] && [ $g -gt $b ] && [ $g -ge 80 ] && [ $g -le 144 ]; }
count() {
  local test=$1 n=0 h
  shift
  for h in "$@"; do "$test" "$h" && n=$((n + 1)); done
  echo $n
}

# Which screen the window shows now: title, select, game, or other (a fade, a slide).
screen_now() {
  import -window "$window" "$work/shot.png" 2>/dev/null || { echo none; return; }
  local all field selectp titlep
  read -ra all <<<"$(canvas_probes "${field_points[@]}" "${select_points[@]}" "${title_points[@]}")"
  field=$(count is_field "${all[@]:0:8}")
  selectp=$(count is_pale_blue "${all[@]:8:8}")
  titlep=$(count is_ground "${all[@]:16:7}")
  if [ "$field" -ge 6 ]; then
    echo game
  elif [ "$selectp" -ge 7 ]; then
    echo select
  elif [ "$titlep" -ge 6 ] && [ "$field" -le 2 ]; then
    echo title
  else
    echo other
  fi
}
screen_is() { [ "$(screen_now)" = "$1" ]; }
screen_is_not() { [ "$(screen_now)" != "$1" ]; }
wait_screen() { wait_for "${2:-6}" "the $1 screen" screen_is "$1"; }

game_alive() { kill -0 "$game_pid" 2>/dev/null; }
key() { game_alive || fail "the game ended"; xdotool key --window "$window" "$@"; }
# A press on the canvas at (x, y).
press() {
  game_alive || fail "the game ended"
  xdotool mousemove --window "$window" $(($1 + 1)) $(($2 + 3)) click 1
}
# The centres of the four direction buttons (64 x 64 at (400,100), (450,150), (400,200),
# (350,150)).
press_direction() {
  case $1 in
    U) press 432 132 ;; R) press 482 182 ;; D) press 432 232 ;; L) press 382 182 ;;
  esac
}
# One move per letter. A move lands on the 9th tick after the key, at most 500 ms later; the
# next key waits a little longer than that, since a key during a move does nothing.
play_keys() {
  local moves=$1 i
  for ((i = 0; i < ${#moves}; i++)); do
    case ${moves:i:1} in
      U) key Up ;; D) key Down ;; L) key Left ;; R) key Right ;;
    esac
    sleep 0.7
  done
}

save_file="$work/STAGE.SAV"
# The save the stage tool expects after these moves, with the file's CRLF line ends.
expected_save() { "$stage_tool" play "$work/STAGE.STG" "$1" "$2" | sed 's/$/\r/'; }
save_matches() { [ -f "$save_file" ] && cmp -s "$save_file" "$work/expected.sav"; }

# The other windows named Sofnar: the message box the game shows over its own window.
message_boxes() {
  xwininfo -root -children | awk '/"Sofnar"/ {print $1}' | while read -r id; do
    if [ $((id)) -ne $((window)) ]; then echo "$id"; fi
  done
}
message_box_up() { [ -n "$(message_boxes)" ]; }

# --- start ----------------------------------------------------------------------------------------
stage=2
solution="$("$stage_tool" solve "$work/STAGE.STG" $stage | sed 's/^[0-9]*: *//')"
[ ${#solution} -ge 6 ] || fail "stage $stage has no solution of 6 moves or more: '$solution'"
step "stage $stage, solution $solution"

started=$SECONDS
(cd "$work" && exec ./sofnar >"$work/game.log" 2>&1) &
game_pid=$!
window=""
find_window() { window="$(xdotool search --name '^Sofnar$' 2>/dev/null | head -1)"; [ -n "$window" ]; }
wait_for 10 "the window" find_window
wait_screen title 10
step "title up after $((SECONDS - started)) s"

# Title: Space starts; select: Right steps to stage 2, Space starts it.
key space
wait_screen select
key Right
sleep 0.45 # the number slides for 4 ticks, during which keys do nothing
wait_screen select
key space
wait_screen game
sleep 0.2 # the first game tick picks the piece to move
step "stage $stage started"

# The first four moves, the third by a press on its direction button; then save.
first=${solution:0:4}
play_keys "${first:0:2}"
press_direction "${first:2:1}"
sleep 0.7
play_keys "${first:3:1}"
expected_save $stage "$first" >"$work/expected.sav"
key F2
wait_for 3 "STAGE.SAV after F2 to hold the game after $first" save_matches
step "saved after $first: STAGE.SAV as expected"

# Two moves more, then load: the game must be back where it was saved, waiting on the same piece.
play_keys "${solution:4:2}"
key F1
# The fade-out starts from the game's own picture; the loaded game comes after the dark.
wait_for 3 "the fade-out after F1" screen_is_not game
wait_screen game 8
sleep 0.2
inode_before=$(stat -c %i "$save_file")
key F2 # a save right after the load writes the very same text
wait_for 3 "a fresh STAGE.SAV after the load" \
  bash -c "[ \"\$(stat -c %i '$save_file')\" != '$inode_before' ]"
save_matches || fail "the game after the load saves differently: $(od -c "$save_file" | head -3)"
step "loaded: the same position, the same piece to move"

# The rest of the solution from the loaded game clears the stage and brings the select screen.
play_keys "${solution:4}"
wait_screen select 8
step "stage cleared, select screen back"

# A damaged save: the load is refused with a message box, the file is left alone and the game
# goes back to the select screen.
printf '2131\r\nnot a save\r\n' >"$save_file"
sum_before=$(md5sum <"$save_file")
key F1
wait_for 8 "the message box about the damaged save" message_box_up
box="$(message_boxes | head -1)"
xdotool key --window "$box" Return
wait_for 3 "the message box to close" bash -c "! xwininfo -id $box >/dev/null 2>&1 || ! xwininfo -id $box | grep -q IsViewable"
game_alive || fail "the game ended after the damaged save"
wait_screen select 8
[ "$(md5sum <"$save_file")" = "$sum_before" ] || fail "the damaged STAGE.SAV was changed"
grep -q "STAGE.SAV" "$work/game.log" || fail "the refusal was not reported"
step "damaged save refused, file untouched, select screen back"

# F9 ends the program with status 0.
key F9
wait_for 5 "the program to end" bash -c "! kill -0 $game_pid 2>/dev/null"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" = 0 ] || fail "the program ended with status $status"
step "F9: ended with status 0"
passed=1
echo "e2e: passed in $((SECONDS - started)) s"
