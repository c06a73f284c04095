#!/usr/bin/python3
"""Check that every picture in assets/ is exactly what the generator draws.

Run: /usr/bin/python3 tools/art/check_generated.py   (exit status 1 on any difference)
The generator is the one way the pictures are made: a picture committed without the change to
the code that drew it is lost the next time anyone runs the generator. This draws everything into
a scratch folder and compares pixel for pixel (not byte for byte: the PNG encoder may change).
"""

import os
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(os.path.dirname(os.path.dirname(HERE)), "assets")


def pictures(folder):
    """Every PNG under folder, by its path relative to it."""
    found = set()
    for sub in ("", "icons"):
        path = os.path.join(folder, sub)
        if os.path.isdir(path):
            found |= {os.path.join(sub, n) for n in os.listdir(path) if n.endswith(".png")}
    return found


def differing_pixels(a_path, b_path):
    """How many pixels differ, or None when the two are not even the same size and mode."""
    a, b = Image.open(a_path), Image.open(b_path)
    if a.size != b.size or a.mode != b.mode:
        return None
    a, b = np.asarray(a), np.asarray(b)
    return int((a != b).reshape(a.shape[0], a.shape[1], -1).any(axis=2).sum())


def main():
    with tempfile.TemporaryDirectory() as scratch:
        subprocess.run(
            [sys.executable, os.path.join(HERE, "make_art.py"), "--out", scratch],
            check=True,
            stdout=subprocess.DEVNULL,
        )
        committed, drawn = pictures(ASSETS), pictures(scratch)
        faults = ["%s: in assets/ but the generator does not draw it" % n for n in sorted(committed - drawn)]
        faults += ["%s: drawn by the generator but not in assets/" % n for n in sorted(drawn - committed)]
        for name in sorted(committed & drawn):
            diff = differing_pixels(os.path.join(ASSETS, name), os.path.join(scratch, name))
            if diff is None:
                faults.append("%s: not the size or mode the generator draws" % name)
            elif diff:
                faults.append("%s: %d pixels differ from what the generator draws" % (name, diff))
    for f in faults:
        print("FAIL  " + f)
    print("%d pictures compared, %d differ" % (len(committed & drawn), len(faults)))
    if faults:
        print("Run tools/art/make_art.py and commit its pictures with the code that drew them.")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
