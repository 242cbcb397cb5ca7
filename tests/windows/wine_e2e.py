#!/usr/bin/python3
"""End-to-end test of the Windows program under Wine: starts pocketcalc.exe on
its own X server (Xvfb, no window manager) in a Wine prefix of the build tree,
presses physical keys and clicks through XTEST, and reads the program's
windows from outside through probe.exe (a console helper of this test that
prints the windows' classes, texts, owners and accessible names).

The starts: with a US layout (size, centring, the fresh face against the
Linux face picture, 2 / 3 =, the error box of a negative root with its icon,
F1); with the Russian layout first (the same keys by their place); the mouse:
a click on every key area, the accessible names and roles, double clicks, a
press and release on different areas, the right and middle buttons, an
accessible "Press", copy and paste through the X clipboard (Ctrl+Insert,
Shift+Insert, the display's menu), the help window (owned by the main window,
no taskbar entry, keys act on the calculator while it has the focus), the
error box raised from it (owned by the main window, both windows disabled)
and F1 from it; a start at 120, 144 and 192 dpi, each showing the face made
for its scale. The installer has a test of its own, installer_e2e.py.

    wine_e2e.py --program EXE --probe EXE --prefix DIR
                --face PNG --keytrace PATH [--screenshots DIR] [--only RUN,...]

Exit status 0 when every check passes, 1 on the first failure (with the steps
so far), 77 when Xvfb or Wine cannot run here.
"""

import argparse
import glob
import json
import os
import struct
import subprocess
import sys
import time
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

SKIP = 77
TITLE = "Калькулятор"
HELP_TITLE = "Справка"
CLIENT_SIZE = (320, 521)
STEP_TIMEOUT = 10.0  # seconds for the window to show what a step should show
START_TIMEOUT = 60.0  # the first start in a prefix sets up its desktop
WS_EX_APPWINDOW = 0x00040000
# Where the display labels sit in the client area, as on Linux: the number,
# its minus sign and the operation sign.
DISPLAY_LABELS = {"LP": (38, 36), "LZ": (16, 36), "LPZ": (267, 118)}
# The captions of the 24 key areas (their accessible names) and the keytrace
# token of the key each presses; then the help area's name.
KEY_AREAS = {
    "√": "root", "x²": "pow", "+/-": "sign", "C": "C",
    "<-": "back", "П": "recall", "П+": "store", "%": "%",
    "1": "1", "2": "2", "3": "3", "/": "/",
    "4": "4", "5": "5", "6": "6", "*": "*",
    "7": "7", "8": "8", "9": "9", "+": "+",
    "0": "0", ",": ",", "=": "=", "-": "-",
}
HELP_AREA = "Справка"
# Clicked in this order, every key area changes what the display shows.
CLICKS = ["1", "2", "3", "4", "5", "6", "7", "8", "C", "9", ",", "0", "<-", "+/-", "*", "2",
          "=", "П+", "C", "П", "/", "4", "=", "x²", "3", "=", "+", "8", "0", "+", "2", "0", "%",
          "-", "1", "=", "C", "1", "6", "√"]
MEMORY_DOT = "Память"
# The accessible roles: key areas and the help area are push buttons, the
# display labels static text, the memory dot a graphic.
ROLE_GRAPHIC, ROLE_STATIC_TEXT, ROLE_PUSH_BUTTON = 40, 41, 43
MESSAGE_BOX = "#32770"
POPUP_MENU = "#32768"
DISPLAY_MENU = ["Копировать", "Вставить"]
WS_DISABLED = 0x08000000
SS_TYPEMASK, SS_ICON = 0x1F, 0x3
# Started at these resolutions (Windows' LogPixels), the window is its layout
# scaled and shows the face picture made for that scale, as Linux draws it.
SCALED_STARTS = [(120, "face@1.25x.png"), (144, "face@1.5x.png"), (192, "face@2x.png")]
# A fresh window must match the Linux face within these bounds: mean absolute
# difference of the channels, and share of pixels off by more than 16 in any
# channel. The display is empty, so only rounding may differ.
MEAN_DIFFERENCE_LIMIT = 1.0
DIFFERING_SHARE_LIMIT = 0.002


# The program's starts, in order: the keyboard under two layouts, the mouse
# (with the accessible objects, the clipboard, the help window and the error
# box from it) and the scaled starts.
RUNS = ["keyboard", "mouse", "scales"]
# Longer than Windows' default double-click time of 500 ms.
DOUBLE_CLICK_GAP = 0.6


class Failure(Exception):
    pass


def skip(reason):
    print(f"SKIP: {reason}")
    sys.exit(SKIP)


try:
    import session
    import xdriver
except ImportError as error:
    skip(f"cannot import {error.name} (run under /usr/bin/python3 with python3-xlib)")

# The keyboard's way to a context menu, Shift+F10.
xdriver.KEYS.setdefault("F10", (76, "F10"))
xdriver.KEYS.setdefault("End", (115, "End"))
# Room for the main window at 200 % (640 x 1042) on the screen.
session.SCREEN = (1280, 1100)


