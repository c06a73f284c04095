#!/usr/bin/python3
"""Draw every picture of the game into assets/.

Run from anywhere: /usr/bin/python3 tools/art/make_art.py [--out DIR] [NAME ...]
With names, only the modules that make those pictures run (handy while drawing one figure).
With --out the pictures go into DIR (and DIR/icons) instead of assets/.
"""

import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from common import require_fonts, save_rgb  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.dirname(HERE)), "assets")

# module -> the pictures it makes; the order matters only for reading the log
MODULES = {
    "mouse": ["MOUSE", "MOUSE_M"],
    "wani": ["WANI", "WANI_M"],
    "bard": ["BARD", "BARD_M"],
    "zou": ["ZOU", "ZOU_M", "ICON"],
    "widgets": ["BOT", "BOT_M", "CUR", "CUR_M"],
    "ground": ["JIMEN", "POTI"],
    "keybar": ["KEY"],
    "title": ["TITLE"],
    "selectscreen": ["NUMBER", "NUMBER_M", "SEL2", "SEL2_M", "STAGE", "STAGE_M", "SELE", "SEL_M", "HAIKEI"],
}


def main(argv):
    out = ASSETS
    if argv[:1] == ["--out"] and len(argv) >= 2:
        out, argv = argv[1], argv[2:]
    wanted = set(argv)
    require_fonts()
    os.makedirs(out, exist_ok=True)
    for mod_name, names in MODULES.items():
        if wanted and not wanted & set(names) and mod_name not in wanted:
            continue
        pictures = importlib.import_module(mod_name).make()
        assert sorted(pictures) == sorted(names), (mod_name, sorted(pictures))
        for name in names:
            save_rgb(pictures[name], os.path.join(out, name + ".png"))
            print("wrote %s.png" % name)
    if not wanted or "icons" in wanted:
        # the desktop icons are not the game's pictures: RGBA, in their own folder, not embedded
        import icons

        os.makedirs(os.path.join(out, "icons"), exist_ok=True)
        for name, img in icons.desktop_icons().items():
            img.save(os.path.join(out, "icons", name + ".png"), "PNG", optimize=False, compress_level=9)
            print("wrote icons/%s.png" % name)


if __name__ == "__main__":
    main(sys.argv[1:])
