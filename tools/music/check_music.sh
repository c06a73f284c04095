#!/usr/bin/env bash
# Renders each piece with FluidSynth and the soundfont the game uses, measures it with sox, and
# judges its loop point as the game plays it (check_seam.py): the next pass starts exactly at the
# musical end, with the ring-out of the last pass over it. Needs fluidsynth, sox and
# python3-numpy. Exits non-zero when a joint stands out.
#
#   tools/music/check_music.sh [DATA_DIR [OUT_DIR]]
#
# With OUT_DIR, each piece's two-pass loop is kept there as LOOP_NAME.wav for listening. With
# SEAM_ONLY=1 only the loop points are judged (one render per piece, a few seconds in all).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
data="${1:-$here/../../data}"
keep="${2:-}"
soundfont="${SOUNDFONT:-/usr/share/sounds/sf2/TimGM6mb.sf2}"
py=/usr/bin/python3
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

render() { # render GAIN MID WAV; FluidSynth renders the ring-out past the last event as well
  fluidsynth -ni -g "$1" -F "$3" -r 44100 "$soundfont" "$2" >/dev/null 2>&1
}

status=0
for name in TITLE SEL GAME; do
  echo "== $name.MID"
  # 0.2 is FluidSynth's own default gain; SDL2_mixer drives it up to 1.0 at full music volume.
  gains="0.2 1.0"
  [ "${SEAM_ONLY:-0}" = 1 ] && gains=1.0
  for gain in $gains; do
    render "$gain" "$data/$name.MID" "$work/$name.$gain.wav"
    sox "$work/$name.$gain.wav" -n stat 2>&1 |
      awk -v g="$gain" '/Length|Maximum amplitude|Minimum amplitude|RMS +amplitude/ {
        sub(/ +/, " "); line = line sep $0; sep = ";" } END { print "  gain " g ": " line }'
  done
  loop=()
  [ -n "$keep" ] && mkdir -p "$keep" && loop=("$keep/LOOP_$name.wav")
  "$py" "$here/check_seam.py" "$work/$name.1.0.wav" "$data/$name.MID" "${loop[@]}" || status=1
done
echo "== CLICK.WAV"
sox "$data/CLICK.WAV" -n stat 2>&1 | awk '/Length|Maximum amplitude|RMS +amplitude/ {
  sub(/ +/, " "); line = line sep $0; sep = ";" } END { print "  " line }'
exit $status