def application_title(executable):
    """The error box's title: the file name up to its first full stop, all
    but its first character in lower case; "pocketcalc" for pocketcalc.exe."""
    name = os.path.basename(executable).split(".", 1)[0]
    return name[:1] + name[1:].lower()


def wait_for(find, what, timeout=STEP_TIMEOUT):
    """What find() returns once it is true. `what` names it in the failure, or
    is a function that names it then (from the state at the end)."""
    deadline = time.monotonic() + timeout
    while True:
        found = find()
        if found:
            return found
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what() if callable(what) else what}")
        time.sleep(0.05)


# --- Wine -------------------------------------------------------------------

class Wine:
    """A Wine prefix kept in the build tree, made once, and its wineserver,
    kept running for the test and ended with it."""

    def __init__(self, prefix, env):
        self.prefix = os.path.abspath(prefix)
        self.wine = session.find_tool("wine64", "/usr/lib/wine/wine64")
        self.server = session.find_tool("wineserver", "/usr/lib/wine/wineserver")
        self.env = dict(env, WINEPREFIX=prefix, WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=")

    def prepare(self):
        if not os.path.exists(os.path.join(self.prefix, "system.reg")):
            print(f"making the Wine prefix {self.prefix}", flush=True)
            env = {k: v for k, v in self.env.items() if k != "DISPLAY"}
            subprocess.run([self.wine, "wineboot", "-i"], env=env, check=True, timeout=300,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            # Until its server ends, the prefix's desktop is the one made
            # without a display, and windows opened now would not show on X.
            subprocess.run([self.server, "-w"], env=env, timeout=300)
        # A wineserver that stays up between the program's starts (it says
        # so with status 2 when one already runs for the prefix).
        subprocess.run([self.server, "-p"], env=self.env, timeout=30)

    def start(self, exe, *arguments):
        return subprocess.Popen([self.wine, exe, *arguments], env=self.env,
                                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, start_new_session=True)

    def run(self, exe, *arguments, timeout=120):
        return subprocess.run([self.wine, exe, *arguments], env=self.env,
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=timeout)

    def end(self):
        subprocess.run([self.server, "-k"], env=self.env, timeout=30)

    def set_dpi(self, dpi):
        """The resolution that programs started from now on take, as the
        display settings would set it."""
        # No pipes: the first program in a prefix starts Wine's own services,
        # which would hold them open.
        done = subprocess.run([self.wine, "reg", "add", r"HKCU\Control Panel\Desktop", "/v",
                               "LogPixels", "/t", "REG_DWORD", "/d", str(dpi), "/f"],
                              env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, timeout=120)
        if done.returncode != 0:
            raise Failure(f"reg add LogPixels {dpi} ended with status {done.returncode}")

    def path(self, windows_path):
        """The host path of C:\\..."""
        drive, rest = windows_path.split(":", 1)
        return os.path.join(self.prefix, f"drive_{drive.lower()}", *rest.strip("\\").split("\\"))

    def local_app_data(self):
        found = glob.glob(os.path.join(self.prefix, "drive_c", "users", "*", "AppData", "Local"))
        found = [f for f in found if os.sep + "Public" + os.sep not in f]
        if len(found) != 1:
            raise Failure(f"cannot tell the user's AppData\\Local in the prefix: {found}")
        return found[0]


class Snapshot:
    """The program's windows at one moment, as probe.exe printed them."""

    def __init__(self, lines):
        self.windows, self.accessible = [], []
        self.desktop = self.active = self.focus = None
        for line in lines:
            item = json.loads(line)
            if "desktop" in item:
                self.desktop = item["desktop"]
            elif "active" in item:
                self.active, self.focus = item["active"], item["focus"]
            elif "hwnd" in item:
                self.windows.append(item)
            else:
                self.accessible.append(item["accessible"])

    def top_level(self, text=None, cls=None):
        return [w for w in self.windows if not w["parent"] and w["visible"]
                and (text is None or w["text"] == text) and (cls is None or w["class"] == cls)]

    def main(self):
        found = self.top_level(TITLE)
        return found[0] if found else None

    def children(self, window):
        return [w for w in self.windows if w["parent"] == window["hwnd"]]

    def local(self, window, child):
        """A child's top-left corner in its window's client area."""
        return child["rect"][0] - window["client"][0], child["rect"][1] - window["client"][1]

    def display(self):
        """{"LP": text, "LZ": text, "LPZ": text} of the main window's labels,
        found by where they sit; their window text, else their accessible
        value."""
        main = self.main()
        shown = {}
        for child in self.children(main) if main else []:
            for name, place in DISPLAY_LABELS.items():
                if self.local(main, child) == place:
                    acc = child["accessible"] or {}
                    shown[name] = child["text"] or acc.get("value") or ""
        return shown

    def memory_dot(self):
        """Whether the memory dot shows (None when the window has none)."""
        main = self.main()
        for child in self.children(main) if main else []:
            if child["text"] == MEMORY_DOT or (child["accessible"] or {}).get("name") == MEMORY_DOT:
                return child["visible"]
        return None

    def named(self):
        """{accessible name: screen rectangle (left, top, width, height)} of
        the main window's children and accessible elements, but the display
        labels, whose names are what they show (LZ's "-" is no key)."""
        main = self.main()
        found = {}
        for child in self.children(main) if main else []:
            if self.local(main, child) in DISPLAY_LABELS.values():
                continue
            acc = child["accessible"] or {}
            name = acc.get("name") or child["text"]
            if name:
                r = child["rect"]
                found.setdefault(name, (r[0], r[1], r[2] - r[0], r[3] - r[1]))
        for acc in self.accessible:
            if acc.get("name"):
                found.setdefault(acc["name"], tuple(acc["location"]))
        return found


class Run:
    """One started program and the means to drive and read it."""

    def __init__(self, test, process, label):
        self.test, self.process, self.label = test, process, label
        self.x = test.x
        self.x_window = None
        self.areas = None  # the named controls' rectangles, which never move

    def probe(self, caption=TITLE, accessible=False):
        options = ["--accessible"] if accessible else []
        done = self.test.wine.run(self.test.probe, *options, caption, timeout=30)
        if done.returncode != 0:
            return None
        return Snapshot(done.stdout.decode("utf-8").splitlines())

    def snapshot(self):
        return wait_for(lambda: self.probe(), "the probe to find the main window")

    def centre(self, name):
        """The centre of a named control on the screen (every probe is a
        program start under Wine, so their places are read once)."""
        if self.areas is None:
            self.areas = self.snapshot().named()
        left, top, width, height = self.areas[name]
        return left + width // 2, top + height // 2

    def centre_of_label(self, label):
        snap = self.snapshot()
        main = snap.main()
        for child in snap.children(main):
            if snap.local(main, child) == DISPLAY_LABELS[label]:
                r = child["rect"]
                return (r[0] + r[2]) // 2, (r[1] + r[3]) // 2
        raise Failure(f"the main window has no label {label}")

    def press_accessible(self, name):
        """An assistive technology's "Press" on the control named `name`."""
        def act():
            done = self.test.wine.run(self.test.probe, "--press", name, timeout=30)
            if done.returncode != 0:
                raise Failure(f"the accessible object of {name!r} cannot be pressed "
                              f"(probe status {done.returncode})")
        return act

    def wait_started(self):
        self.x_window = wait_for(lambda: self.x.mapped_window_named(TITLE),
                                 f"the X window {TITLE!r} ({self.label})", START_TIMEOUT)
        # The control windows come a moment after the face is up.
        wait_for(lambda: (s := self.probe()) and s.main() and s.children(s.main()),
                 "the main window and its control windows through the probe")
        self.test.passed(f"{self.label}: the main window appears")

    def keys(self, *names, held=()):
        def act():
            for name in names:
                self.x.tap(name, held)
        return act

    def click_area(self, name):
        return lambda: self.x.click(*self.centre(name))

    def expect(self, what, action, lp, lz="", lpz="", dot=None):
        """Does the action, then waits until the display shows LP, LZ and LPZ
        (and the memory dot shown or hidden, when `dot` is given)."""
        action()
        wanted = {"LP": lp, "LZ": lz, "LPZ": lpz}
        if dot is not None:
            wanted["Shape1"] = dot
        deadline = time.monotonic() + STEP_TIMEOUT
        while True:
            snap = self.snapshot()
            seen = snap.display()
            if dot is not None:
                seen["Shape1"] = snap.memory_dot()
            if seen == wanted:
                self.test.passed(f"{what}: {lp!r} {lz!r} {lpz!r}")
                return
            if time.monotonic() > deadline:
                raise Failure(f"{what}: wanted {wanted}, the window shows {seen}")
            time.sleep(0.05)

    def table(self, steps):
        for what, action, *display in steps:
            self.expect(what, action, *display)

    def ends_with_status_0(self, what):
        try:
            status = self.process.wait(timeout=STEP_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Failure(f"{what}: the program is still running after {STEP_TIMEOUT:.0f} s")
        if status != 0:
            raise Failure(f"{what}: the program ended with exit status {status}, not 0")
        wait_for(lambda: self.x.mapped_window_named(TITLE) is None, "the window to go")
        self.test.passed(f"{what} ends the program with exit status 0")


# --- pictures ---------------------------------------------------------------

def read_png(path):
    """(width, height, rows of (r, g, b)) of an 8-bit RGB or RGBA PNG file."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failure(f"{path} is not a PNG file")
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise Failure(f"{path}: only 8-bit RGB(A) PNG without interlace is read here")
    channels = 3 if colour == 2 else 4
    raw, stride = zlib.decompress(idat), width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def window_pixels(x, window):
    geometry = window.get_geometry()
    data = window.get_image(0, 0, geometry.width, geometry.height, xdriver.X.ZPixmap,
                            0xFFFFFFFF).data
    return [[(data[(y * geometry.width + col) * 4 + 2], data[(y * geometry.width + col) * 4 + 1],
              data[(y * geometry.width + col) * 4]) for col in range(geometry.width)]
            for y in range(geometry.height)]


def compare_pictures(shown, face):
    """(mean absolute difference, share of differing pixels) of the window
    against the face's left columns."""
    total = differing = count = 0
    for y, row in enumerate(shown):
        for col, pixel in enumerate(row):
            wanted = face[y][col]
            diffs = [abs(a - b) for a, b in zip(pixel, wanted)]
            total += sum(diffs)
            differing += max(diffs) > 16
            count += 1
    return total / (3 * count), differing / count


def then_keys(*actions):
    """One action made of several, in order."""
    return lambda: [action() for action in actions]


def check_error_icon(snap, dialog, what):
    """The box shows an icon: a visible static control with one."""
    icons = [c for c in snap.children(dialog) if c["class"].lower() == "static"
             and c["style"] & SS_TYPEMASK == SS_ICON and c["visible"] and c.get("icon")]
    if not icons:
        raise Failure(f"{what}: the error box shows no icon")


def clipboard_text(env):
    """The X clipboard's text, read by xclip, or None. Asked just as the
    clipboard changes hands, its owner has once left xclip's request
    unanswered; such a read is given up after 3 s and counts as nothing read,
    so that a wait asks again."""
    try:
        read = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=env,
                              capture_output=True, text=True, timeout=3)
    except subprocess.TimeoutExpired:
        return None
    return read.stdout if read.returncode == 0 else None


def offer_on_clipboard(run, text):
    """Puts text on the X clipboard, where xclip stays behind to hand it out,
    and waits until Windows programs see it (Wine takes it over from X a
    moment later)."""
    env = run.test.desk.env
    subprocess.run(["xclip", "-i", "-selection", "clipboard"], env=env, input=text, text=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, timeout=10)
    wait_for(lambda: clipboard_text(env) == text, f"{text!r} on the X clipboard")

    wait_for(lambda: windows_clipboard(run) == text,
             f"{text!r} on the clipboard as Windows programs see it")


def windows_clipboard(run):
    """The clipboard's text as Windows programs see it (Windows' line ends
    back to "\\n"), or None."""
    done = run.test.wine.run(run.test.probe, "--clipboard", timeout=30)
    if done.returncode != 0:
        return None
    return json.loads(done.stdout.decode("utf-8")).replace("\r\n", "\n")


class Test:
    def __init__(self, args):
        self.args = args
        self.program, self.probe = args.program, args.probe
        self.log = []
        self.desk = session.Session()
        self.x = self.wine = None

    def passed(self, what):
        self.log.append(f"ok   {what}")
        print(f"ok   {what}", flush=True)

    def screenshot(self, run, name):
        os.makedirs(self.args.screenshots, exist_ok=True)
        path = os.path.join(self.args.screenshots, f"{name}.png")
        self.x.screenshot(run.x_window, path)
        return path

    def keytrace(self, tokens):
        """The display after each token, as the engine gives it."""
        done = subprocess.run([self.args.keytrace, *tokens], capture_output=True, text=True,
                              timeout=30, check=True)
        return [json.loads(line) for line in done.stdout.splitlines()]

    def start(self, label, exe=None):
        self.x.pointer_to(1, 1)
        run = Run(self, self.wine.start(exe or self.program), label)
        run.wait_started()
        # No window manager gives the window the X focus; do as one would.
        self.x.focus(run.x_window)
        return run

    # --- the checks ------------------------------------------------------

    def window_size_and_place(self, run):
        geometry = run.x_window.get_geometry()
        if (geometry.width, geometry.height) != CLIENT_SIZE:
            raise Failure(f"the X window is {geometry.width} x {geometry.height}, "
                          f"not {CLIENT_SIZE[0]} x {CLIENT_SIZE[1]}")
        snap = run.snapshot()
        main = snap.main()
        if tuple(main["client"][2:]) != CLIENT_SIZE:
            raise Failure(f"the client area is {main['client'][2:]}, not {CLIENT_SIZE}")
        # Centred on the virtual desktop by its outer size (frame and title
        # bar as Wine counts them), then the X window is the client area.
        left, top, width, height = snap.desktop
        outer = main["rect"]
        outer_size = (outer[2] - outer[0], outer[3] - outer[1])
        wanted = (max(left, left + width // 2 - outer_size[0] // 2),
                  max(top, top + height // 2 - outer_size[1] // 2))
        if (outer[0], outer[1]) != wanted:
            raise Failure(f"the window's outer rectangle {outer} does not start at the "
                          f"centred {wanted} (desktop {snap.desktop})")
        origin = self.x.origin(run.x_window)
        if origin != tuple(main["client"][:2]):
            raise Failure(f"the X window is at {origin}, the client area at {main['client'][:2]}")
        self.passed(f"the window is {CLIENT_SIZE[0]} x {CLIENT_SIZE[1]}, its outer "
                    f"{outer_size[0]} x {outer_size[1]} centred at {wanted}, client area at {origin}")

    def fresh_face(self, run, picture=None, name="fresh"):
        """The fresh window against the Linux face picture (at a scale, the
        one made for it, whose last row or column may lie beyond the window)."""
        path = self.screenshot(run, name)
        width, height, face = read_png(picture or self.args.face)
        shown = window_pixels(self.x, run.x_window)
        if height < len(shown) or width < len(shown[0]) or (not picture and height != len(shown)):
            raise Failure(f"the face picture {width} x {height} does not cover the window")
        mean, share = compare_pictures(shown, face)
        summary = f"mean difference {mean:.3f}, {share:.3%} of pixels differ by more than 16"
        if mean > MEAN_DIFFERENCE_LIMIT or share > DIFFERING_SHARE_LIMIT:
            raise Failure(f"the {name} window ({path}) is not the Linux face: {summary}; "
                          f"limits {MEAN_DIFFERENCE_LIMIT} and {DIFFERING_SHARE_LIMIT:.1%}")
        self.passed(f"the {name} window matches the Linux face ({summary}); {path}")

    def typed(self, run, layout, steps, tokens):
        """Each step: what it is, the physical keys, their keytrace tokens.
        After each step the display must show what keytrace gives for every
        token so far (a list, extended here)."""
        for what, names, more in steps:
            tokens += more
            state = self.keytrace(tokens)[-1]
            run.expect(f"{layout}: {what}", run.keys(*names), state["LP"], state["LZ"],
                       state["LPZ"])

    def two_thirds(self, run, layout, tokens):
        self.typed(run, layout, [
            ("keypad 2", ["KP_2"], ["2"]),
            ("keypad /", ["KP_Divide"], ["/"]),
            ("keypad 3", ["KP_3"], ["3"]),
            ("the main keyboard's equals key", ["equal"], ["="]),
        ], tokens)
        shown = run.snapshot().display()["LP"]
        if shown != "0,6666666":
            raise Failure(f"{layout}: 2 / 3 = shows {shown!r}, not '0,6666666'")

    def error_box(self, run, layout, tokens):
        self.typed(run, layout, [
            ("Delete, keypad 9, keypad -", ["Delete", "KP_9", "KP_Subtract"], ["C", "9", "-"]),
            ("keypad 5, 8", ["KP_5", "KP_8"], ["5", "8"]),
        ], tokens)
        tokens.append("root")
        after = self.keytrace(tokens)[-1]
        wanted = after["fault"]
        if wanted != "Invalid floating point operation.":
            raise Failure(f"keytrace gives the fault {wanted!r} for the root of -49")
        run.keys("R")()
        box = wait_for(lambda: (s := run.probe()) and s.top_level(cls="#32770") and s,
                       f"{layout}: an error box after the root key")
        dialog = box.top_level(cls="#32770")[0]
        texts = [c["text"] for c in box.children(dialog) if c["class"].lower() == "static"]
        title = application_title(self.program)
        if dialog["text"] != title or wanted not in texts:
            raise Failure(f"{layout}: the error box says {dialog['text']!r}: {texts}; wanted "
                          f"{title!r}: {wanted!r}")
        if dialog["owner"] != box.main()["hwnd"]:
            raise Failure(f"{layout}: the error box is not owned by the main window")
        check_error_icon(box, dialog, layout)
        self.passed(f"{layout}: 9 - 58 root shows the error box {title!r}: {wanted!r}")
        if layout == "US layout":
            self.screenshot_root(run, "error-box")
        buttons = [c for c in box.children(dialog) if c["class"].lower() == "button"]
        if len(buttons) != 1 or buttons[0]["text"].replace("&", "") != "OK":
            raise Failure(f"{layout}: the error box's buttons are {[b['text'] for b in buttons]}")
        r = buttons[0]["rect"]
        self.x.click((r[0] + r[2]) // 2, (r[1] + r[3]) // 2)
        wait_for(lambda: (s := run.probe()) and not s.top_level(cls="#32770"),
                 f"{layout}: the error box to close on OK")
        self.x.focus(run.x_window)
        run.table([(f"{layout}: after OK the display shows what the fault left",
                    lambda: None, after["LP"], after["LZ"], after["LPZ"])])

    def screenshot_root(self, run, name):
        os.makedirs(self.args.screenshots, exist_ok=True)
        path = os.path.join(self.args.screenshots, f"{name}.png")
        self.x.screenshot(self.x.root, path)
        self.passed(f"screenshot {path}")

    def accessible_names(self, run):
        """The names a screen reader reads, those of the accessible objects
        (the other checks find the controls by their window texts, which is
        quicker): every key area by its caption, the help area, and the
        display labels by what they show, here a result."""
        snap = wait_for(lambda: run.probe(accessible=True), "the probe to find the main window")
        main = snap.main()
        named, labels = {}, {}
        for child in snap.children(main):
            acc = child["accessible"] or {}
            for label, place in DISPLAY_LABELS.items():
                if snap.local(main, child) == place:
                    labels[label] = (acc.get("value") or acc.get("name") or "", child["text"])
            if snap.local(main, child) not in DISPLAY_LABELS.values() and acc.get("name"):
                named[acc["name"]] = child
        named.update({acc["name"]: acc for acc in snap.accessible if acc.get("name")})
        missing = [name for name in [*KEY_AREAS, HELP_AREA] if name not in named]
        if missing:
            raise Failure(f"no accessible object is named {missing}; names: {sorted(named)}")
        if sorted(labels) != sorted(DISPLAY_LABELS) or not labels["LP"][1] \
                or any(said != shown for said, shown in labels.values()):
            raise Failure(f"the display labels read (accessible, shown): {labels}")
        # The roles of the controls' own objects (those of their windows).
        roles = {}
        for child in snap.children(main):
            role = (child["accessible"] or {}).get("role")
            if snap.local(main, child) in DISPLAY_LABELS.values():
                roles[f"label at {snap.local(main, child)}"] = role
            elif child["text"]:
                roles[child["text"]] = role
        wanted = {name: ROLE_PUSH_BUTTON for name in [*KEY_AREAS, HELP_AREA]}
        wanted.update({f"label at {place}": ROLE_STATIC_TEXT for place in DISPLAY_LABELS.values()})
        wanted[MEMORY_DOT] = ROLE_GRAPHIC
        if roles != wanted:
            raise Failure(f"the accessible roles are {roles}, not {wanted}")
        self.passed("every key area and the help area are accessible by their captions as push "
                    f"buttons, the display labels as static text by what they show: {labels}, "
                    "the memory dot as a graphic")

    def every_key_area(self, run):
        tokens = [KEY_AREAS[c] for c in CLICKS]
        states = self.keytrace(tokens)
        if sorted(set(CLICKS)) != sorted(KEY_AREAS):
            raise Failure(f"the clicks miss {sorted(set(KEY_AREAS) - set(CLICKS))}")
        before = ("", "", "", False)
        for caption, state in zip(CLICKS, states):
            shown = (state["LP"], state["LZ"], state["LPZ"], state["Shape1"])
            if shown == before:
                raise Failure(f"the click table is weak: {caption!r} changes nothing shown")
            run.expect(f"a click on {caption}", run.click_area(caption), *shown)
            before = shown

    def help_window(self, run):
        run.click_area(HELP_AREA)()
        snap = wait_for(lambda: (s := run.probe()) and s.top_level(HELP_TITLE) and s,
                        "the help window after a click on the help area")
        help_window = snap.top_level(HELP_TITLE)[0]
        main = snap.main()
        if help_window["owner"] != main["hwnd"]:
            raise Failure(f"the help window's owner is {help_window['owner']}, "
                          f"not the main window {main['hwnd']}")
        if help_window["exstyle"] & WS_EX_APPWINDOW:
            raise Failure("the help window has WS_EX_APPWINDOW: it would stand on the taskbar")
        self.passed("the help window opens, is owned by the main window and has no "
                    "taskbar entry of its own")
        wait_for(lambda: (s := run.probe()) and s.active == help_window["hwnd"],
                 "the help window to become the active window")
        k = run.keys
        run.table([
            ("help window active: Delete, keypad 8, 1, R", k("Delete", "KP_8", "KP_1", "R"),
             "9", "", "="),
            ("help window active: the key of C, 2, =", k("C", "KP_2", "equal"), "81", "", "="),
        ])
        if run.probe().active != help_window["hwnd"]:
            raise Failure("the keys took the focus away from the help window")
        self.screenshot_root(run, "help-window")
        self.help_text_keys(run)

    def help_text_keys(self, run):
        """In the help window, a key of the keyboard map is used up: Ctrl+C
        presses the power key and does not copy the text box's selection;
        Ctrl+Insert, outside the map, copies it."""
        k = run.keys
        offer_on_clipboard(run, "marker")
        after = self.keytrace(["C", "8", "1", "root", "pow", "2", "=", "pow", "3"])[-1]
        run.table([("help window active: Shift+End selects the first line, Ctrl+C, keypad 3",
                    then_keys(k("End", held=("Shift_L",)), k("C", held=("Control_L",)),
                              k("KP_3")), after["LP"], after["LZ"], after["LPZ"])])
        if windows_clipboard(run) != "marker":
            raise Failure(f"Ctrl+C in the help window copied {windows_clipboard(run)!r}: the "
                          "keyboard map's keys must not reach the text box")
        first_line = "Управление калькулятором с клавиатуры."
        k("Insert", held=("Control_L",))()
        wait_for(lambda: windows_clipboard(run) == first_line,
                 f"Ctrl+Insert to copy the help window's selection (the clipboard holds "
                 f"{windows_clipboard(run)!r})")
        self.passed("help window active: Ctrl+C presses the power key and copies nothing; "
                    "Ctrl+Insert copies the text box's selection")

    def mouse_rules(self, run):
        """Double clicks, a press and release on different areas, the other
        buttons and an accessible "Press". Where nothing should happen, a key
        typed after it shows that nothing did."""
        k, x = run.keys, self.x

        def double_click(name):
            # First past the double-click time, so that the first of the two
            # clicks never pairs with a click of the step before.
            return lambda: (time.sleep(DOUBLE_CLICK_GAP), x.double_click(*run.centre(name)))

        def drag(start, end):
            return lambda: x.click(*run.centre(start), release_at=run.centre(end))

        def button(number, name):
            return lambda: x.click(*run.centre(name), button=number)

        centre_8 = run.centre("8")
        beside_8 = (centre_8[0] - 36, centre_8[1])  # the face between 7 and 8
        run.table([
            ("Delete and H", k("Delete", "H"), "", "", "", False),
            ("a double click on 7 types one 7", double_click("7"), "7", "", "", False),
            ("a click on П+ stores 7", run.click_area("П+"), "7", "", "", True),
            ("a double click on П+ stores, then clears the memory", double_click("П+"), "7", "",
             "", False),
            ("a press on 8 released on 9, then keypad 1", then_keys(drag("8", "9"), k("KP_1")),
             "71"),
            ("a press beside 8 released on 8, then keypad 2",
             then_keys(lambda: x.click(*beside_8, release_at=run.centre("8")), k("KP_2")), "712"),
            # A menu opened here would take the key that follows.
            ("the right button on 3 (no menu there), then keypad 4", then_keys(button(3, "3"), k("KP_4")),
             "7124"),
            ("the middle button on 3, then keypad 6", then_keys(button(2, "3"), k("KP_6")),
             "71246"),
            ('an accessible "Press" on 5', run.press_accessible("5"), "712465"),
        ])

    def clipboard(self, run):
        """Ctrl+Insert copies the display as shown, Shift+Insert pastes a
        number from the clipboard and nothing from any other text; a right
        click on the display opens «Копировать» and «Вставить», chosen with
        the arrow keys and Return. The X clipboard is read and written by
        xclip, as another program would."""
        k, env = run.keys, self.desk.env
        run.table([("1,5 and the sign key", k("Delete", "KP_1", "comma", "KP_5", "minus"),
                    "1,5", "-")])
        self.x.tap("Insert", held=("Control_L",))
        wait_for(lambda: clipboard_text(env) == "-1,5",
                 lambda: f"-1,5 on the X clipboard after Ctrl+Insert (it holds {clipboard_text(env)!r})")
        self.passed("Ctrl+Insert copies -1,5")
        offer_on_clipboard(run, " 2.25\n")
        run.table([("Shift+Insert pastes ' 2.25' as 2,25",
                    then_keys(k("Delete"), k("Insert", held=("Shift_L",))), "2,25")])
        offer_on_clipboard(run, "12a")
        run.table([("Shift+Insert pastes nothing from 12a, then keypad 7",
                    then_keys(k("Insert", held=("Shift_L",)), k("KP_7")), "2,257")])

        def choose(downs, open_menu=None):
            """Opens the menu (by a right click on the number), then the
            arrow key Down `downs` times and Return."""
            (open_menu or (lambda: self.x.click(*run.centre_of_label("LP"), button=3)))()
            wait_for(lambda: (s := run.probe()) and s.top_level(cls=POPUP_MENU),
                     "the display's menu to open")
            for key in ["Down"] * downs + ["Return"]:
                self.x.tap(key)
            wait_for(lambda: (s := run.probe()) and not s.top_level(cls=POPUP_MENU),
                     "the display's menu to close")

        # Wine shows neither the menu's items nor their accessible objects to
        # another process, so the items are told by what they do: three
        # steps down wrap round two items to the first, copy.
        choose(3)
        wait_for(lambda: clipboard_text(env) == "2,257",
                 lambda: f"2,257 copied from the menu (the clipboard holds {clipboard_text(env)!r})")
        self.passed("a right click on the display opens a menu of two items; the first copies")
        offer_on_clipboard(run, "-8")
        run.table([("the display's menu, opened by Shift+F10, pastes -8 with its second item",
                    then_keys(k("Delete"),
                              lambda: choose(2, k("F10", held=("Shift_L",)))), "8", "-")])

    def error_box_from_help(self, run):
        """With the help window active, 9 - 58 and the root key: the box is
        the main window's, both windows take no input while it is open (a
        click on a key and an accessible "Press" do nothing), and after OK a
        typed key shows that nothing got through."""
        k = run.keys
        tokens = ["C", "9", "-", "5", "8", "root"]
        run.table([("help window active: Delete, 9 - 58", k("Delete", "KP_9", "KP_Subtract",
                                                            "KP_5", "KP_8"), "58", "", "-")])
        run.keys("R")()
        snap = wait_for(lambda: (s := run.probe()) and s.top_level(cls=MESSAGE_BOX) and s,
                        "an error box after the root key in the help window")
        dialog, main = snap.top_level(cls=MESSAGE_BOX)[0], snap.main()
        help_window = snap.top_level(HELP_TITLE)[0]
        if dialog["owner"] != main["hwnd"]:
            raise Failure(f"the error box raised from the help window is owned by "
                          f"{dialog['owner']}, not the main window {main['hwnd']}")
        enabled = [w["text"] for w in (main, help_window) if not w["style"] & WS_DISABLED]
        if enabled:
            raise Failure(f"while the error box is open, {enabled} still take input")
        check_error_icon(snap, dialog, "from the help window")
        self.passed("from the help window, the error box is the main window's, with its icon, "
                    "and both windows are disabled")
        # A key area that neither the help window nor the box covers.
        covers = [w["rect"] for w in (dialog, help_window)]
        free = [name for name in ["7", "4", "1", "8", "5", "2", "9", "6", "3"]
                if not any(r[0] <= c[0] < r[2] and r[1] <= c[1] < r[3]
                           for r in covers for c in [run.centre(name)])]
        if not free:
            raise Failure("the help window and the error box cover every digit key")
        self.x.click(*run.centre(free[0]))
        run.press_accessible(free[0])()
        time.sleep(0.5)
        buttons = [c for c in snap.children(dialog) if c["class"].lower() == "button"]
        r = buttons[0]["rect"]
        self.x.click((r[0] + r[2]) // 2, (r[1] + r[3]) // 2)
        wait_for(lambda: (s := run.probe()) and not s.top_level(cls=MESSAGE_BOX),
                 "the error box to close on OK")
        self.x.focus(run.x_window)
        after = self.keytrace(tokens + ["1"])[-1]
        run.table([(f"after OK, keypad 1 (a click on {free[0]} and its Press while the box was "
                    "open did nothing)", k("KP_1"), after["LP"], after["LZ"], after["LPZ"])])

    def scaled_starts(self):
        """A start at each resolution with a prebuilt face: the window is the
        layout scaled and shows the picture made for that scale."""
        artwork = os.path.dirname(self.args.face)
        try:
            for dpi, picture in SCALED_STARTS:
                self.wine.set_dpi(dpi)
                run = self.start(f"{dpi} dpi")
                size = tuple((n * dpi + 48) // 96 for n in CLIENT_SIZE)  # as MulDiv rounds
                geometry = run.x_window.get_geometry()
                if (geometry.width, geometry.height) != size:
                    raise Failure(f"at {dpi} dpi the window is {geometry.width} x "
                                  f"{geometry.height}, not {size[0]} x {size[1]}")
                self.fresh_face(run, os.path.join(artwork, picture), f"{dpi}-dpi")
                run.keys("F1")()
                run.ends_with_status_0(f"F1 at {dpi} dpi")
        finally:
            self.wine.set_dpi(96)

    # --- the runs --------------------------------------------------------

    def keyboard(self, layout, layouts, first_start=False):
        """A start under the given X layouts (the first one active): keys by
        their place, 2 / 3 =, the error box, F1. The first start also checks
        the window's size, place and picture."""
        self.x.setxkbmap("-layout", layouts, "-option", "")
        wanted = "Cyrillic_es" if layouts.startswith("ru") else "c"
        if self.x.keysym_of("C") != xdriver.XK.string_to_keysym(wanted):
            raise Failure(f"setxkbmap -layout {layouts} did not take")
        run = self.start(layout)
        if first_start:
            self.window_size_and_place(run)
            self.fresh_face(run)
        self.x.set_num_lock(True)
        tokens = []
        self.two_thirds(run, layout, tokens)
        self.error_box(run, layout, tokens)
        run.keys("F1")()
        run.ends_with_status_0(f"F1 under the {layout}")

    def main(self):
        self.desk.start_display()
        self.x = xdriver.XDriver(self.desk.env["DISPLAY"])
        self.x.check_us_keymap()
        self.wine = Wine(self.args.prefix, self.desk.env)
        self.wine.prepare()

        wanted = self.args.only.split(",") if self.args.only else RUNS
        if "keyboard" in wanted:
            self.keyboard("US layout", "us", first_start=True)
            self.keyboard("Russian layout", "ru,us")
        if "mouse" in wanted:
            self.x.setxkbmap("-layout", "us", "-option", "")
            run = self.start("clicks")
            self.x.set_num_lock(True)
            self.every_key_area(run)
            self.accessible_names(run)
            self.mouse_rules(run)
            self.clipboard(run)
            self.help_window(run)
            self.error_box_from_help(run)
            run.keys("F1")()
            run.ends_with_status_0("F1 while the help window is active")
        if "scales" in wanted:
            self.scaled_starts()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    for option in ("program", "probe", "prefix", "face", "keytrace"):
        parser.add_argument(f"--{option}", required=True)
    parser.add_argument("--screenshots", default=None)
    parser.add_argument("--only", default=None,
                        help=f"some of the runs, comma-separated: {','.join(RUNS)}")
    args = parser.parse_args()
    for option in ("program", "probe", "prefix", "face", "keytrace"):
        setattr(args, option, os.path.abspath(getattr(args, option)))
    args.screenshots = args.screenshots or os.path.join(os.path.dirname(args.prefix),
                                                        "screenshots")
    test = Test(args)
    try:
        test.main()
    except session.Unavailable as reason:
        skip(str(reason))
    except Exception as failure:
        print(f"FAIL: {failure if isinstance(failure, Failure) else repr(failure)}")
        print("Steps that passed:\n" + "\n".join(f"  {line}" for line in test.log))
        return 1
    finally:
        if test.wine:
            test.wine.end()
        if test.x:
            test.x.disconnect()
        test.desk.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
