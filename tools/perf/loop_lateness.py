#!/usr/bin/python3
"""How late each pass of a looped piece begins, in frames, in a recording of the mixer's output.

    loop_lateness.py RECORDING.raw PASS_SECONDS

RECORDING is 44,100 Hz 16-bit stereo as SDL's disk driver writes it (sofnar-render-music with
SDL_AUDIODRIVER=disk), PASS_SECONDS the piece's musical length. Each pass is lined up against the
pass before it by cross-correlation within ±100 ms: a pass that begins on the frame where the one
before ends musically lines up at a lag of 0. Also says whether the passes are identical frame for
frame (they are once the ring-out of the first pass has died away) and how much the second pass
differs from the first at its start (the first pass's ring-out, mixed over it).
"""
import sys

import numpy as np

x = np.fromfile(sys.argv[1], dtype="<i2").reshape(-1, 2)[:, 0].astype(np.float64)
period = int(round(float(sys.argv[2]) * 44100))
start = int(np.argmax(np.abs(x) > 0))
reach = 4410
lags, identical = [], []
for k in range(1, (len(x) - start) // period):
    a = x[start + (k - 1) * period:start + k * period]
    b = x[start + k * period - reach:start + (k + 1) * period + reach]
    if len(b) < period + 2 * reach:
        break
    # Correlation of a with b at each lag in -reach..reach.
    n = 1 << int(np.ceil(np.log2(len(b) + len(a))))
    corr = np.fft.irfft(np.fft.rfft(b, n) * np.conj(np.fft.rfft(a, n)), n)[:2 * reach + 1]
    lags.append(int(np.argmax(corr)) - reach)
    identical.append(bool(np.array_equal(a, x[start + k * period:start + (k + 1) * period])))
    if k == 1:
        head = slice(start, start + 4410)
        ring = x[start + period:start + period + 4410] - x[head]
        print(f"pass 2 against pass 1 over its first 100 ms: the ring-out mixed over it has RMS "
              f"{np.sqrt(np.mean(ring ** 2)) / 32768:.4f} (the piece's own RMS there "
              f"{np.sqrt(np.mean(x[head] ** 2)) / 32768:.4f})")
print(f"{len(lags)} restarts; lag of each pass behind the one before, in frames: {lags}")
print(f"passes identical to the one before frame for frame: {sum(identical)} of {len(identical)} "
      f"(the first {identical.index(True) if True in identical else len(identical)} carry ring-outs "
      f"still dying away)")
