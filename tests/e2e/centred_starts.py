#!/usr/bin/python3
"""Starts the calculator again and again under openbox, on a private Xvfb,
and checks that every start ends with the window centred on the screen by its
outer size (openbox's frame included), within a pixel. A window manager tells
a new window the size of its frame only after it has made the frame, so a
start can read a frame that is not there yet; this shows whether any start
is placed by such a frame.

    centred_starts.py [--starts N] [--busy] PATH-TO-POCKETCALC

--busy keeps every core busy meanwhile with a spinning process of its own.
Exit status 0 when every start was centred, 1 otherwise (listing the starts
that were not), 77 when the X server or openbox cannot run here.
"""

import argparse
import multiprocessing
import os
import signal
import sys
import time

SKIP = 77
TITLE = "Калькулятор"
START_TIMEOUT = 20.0

try:
    import session
    import xdriver
except ImportError as error:  # python3-xlib missing
    print(f"SKIP: cannot import {error.name}")
    sys.exit(SKIP)


def spin():
    signal.signal(signal.SIGTERM, signal.SIG_DFL)
    while True:
        pass


def wait_for(find, what, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.02)
    raise TimeoutError(f"timed out waiting for {what}")


def outer_geometry(x, window):
    """The frame's top-left corner and size, from the client's place and
    openbox's _NET_FRAME_EXTENTS (left, right, top, bottom)."""
    extents = x.property(window, "_NET_FRAME_EXTENTS")
    if not extents or len(extents) != 4:
        return None
    left, right, top, bottom = extents
    cx, cy = x.origin(window)
    width, height = x.size(window)
    return (cx - left, cy - top), (width + left + right, height + top + bottom)


def settled_geometry(x, window, reads=6):
    """The outer geometry once it has stayed the same over a few reads."""
    first = outer_geometry(x, window)
    for _ in range(reads):
        time.sleep(0.05)
        if first is None or outer_geometry(x, window) != first:
            return None
    return first


def one_start(desk, x, executable):
    app = desk.start_app(executable)
    try:
        window = wait_for(lambda: x.top_level_of(app.pid, TITLE), "the window", START_TIMEOUT)
        (left, top), (width, height) = wait_for(lambda: settled_geometry(x, window),
                                                "the window to settle", START_TIMEOUT)
    finally:
        app.terminate()
        app.wait(timeout=10)
    screen_width, screen_height = session.SCREEN
    wanted = (screen_width // 2 - width // 2, screen_height // 2 - height // 2)
    off = max(abs(left - wanted[0]), abs(top - wanted[1]))
    return off <= 1, f"frame at {(left, top)}, {width} x {height}, centred at {wanted}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--starts", type=int, default=200)
    parser.add_argument("--busy", action="store_true")
    parser.add_argument("executable")
    arguments = parser.parse_args()
    executable = os.path.abspath(arguments.executable)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("terminated"))
    spinners = []
    if arguments.busy:
        spinners = [multiprocessing.Process(target=spin, daemon=True)
                    for _ in range(os.cpu_count() or 1)]
        for spinner in spinners:
            spinner.start()
    desk = session.Session()
    x = None
    bad = []
    try:
        desk.start()
        x = xdriver.XDriver(desk.env["DISPLAY"])
        desk.start_window_manager(x.window_manager_ready)
        for number in range(1, arguments.starts + 1):
            centred, what = one_start(desk, x, executable)
            if not centred:
                bad.append(f"start {number}: {what}")
                print(f"NOT CENTRED: start {number}: {what}", flush=True)
    except session.Unavailable as reason:
        print(f"SKIP: {reason}")
        return SKIP
    finally:
        for spinner in spinners:
            spinner.terminate()
        if x:
            x.disconnect()
        desk.stop()
    busy = f", both cores busy ({len(spinners)} spinning)" if spinners else ""
    print(f"{arguments.starts - len(bad)} of {arguments.starts} starts centred within a pixel"
          f" under openbox{busy}")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
