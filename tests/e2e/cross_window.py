#!/usr/bin/env python3
"""The calculator built for another processor against the native one, on one
private Xvfb without a window manager:

    cross_window.py [--screenshots DIR] NATIVE_PROGRAM -- COMMAND...

COMMAND starts the other build, through its emulator (qemu-aarch64 -L ROOT
build/arm64/pocketcalc). The native program runs first: its fresh window is
grabbed, and then its window after each of a few key sequences typed through
XTEST by physical key. Then the other build gets the same keys, and each of
its pictures must equal the native one pixel for pixel: the fresh face, the
display with the digits of a fractional power, a quotient, a square root and
a sign change, and the memory dot. Both programs draw the same pictures with
the same font, so any difference is one in what they compute or draw.

Exits 0 when all are equal, 1 on a difference (with the count of differing
pixels and, with --screenshots, both pictures as PNG files), and 77 when the
tools cannot run here.
"""

import argparse
import os
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from session import Session, Unavailable  # noqa: E402
from xdriver import XDriver  # noqa: E402

TITLE = "Калькулятор"
# Each starts on a cleared calculator (Delete). Keypad digits with Num Lock on.
SEQUENCES = {
    "power": ["KP_2", "C", "KP_0", "comma", "KP_5", "equal"],  # 2 ^ 0,5 = 1,4142135
    "quotient-stored": ["KP_1", "KP_Divide", "KP_3", "equal", "G"],  # memory dot on
    "root-sign": ["KP_7", "R", "minus"],
    "recall-percent": ["KP_8", "KP_0", "KP_Add", "F", "5", "equal"],
}
START_TIMEOUT = 60.0  # an emulated Qt start takes seconds
SETTLE_TIMEOUT = 20.0


class Difference(Exception):
    pass


def grab(window):
    geometry = window.get_geometry()
    image = window.get_image(0, 0, geometry.width, geometry.height, 0x2, 0xFFFFFFFF)  # ZPixmap
    return (geometry.width, geometry.height), bytes(image.data)


def differing_pixels(first, second):
    if first[0] != second[0]:
        return None
    a, b = first[1], second[1]
    return sum(1 for i in range(0, len(a), 4) if a[i:i + 3] != b[i:i + 3])


def wait_stable(window, since=None):
    """The window's picture once it has stopped changing (and, with `since`,
    once it differs from that picture)."""
    deadline = time.monotonic() + SETTLE_TIMEOUT
    previous = None
    while time.monotonic() < deadline:
        time.sleep(0.3)
        current = grab(window)
        if current == previous and current != since:
            return current
        previous = current
    raise Difference("the window did not settle within %.0f s" % SETTLE_TIMEOUT)


def wait_equal(window, expected):
    """Waits for the emulated program to draw the expected picture; the last
    picture when it never does."""
    deadline = time.monotonic() + SETTLE_TIMEOUT
    current = grab(window)
    while current != expected and time.monotonic() < deadline:
        time.sleep(0.3)
        current = grab(window)
    return current


def start(session, driver, command):
    app = session.start_app(command[0], command[1:])
    deadline = time.monotonic() + START_TIMEOUT
    while (window := driver.top_level_of(app.pid, TITLE)) is None:
        if app.poll() is not None or time.monotonic() > deadline:
            raise Difference(f"{command[-1]} showed no window: {session.app_output()}")
        time.sleep(0.1)
    driver.focus(window)
    return app, window


def stop(session, driver, app):
    driver.tap("F1")
    try:
        app.wait(timeout=START_TIMEOUT)
    except Exception:
        raise Difference("the program did not end on F1")


def run(session, driver, command, reference=None, save=None):
    """The pictures of one program: fresh, then after each sequence. With a
    reference, each must equal the reference's."""
    app, window = start(session, driver, command)
    pictures, last = {}, None
    for name in ["fresh", *SEQUENCES]:
        if name != "fresh":
            for key in ["Delete", *SEQUENCES[name]]:
                driver.tap(key)
        if reference is None:
            pictures[name] = last = wait_stable(window, since=last)
            continue
        pictures[name] = wait_equal(window, reference[name])
        if pictures[name] != reference[name]:
            if save:
                os.makedirs(save, exist_ok=True)
                driver.screenshot(window, os.path.join(save, f"{name}-emulated.png"))
            raise Difference(f"{name}: {differing_pixels(pictures[name], reference[name])} pixels "
                             f"differ from the native window ({reference[name][0]} against "
                             f"{pictures[name][0]})")
        print(f"{name}: the same {pictures[name][0][0]} x {pictures[name][0][1]} pixels")
    stop(session, driver, app)
    return pictures


def main():
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("--screenshots")
    parser.add_argument("commands", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    if "--" not in args.commands or args.commands.index("--") != 1:
        parser.error("give NATIVE_PROGRAM -- COMMAND...")
    native, command = [args.commands[0]], args.commands[2:]

    session = Session()
    try:
        session.start_display()
        driver = XDriver(session.env["DISPLAY"])
        driver.check_us_keymap()
        driver.set_num_lock(True)
        reference = run(session, driver, native)
        run(session, driver, command, reference, args.screenshots)
    except Unavailable as reason:
        print(f"SKIP: {reason}")
        return 77
    except Difference as difference:
        print(f"FAIL: {difference}")
        return 1
    finally:
        session.stop()
    print("the emulated window equals the native one in all "
          f"{len(SEQUENCES) + 1} pictures")
    return 0


if __name__ == "__main__":
    sys.exit(main())
