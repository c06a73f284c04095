#!/usr/bin/env bash
# Renders each piece with FluidSynth and the soundfont the game uses, measures it with sox, and
# renders it twice in a row to measure the loop point. Needs fluidsynth, sox and python3-numpy.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
data="$here/../../data"
soundfont="${SOUNDFONT:-/usr/share/sounds/sf2/TimGM6mb.sf2}"
py=/usr/bin/python3
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

render() { # render GAIN MID WAV
  fluidsynth -ni -g "$1" -F "$3" -r 44100 "$soundfont" "$2" >/dev/null 2>&1
}

"$py" "$here/make_music.py" --out "$work/twice" --passes 2 --no-click >/dev/null
status=0
for name in TITLE SEL GAME; do
  echo "== $name.MID"
  # 0.2 is FluidSynth's own default gain; SDL2_mixer drives it up to 1.0 at full music volume.
  for gain in 0.2 1.0; do
    render "$gain" "$data/$name.MID" "$work/$name.wav"
    sox "$work/$name.wav" -n stat 2>&1 |
      awk -v g="$gain" '/Length|Maximum amplitude|Minimum amplitude|RMS +amplitude/ {
        sub(/ +/, " "); line = line sep $0; sep = ";" } END { print "  gain " g ": " line }'
  done
  render 0.2 "$work/twice/$name.MID" "$work/$name.twice.wav"
  echo -n "  loop: "
  "$py" "$here/check_seam.py" "$work/$name.twice.wav" "$data/$name.MID" || status=1
done
echo "== CLICK.WAV"
sox "$data/CLICK.WAV" -n stat 2>&1 | awk '/Length|Maximum amplitude|RMS +amplitude/ {
  sub(/ +/, " "); line = line sep $0; sep = ";" } END { print "  " line }'
exit $status
