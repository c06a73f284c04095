#!/usr/bin/env python3
"""End-to-end test of the real program: e2e.py PATH/TO/sofnar PATH/TO/sofnar-stage ASSET_DIR

Runs a copy of the executable and its data files in a fresh directory, in a window on an Xvfb
display of its own, with sound going to SDL's dummy driver. Keys and presses go in through
xdotool; what the window shows is read straight from the X server (XGetImage through libX11).

An input is sent only when the window shows a frame that only a screen taking that input can
show, and such a screen lasts until a command, so even a frame that is old by the time the input
lands still tells the truth:
  - the title: the exit label of the key bar, undimmed (the bar is drawn on "TITLE" alone);
  - the select screen: the heading, the stage plate and the number at rest, undimmed, under the
    key bar with the load and title labels (a sliding number or any fade fails the test);
  - the game waiting for a move: the direction buttons (drawn only then) and the pointer at the
    piece whose turn it is, undimmed.
"Undimmed" means every pixel of those figures is exactly the picture's own, so a fade, which
blackens part of every 4 x 2 block, cannot pass. The pictures are read from the source tree, so
new artwork needs no change here.

After every input the test waits for that input's own visible effect; an input is never sent
twice. A ready screen that shows no effect of an input within EFFECT_SECONDS is a dropped input,
a fault of the game. Two X servers are used: one with the core fonts, where the refusal of a
damaged save comes in a message box, and one with only its built-in fonts, where the box cannot
be shown and the game shows the message on its own canvas.
"""

import ctypes
import ctypes.util
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import time

CANVAS_W, CANVAS_H = 500, 380
# How long the effect of an input may take before it counts as dropped. A tick is 50 ms and every
# effect shows on the first tick after the input; this leaves room for a machine under load.
EFFECT_SECONDS = 3.0
# How long a screen may take to come up: fades and slides last at most 16 ticks.
SCREEN_SECONDS = 30.0
STAGE = 2


class Failed(Exception):
    pass


def log(msg):
    print("e2e: " + msg, flush=True)


# --- pictures ------------------------------------------------------------------------------------


class Picture:
    def __init__(self, path):
        ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                             stdout=subprocess.PIPE).stdout
        # P6, width, height, maximum, then the RGB bytes
        fields, pos = [], 0
        while len(fields) < 4:
            while ppm[pos:pos + 1].isspace():
                pos += 1
            start = pos
            while not ppm[pos:pos + 1].isspace():
                pos += 1
            fields.append(ppm[start:pos])
        pos += 1
        self.width, self.height = int(fields[1]), int(fields[2])
        raw = ppm[pos:]
        self.px = [(raw[i] << 16) | (raw[i + 1] << 8) | raw[i + 2] for i in range(0, len(raw), 3)]

    def at(self, x, y):
        return self.px[y * self.width + x]


def figure(sprite, mask, sx, sy, w, h, dx, dy, min_y=0):
    """The canvas pixels a masked drawing sets to the sprite's own colour: (x, y, colour)."""
    out = []
    for y in range(h):
        for x in range(w):
            cx, cy = dx + x, dy + y
            if 0 <= cx < CANVAS_W and min_y <= cy < CANVAS_H and mask.at(sx + x, sy + y) == 0:
                out.append((cx, cy, sprite.at(sx + x, sy + y)))
    return out


class Art:
    def __init__(self, asset_dir):
        p = {n: Picture(os.path.join(asset_dir, n + ".png"))
             for n in ("KEY", "TITLE", "SELE", "SEL_M", "STAGE", "STAGE_M", "NUMBER", "NUMBER_M",
                       "BOT", "BOT_M", "CUR", "CUR_M")}
        self.p = p
        self.key_dark, self.key_letters = {}, {}
        for band in (0, 20, 40):
            white = lambda x, y: 0 <= x < CANVAS_W and 0 <= y < 20 and p["KEY"].at(x, band + y) != 0
            self.key_dark[band] = [(x, y) for y in range(20) for x in range(CANVAS_W)
                                   if not white(x, y)]
            # Letter strokes are two pixels wide, so a lit pixel with a lit neighbour is lettering;
            # the lit half of the checkerboard has none.
            self.key_letters[band] = [
                (x, y) for y in range(20) for x in range(CANVAS_W)
                if white(x, y) and (white(x - 1, y) or white(x + 1, y) or white(x, y - 1) or
                                    white(x, y + 1))]
        self.title_letters = [(x, y, p["TITLE"].at(x, y)) for x, y in self.key_letters[0]]
        # the heading above the stage plate, which is drawn over its lowest rows
        self.heading = [px for px in figure(p["SELE"], p["SEL_M"], 0, 0, 439, 108, 20, 20)
                        if px[1] < 100]
        self.plate = figure(p["STAGE"], p["STAGE_M"], 0, 0, 200, 200, 150, 100)
        self.digits = {n: figure(p["NUMBER"], p["NUMBER_M"], 64 * (n - 1), 0, 64, 64, 355, 220)
                       for n in range(1, 10)}
        # up, right, down; the left button can be overlapped by a piece in the last column
        self.buttons = [[figure(p["BOT"], p["BOT_M"], 64 * f, 0, 64, 64, x, y)
                         for x, y in ((400, 100), (450, 150), (400, 200))] for f in range(4)]

    def pointer(self, cur_x, cur_y):
        # Rows under the key bar are darkened by it on some ticks and not on others.
        return [figure(self.p["CUR"], self.p["CUR_M"], 32 * f, 0, 32, 32, 32 * cur_x - 26,
                       32 * cur_y - 26, min_y=20) for f in range(4)]


