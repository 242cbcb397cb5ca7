#!/usr/bin/python3
"""End-to-end test of the calculator: starts the real executable on its own
X server (Xvfb) with an accessibility bus, presses physical keys and clicks
key areas through XTEST, and reads the display through AT-SPI after each step,
first with the US layout, then with a Russian one, and ends it with F1.

    pocketcalc_e2e.py PATH-TO-POCKETCALC

Exit status 0 when every check passes, 1 on the first failure (with what the
window showed), 77 when the X server or the accessibility tools cannot run
here at all.
"""

import os
import signal
import sys
import time

SKIP = 77
STEP_TIMEOUT = 5.0  # seconds for the window to show what a step should show
TITLE = "Калькулятор"
HELP_TITLE = "Справка"


class Failure(Exception):
    pass


def skip(reason):
    print(f"SKIP: {reason}")
    sys.exit(SKIP)


try:
    import accessibility
    import session
    import xdriver
except ImportError as error:  # python3-xlib, python3-gi or gir1.2-atspi-2.0 missing
    skip(f"cannot import {error.name} (run under /usr/bin/python3 with the tools installed)")


def shown(display):
    return tuple(display.get(label, "<missing>") for label in ("LP", "LZ", "LPZ"))


class Run:
    """One started calculator, its window and the input that drives it."""

    def __init__(self, app, x, window, x_window):
        self.app, self.x, self.window, self.x_window = app, x, window, x_window
        self.log = []

    # --- actions --------------------------------------------------------

    def keys(self, *names, held=()):
        def act():
            for name in names:
                self.x.tap(name, held)
        return act

    def click(self, caption, release_on=None):
        def act():
            start = self.window.key_area(caption).centre()
            end = self.window.key_area(release_on).centre() if release_on else None
            self.x.click(*start, release_at=end)
        return act

    # --- checks ---------------------------------------------------------

    def expect(self, what, action, lp, lz="", lpz=""):
        """Does the action and waits until the display shows LP, LZ and LPZ."""
        action()
        wanted = (lp, lz, lpz)
        deadline = time.monotonic() + STEP_TIMEOUT
        seen = None
        while time.monotonic() < deadline:
            seen = shown(self.window.display())
            if seen == wanted:
                self.log.append(f"ok   {what}: {seen}")
                return
            time.sleep(0.02)
        self.log.append(f"FAIL {what}: wanted (LP, LZ, LPZ) = {wanted}, the window shows {seen}")
        raise Failure(f"{what}: wanted (LP, LZ, LPZ) = {wanted}, the window shows {seen}")

    def run_table(self, steps):
        for what, action, *display in steps:
            self.expect(what, action, *display)


def start(desk, executable):
    """Starts the calculator and returns it once its window is on screen,
    readable and has the keyboard focus."""
    desk.start()
    x = xdriver.XDriver(desk.env["DISPLAY"])
    x.check_us_keymap()
    accessibility.connect(desk.env)
    app = desk.start_app(executable)
    accessible_app = accessibility.application(app.pid, STEP_TIMEOUT)
    if accessible_app is None:
        raise Failure("the calculator did not appear on the accessibility bus "
                      f"(exit status {app.poll()})")
    window = accessibility.window(accessible_app, TITLE, STEP_TIMEOUT)
    if window is None:
        raise Failure(f"no window {TITLE!r}; top-level windows: "
                      f"{accessibility.top_level_titles(accessible_app)}")
    x_window = wait_for(lambda: x.top_level_of(app.pid, TITLE), f"the X window {TITLE!r}")
    # No window manager runs, so nobody else gives the new window the focus.
    x.focus(x_window)
    return Run(app, x, window, x_window)


def wait_for(find, what, timeout=STEP_TIMEOUT):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.05)
    raise Failure(f"timed out waiting for {what}")


