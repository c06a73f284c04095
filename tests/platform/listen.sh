#!/bin/bash
# Plays every tune through the media layer on SDL's disk audio driver, as the game loops it, and
# measures the recording: level and clipping (sox), and where and how the second pass begins
# (seam.py).
#
#   tests/platform/listen.sh BUILD_DIR [OUT_DIR]
#
# Each tune plays for a quarter more than its length and five seconds, in real time: about five
# and a quarter minutes in all. Needs sox and python3-numpy.
set -euo pipefail
build=${1:?usage: listen.sh BUILD_DIR [OUT_DIR]}
out=${2:-$(mktemp -d)}
here=$(cd "$(dirname "$0")" && pwd)
data=$here/../../data
render=$build/tests/platform/sofnar-render-music
mkdir -p "$out"
echo "recordings in $out"
for tune in TITLE SEL GAME; do
  length=$(SDL_AUDIODRIVER=dummy "$render" 0 "$data/$tune.MID" 2>/dev/null |
    sed -n 's/.*: \([0-9.]*\) s of music$/\1/p')
  # SDL's disk driver can run slower than the wall clock on a busy machine: play on long enough
  # that the recording holds the whole first pass and the start of the second.
  seconds=$(awk -v l="$length" 'BEGIN { print l * 1.25 + 5 }')
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/$tune.raw" "$render" "$seconds" "$data/$tune.MID" \
    2>/dev/null | tee "$out/$tune.log"
  sox -t raw -r 44100 -e signed -b 16 -c 2 "$out/$tune.raw" "$out/$tune.wav"
  rm "$out/$tune.raw"
  sox "$out/$tune.wav" -n stat 2>&1 | grep -E 'Maximum amplitude|Minimum amplitude|RMS +amplitude'
  /usr/bin/python3 "$here/seam.py" "$out/$tune.wav" "$data/$tune.MID"
done
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/CLICK.raw" "$render" 0.3 "$data/CLICK.WAV" 2>/dev/null
sox -t raw -r 44100 -e signed -b 16 -c 2 "$out/CLICK.raw" "$out/CLICK.wav"
rm "$out/CLICK.raw"
sox "$out/CLICK.wav" -n stat 2>&1 | grep -E 'Maximum amplitude|RMS +amplitude'