# --- the X server ---------------------------------------------------------------------------------


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("rest", ctypes.c_byte * 256)]


class Shot:
    """One picture of the window; pixels are read at canvas coordinates."""

    def __init__(self, data, stride, left, top):
        self.data, self.stride, self.left, self.top = data, stride, left, top

    def at(self, x, y):
        o = (y + self.top) * self.stride + 4 * (x + self.left)
        d = self.data
        return (d[o + 2] << 16) | (d[o + 1] << 8) | d[o]

    def share_matching(self, pixels):
        if not pixels:
            return 0.0
        hits = sum(1 for x, y, c in pixels if self.at(x, y) == c)
        return hits / len(pixels)


class Display:
    def __init__(self, name):
        self.x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XGetImage.restype = ctypes.POINTER(XImage)
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                     ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                                ctypes.POINTER(XWindowAttributes)]
        self.x.XFree.argtypes = [ctypes.c_void_p]
        self.x.XSetErrorHandler.argtypes = [ctypes.c_void_p]
        # A window that goes away between two calls is an answer, not a reason to exit.
        self.handler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(
            lambda d, e: 0)
        self.x.XSetErrorHandler(ctypes.cast(self.handler, ctypes.c_void_p))
        self.dpy = self.x.XOpenDisplay(name.encode())
        if not self.dpy:
            raise Failed("cannot open display " + name)

    def grab(self, window):
        attrs = XWindowAttributes()
        if not self.x.XGetWindowAttributes(self.dpy, window, ctypes.byref(attrs)):
            return None
        w, h = attrs.width, attrs.height
        img = self.x.XGetImage(self.dpy, window, 0, 0, w, h, 0xFFFFFFFF, 2)  # ZPixmap
        if not img:
            return None
        im = img.contents
        if im.bits_per_pixel != 32:
            raise Failed("the display is not 32 bits per pixel")
        data = ctypes.string_at(im.data, im.bytes_per_line * im.height)
        stride = im.bytes_per_line
        self.x.XFree(im.data)
        self.x.XFree(img)
        # The game centres the canvas in the client area, halves rounded up.
        return Shot(data, stride, (w - CANVAS_W + 1) // 2, (h - CANVAS_H + 1) // 2)


# --- the game --------------------------------------------------------------------------------------


class Run:
    def __init__(self, work, exe, art, fonts):
        self.work, self.art = work, art
        self.game = None
        self.xvfb = None
        self.last_shot = None
        self.screen = "none"  # what the test last confirmed; for the messages
        shutil.copy2(exe, os.path.join(work, "sofnar"))
        exe_dir = os.path.dirname(exe)
        for f in ("STAGE.STG", "TITLE.MID", "SEL.MID", "GAME.MID", "CLICK.WAV"):
            if not os.path.exists(os.path.join(exe_dir, f)):
                raise Failed(f + " is not beside the program")
            shutil.copy2(os.path.join(exe_dir, f), work)
        self.save = os.path.join(work, "STAGE.SAV")
        r, w = os.pipe()
        args = ["Xvfb", "-displayfd", str(w), "-screen", "0", "1024x768x24", "-nolisten", "tcp"]
        if fonts == "built-ins":
            # Only the server's own two fonts: SDL's X11 message box finds none it can use.
            args += ["-fp", "built-ins"]
        with open(os.path.join(work, "xvfb.log"), "w") as xlog:
            self.xvfb = subprocess.Popen(args, pass_fds=(w,), stdout=xlog, stderr=xlog)
        os.close(w)
        number = b""
        deadline = time.monotonic() + SCREEN_SECONDS
        while not number.endswith(b"\n"):
            chunk = os.read(r, 16)
            if not chunk or time.monotonic() > deadline:
                raise Failed("Xvfb did not start")
            number += chunk
        os.close(r)
        self.state_log = os.path.join(work, "state.log")
        self.env = dict(os.environ, DISPLAY=":" + number.decode().strip(), SDL_AUDIODRIVER="dummy",
                        SOFNAR_STATE_LOG=self.state_log,
                        # Its music is kept here, never in the player's own cache.
                        XDG_CACHE_HOME=os.path.join(work, "cache"))
        # Every key and press the game should take, with the screen it should meet.
        self.inputs = []
        self.display = Display(self.env["DISPLAY"])

    def start(self):
        self.game_log = open(os.path.join(self.work, "game.log"), "w")
        self.game = subprocess.Popen(["./sofnar"], cwd=self.work, env=self.env,
                                     stdout=self.game_log, stderr=subprocess.STDOUT)
        self.window = int(self.wait("the window", lambda: self.sofnar_windows()[:1] or None,
                                    SCREEN_SECONDS)[0])

    def stop(self):
        for p in (self.game, self.xvfb):
            if p is not None and p.poll() is None:
                p.kill()
                p.wait()

    # -- looking ------------------------------------------------------------------------------------

    def sofnar_windows(self):
        tree = subprocess.run(["xwininfo", "-root", "-children"], env=self.env,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
        return [int(line.split()[0], 16) for line in tree.splitlines()
                if '"Sofnar"' in line and line.strip().startswith("0x")]

    def boxes(self):
        return [w for w in self.sofnar_windows() if w != self.window]

    def shot(self):
        s = self.display.grab(self.window)
        if s is not None:
            self.last_shot = s
        return s

    def keybar(self, s, band):
        """The band's checkerboard is black and its letters show the picture under them."""
        if any(s.at(x, y) != 0 for x, y in self.art.key_dark[band]):
            return False
        letters = self.art.key_letters[band]
        return sum(1 for x, y in letters if s.at(x, y) != 0) >= 0.9 * len(letters)

    def title_ready(self, s):
        # Under the letters the title picture shows exactly as it is, whatever its colours.
        return (all(s.at(x, y) == 0 for x, y in self.art.key_dark[0]) and
                s.share_matching(self.art.title_letters) >= 0.99)

    def select_ready(self, s, n):
        return (self.keybar(s, 20) and s.share_matching(self.art.heading) >= 0.995 and
                s.share_matching(self.art.plate) >= 0.995 and
                s.share_matching(self.art.digits[n]) >= 0.995)

    def buttons_shown(self, s):
        return any(all(s.share_matching(b) >= 0.995 for b in frame) for frame in self.art.buttons)

    def game_ready(self, s, pointer):
        return self.buttons_shown(s) and any(s.share_matching(f) >= 0.98 for f in pointer)

    def panel_shown(self, s):
        # The white frame of the game's own message panel.
        for y in range(CANVAS_H):
            if all(s.at(x, y) == 0xFFFFFF for x in range(20, 480, 3)):
                return True
        return False

    # -- waiting --------------------------------------------------------------------------------------

    def alive(self):
        if self.game.poll() is not None:
            raise Failed("the game ended (status %d) on screen %s" % (self.game.returncode,
                                                                      self.screen))

    def wait(self, what, probe, seconds):
        deadline = time.monotonic() + seconds
        while True:
            if self.game is not None:
                self.alive()
            got = probe()
            if got:
                return got
            if time.monotonic() > deadline:
                raise Failed("waited %.0f s for %s" % (seconds, what))
            time.sleep(0.02)

    def wait_shot(self, what, test, seconds=SCREEN_SECONDS):
        return self.wait(what, lambda: (lambda s: s is not None and test(s))(self.shot()), seconds)

    def ready(self, name, test):
        self.wait_shot("the %s screen" % name, test)
        self.screen = name

    def effect(self, input_name, test, seconds=EFFECT_SECONDS):
        try:
            self.wait_shot("the effect of %s" % input_name, test, seconds)
        except Failed:
            self.alive()
            raise Failed("input dropped on screen %s: %s showed no effect in %.0f s" %
                         (self.screen, input_name, seconds))

    def state_lines(self):
        try:
            with open(self.state_log) as f:
                return [line.rstrip("\n") for line in f]
        except OSError:
            return []

    def check_inputs_met_their_screens(self):
        """What the game's state log says each input met, against what the screenshots said."""
        met = [line.split(": ", 1)[1] for line in self.state_lines() if " on " in line]
        if met != self.inputs:
            raise Failed("the inputs met other screens than the window showed: sent %s, the game "
                         "took %s" % (self.inputs, met))

    def file_effect(self, input_name, test):
        try:
            self.wait("the effect of " + input_name, test, EFFECT_SECONDS)
        except Failed:
            self.alive()
            raise Failed("input dropped on screen %s: %s did not write STAGE.SAV in %.0f s" %
                         (self.screen, input_name, EFFECT_SECONDS))

    # -- acting ---------------------------------------------------------------------------------------

    def key(self, name):
        self.alive()
        self.inputs.append("key %d on %s" % (VIRTUAL_KEYS[name], self.screen))
        subprocess.run(["xdotool", "key", "--window", str(self.window), name], env=self.env,
                       check=True)

    def press(self, x, y):
        self.alive()
        s = self.last_shot
        self.inputs.append("press %d,%d on %s" % (x, y, self.screen))
        subprocess.run(["xdotool", "mousemove", "--window", str(self.window), str(x + s.left),
                        str(y + s.top), "click", "1"], env=self.env, check=True)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def stage_tool(tool, *args):
    return subprocess.run([tool] + list(args), check=True, stdout=subprocess.PIPE,
                          text=True).stdout


class Game:
    """The stage's positions as the stage tool replays them."""

    def __init__(self, tool, stg):
        self.tool, self.stg = tool, stg

    def save_text(self, moves):
        return stage_tool(self.tool, "play", self.stg, str(STAGE), moves).replace("\n", "\r\n")

    def pointer_cell(self, moves):
        col_minus_one, row = self.save_text(moves).split("\r\n")[2].split()[:2]
        return int(col_minus_one) + 1, int(row)


VIRTUAL_KEYS = {"space": 32, "Left": 37, "Up": 38, "Right": 39, "Down": 40, "F1": 112, "F2": 113,
                "F9": 120}
DIRECTION_KEYS = {"U": "Up", "D": "Down", "L": "Left", "R": "Right"}
# The centres of the direction buttons (64 x 64 at (400,100), (450,150), (400,200), (350,150)).
DIRECTION_CENTRES = {"U": (432, 132), "R": (482, 182), "D": (432, 232), "L": (382, 182)}


def to_select(run):
    run.ready("TITLE", run.title_ready)
    run.key("space")
    run.effect("Space", lambda s: not run.title_ready(s))
    run.ready("SEL", lambda s: run.select_ready(s, 1))


def refuse_damaged_save(run, native):
    """F1 on the select screen with a damaged save: the message, then the select screen again."""
    with open(run.save, "wb") as f:
        f.write(b"2131\r\nnot a save\r\n")
    before = hashlib.md5(read(run.save)).hexdigest()
    run.key("F1")
    run.effect("F1", lambda s: not run.select_ready(s, 1))
    run.screen = "SELOUT"
    if native:
        box = run.wait("the message box about the damaged save", run.boxes, SCREEN_SECONDS)[0]
        run.screen = "message box"
        subprocess.run(["xdotool", "key", "--window", str(box), "Return"], env=run.env, check=True)
        run.wait("the message box to close", lambda: box not in run.boxes(), EFFECT_SECONDS)
    else:
        run.wait_shot("the message panel about the damaged save", run.panel_shown)
        if run.boxes():
            raise Failed("a message box came up although the server has no fonts for one")
        run.screen = "message panel"
        run.key("space")
        run.inputs.pop()  # the panel takes it, not the game
        run.effect("Space", lambda s: not run.panel_shown(s))
    run.ready("SEL", lambda s: run.select_ready(s, 1))
    if hashlib.md5(read(run.save)).hexdigest() != before:
        raise Failed("the damaged STAGE.SAV was changed")
    with open(os.path.join(run.work, "game.log")) as f:
        lines = [line for line in f if "STAGE.SAV" in line]
    if len(lines) != 1:
        raise Failed("the refusal should be one line on stderr, not %d" % len(lines))
    log("damaged save refused (%s), file untouched, select screen back" %
        ("message box" if native else "the game's own panel"))


def exit_with_f9(run):
    run.key("F9")
    try:
        status = run.game.wait(SCREEN_SECONDS)
    except subprocess.TimeoutExpired:
        raise Failed("the program did not end after F9")
    if status != 0:
        raise Failed("the program ended with status %d" % status)
    run.check_inputs_met_their_screens()
    log("F9: ended with status 0")


def play_through(run, game, solution):
    """Stage 2 from the select screen: moves by key and by press, save, load, to its end."""
    run.key("Right")
    run.effect("Right", lambda s: not run.select_ready(s, 1))
    run.ready("SEL", lambda s: run.select_ready(s, 2))
    run.key("space")
    run.effect("Space", lambda s: not run.select_ready(s, 2))
    done = ""

    def ready_after(moves):
        pointer = run.art.pointer(*game.pointer_cell(moves))
        return lambda s: run.game_ready(s, pointer)

    run.ready("GAME", ready_after(done))
    log("stage %d started" % STAGE)

    def move(letter, by_press=False):
        nonlocal done
        after = done + letter
        before_test = ready_after(done)
        if after == solution:
            taken = lambda s: not run.buttons_shown(s)
        else:
            after_test = ready_after(after)
            # The buttons vanish while the piece moves; should no look fall in that time, the
            # pointer has gone on to the next piece anyway.
            taken = lambda s: not run.buttons_shown(s) or (after_test(s) and not before_test(s))
        if by_press:
            run.press(*DIRECTION_CENTRES[letter])
        else:
            run.key(DIRECTION_KEYS[letter])
        run.effect("the move " + letter, taken)
        done = after
        if done != solution:
            run.ready("GAME", ready_after(done))

    first = solution[:4]
    move(first[0])
    move(first[1])
    move(first[2], by_press=True)
    move(first[3])
    expected = game.save_text(first).encode()
    run.key("F2")
    run.file_effect("F2", lambda: os.path.exists(run.save) and read(run.save) == expected)
    log("saved after %s: STAGE.SAV as expected" % first)

    for letter in solution[4:6]:
        move(letter)
    run.key("F1")
    run.effect("F1", lambda s: not run.buttons_shown(s))
    run.screen = "SELOUT"
    done = first
    run.ready("GAME", ready_after(done))
    inode = os.stat(run.save).st_ino
    run.key("F2")  # a save right after the load writes the very same text, into a new file
    run.file_effect("F2", lambda: os.stat(run.save).st_ino != inode)
    if read(run.save) != expected:
        raise Failed("the game after the load saves differently")
    log("loaded: the same position, the same piece to move")

    for letter in solution[4:]:
        move(letter)
    run.screen = "TOUT"
    run.ready("SEL", lambda s: run.select_ready(s, 2))
    log("stage cleared, select screen back")


def main():
    exe, tool, asset_dir = (os.path.realpath(a) for a in sys.argv[1:4])
    for t in ("Xvfb", "xdotool", "xwininfo", "convert"):
        if shutil.which(t) is None:
            print("e2e: %s is missing (scripts/install-deps)" % t)
            return 1
    art = Art(asset_dir)
    exe_dir = os.path.dirname(exe)
    game = Game(tool, os.path.join(exe_dir, "STAGE.STG"))
    solution = stage_tool(tool, "solve", game.stg, str(STAGE)).split(":", 1)[1].strip()
    if len(solution) < 6:
        print("e2e: stage %d has no solution of 6 moves or more: %r" % (STAGE, solution))
        return 1
    log("stage %d, solution %s" % (STAGE, solution))
    base = tempfile.mkdtemp(prefix="sofnar-e2e.")
    started = time.monotonic()
    run = None
    try:
        for fonts in ("core", "built-ins"):
            work = os.path.join(base, fonts)
            os.mkdir(work)
            run = Run(work, exe, art, fonts)
            try:
                run.start()
                to_select(run)
                log("%s fonts: title, then select screen after %.1f s" %
                    (fonts, time.monotonic() - started))
                if fonts == "core":
                    play_through(run, game, solution)
                refuse_damaged_save(run, native=fonts == "core")
                exit_with_f9(run)
            finally:
                run.stop()
    except Failed as e:
        print("e2e: FAILED: %s" % e)
        if run is not None:
            if run.last_shot is not None:
                s = run.last_shot
                with open(os.path.join(run.work, "failed.ppm"), "wb") as f:
                    f.write(b"P6 %d %d 255\n" % (CANVAS_W, CANVAS_H))
                    f.write(bytes(b for y in range(CANVAS_H) for x in range(CANVAS_W)
                                  for b in s.at(x, y).to_bytes(3, "big")))
            with open(os.path.join(run.work, "game.log")) as f:
                for line in f.readlines()[-20:]:
                    print("  game: " + line.rstrip())
            for line in run.state_lines()[-6:]:
                print("  state: " + line)
        print("e2e: screenshots and logs kept in " + base)
        return 1
    if os.environ.get("SOFNAR_E2E_KEEP"):
        log("screenshots and logs kept in " + base)
    else:
        shutil.rmtree(base)
    log("passed in %.1f s" % (time.monotonic() - started))
    return 0


if __name__ == "__main__":
    sys.exit(main())