def check_placement(run):
    # Centred on the 1024 x 768 screen; with no window manager the outer size
    # is the client size, 320 x 521.
    origin = run.x.origin(run.x_window)
    wanted = (1024 // 2 - 320 // 2, 768 // 2 - 521 // 2)
    if origin != wanted:
        raise Failure(f"the window's top-left corner is at {origin}, not centred at {wanted}")
    run.log.append(f"ok   the window is centred at {origin}")


def us_layout(run):
    k, click = run.keys, run.click
    run.x.set_num_lock(True)
    run.run_table([
        ("a fresh window shows an empty display", lambda: None, "", "", ""),
        ("keypad 2", k("KP_2"), "2"),
        ("keypad /", k("KP_Divide"), "", "", "/"),
        ("keypad 3", k("KP_3"), "3", "", "/"),
        ("the main keyboard's equals key", k("equal"), "0,6666666", "", "="),
        ("Delete clears", k("Delete"), ""),
        ("a click on 7", click("7"), "7"),
        ("a click on +", click("+"), "", "", "+"),
        ("keypad 8", k("KP_8"), "8", "", "+"),
        ("press on 9 and release on 8 types nothing; then a click on =",
         lambda: (click("9", release_on="8")(), click("=")()), "15", "", "="),
        ("the main keyboard's 5 types no 5", k("5"), "15", "", "="),
    ])
    run.x.set_num_lock(False)
    run.run_table([
        ("Num Lock off: the keypad's decimal key is Delete", k("KP_Decimal"), ""),
        ("a click on 7", click("7"), "7"),
        ("Num Lock off: keypad 2 and 5 type nothing, keypad * still works",
         k("KP_2", "KP_5", "KP_Multiply"), "", "", "*"),
    ])
    run.x.set_num_lock(True)
    run.run_table([
        ("Num Lock on again: keypad 3", k("KP_3"), "3", "", "*"),
        ("Shift + equals is still equals (7 * 3, no 2 or 5 typed)",
         k("equal", held=("Shift_L",)), "21", "", "="),
        ("Enter, the main keyboard's 2, F2 and X do nothing; then keypad 4",
         k("Return", "KP_Enter", "2", "F2", "X", "KP_4"), "4", "", "="),
    ])


def russian_layout(run):
    k = run.keys
    run.x.switch_to_second_group()
    if run.x.keysym_of("C", 2) != xdriver.XK.string_to_keysym("Cyrillic_es"):
        raise Failure("the second group of the keymap is not Russian")
    run.log.append("ok   the Russian group is active (Scroll Lock lit by grp_led)")
    run.run_table([
        ("Russian layout: Delete clears", k("Delete"), ""),
        ("Russian layout: keypad 3", k("KP_3"), "3"),
        ("Russian layout: the key of C is the power key", k("C"), ""),
        ("Russian layout: keypad 2 as the exponent", k("KP_2"), "2", "", "c"),
        ("Russian layout: equals", k("equal"), "9", "", "="),
        ("Russian layout: 200 + 10", k("Delete", "KP_2", "KP_0", "KP_0", "KP_Add", "KP_1", "KP_0"),
         "10", "", "+"),
        ("Russian layout: the main keyboard's 5 applies percent", k("5"), "220", "", "="),
        ("Russian layout: R takes the square root", k("Delete", "KP_1", "KP_6", "R"), "4", "", "="),
        ("Russian layout: the comma key types the comma", k("KP_1", "comma", "KP_5"),
         "1,5", "", "="),
        ("Russian layout: the main minus key changes the sign", k("minus"), "1,5", "-", "="),
        ("Russian layout: keypad 2", k("KP_2"), "1,52", "-", "="),
        ("Russian layout: Backspace", k("BackSpace"), "1,5", "-", "="),
        ("Russian layout: G stores, F recalls", k("Delete", "KP_4", "KP_2", "G", "Delete", "F"),
         "42"),
        ("Russian layout: H clears the memory", k("H", "Delete", "KP_7", "F"), "7"),
        ("Russian layout, Ctrl held: Delete, 5, the power key, 2",
         k("Delete", "KP_5", "C", "KP_2", held=("Control_L",)), "2", "", "c"),
    ])
    run.x.setxkbmap("-layout", "ru", "-option", "")
    if run.x.keysym_of("C") != xdriver.XK.string_to_keysym("Cyrillic_es"):
        raise Failure("setxkbmap -layout ru did not take")
    run.run_table([
        ("Russian as the only layout: 4, the key of C, 2, =",
         k("Delete", "KP_4", "C", "KP_2", "equal"), "16", "", "="),
    ])


def f1_ends_the_process(run):
    run.x.tap("F1")
    try:
        status = run.app.wait(timeout=STEP_TIMEOUT)
    except Exception:
        raise Failure(f"F1: the calculator is still running after {STEP_TIMEOUT:.0f} s")
    if status != 0:
        raise Failure(f"F1: the calculator ended with exit status {status}, not 0")
    run.log.append("ok   F1 ends the process with exit status 0")


def report(run, desk, failure):
    print(f"FAIL: {failure}")
    if run:
        print("Steps:")
        print("\n".join(f"  {line}" for line in run.log))
        try:
            print("The window's accessibility tree:")
            print(run.window.dump())
        except Exception as error:  # the window may be gone
            print(f"    (cannot read it: {error})")
    output = desk.app_output()
    if output:
        print("The calculator's output:")
        print(output.rstrip())


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    executable = os.path.abspath(argv[1])
    # CTest ends a test that runs too long; make that end the session too.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("terminated"))
    desk = session.Session()
    run = None
    try:
        run = start(desk, executable)
        check_placement(run)
        us_layout(run)
        russian_layout(run)
        f1_ends_the_process(run)
    except session.Unavailable as reason:
        skip(str(reason))
    except Exception as failure:  # a failed check, or a tool that broke on the way
        report(run, desk, failure if isinstance(failure, Failure) else repr(failure))
        return 1
    finally:
        if run:
            run.x.close()
        desk.stop()
    print("\n".join(run.log))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
