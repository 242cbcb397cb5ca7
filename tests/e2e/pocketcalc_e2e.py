#!/usr/bin/python3
"""End-to-end test of the calculator: starts the real executable on its own
X server (Xvfb) with an accessibility bus, presses physical keys and clicks
key areas through XTEST, and reads the display through AT-SPI after each step.
Three starts: every key with the US layout, with the help window open and with
a Russian layout, then F1; F1 from the help window, started with options that
Qt would act on; the main window's close button while the help window is
open. Each must end the process with exit status 0.

    pocketcalc_e2e.py PATH-TO-POCKETCALC

Exit status 0 when every check passes, 1 on the first failure (with the steps
so far, what the window showed and what the calculator printed), 77 when the
X server or the accessibility tools cannot run here at all.
"""

import os
import signal
import subprocess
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


def wait_for(find, what, timeout=STEP_TIMEOUT):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.05)
    raise Failure(f"timed out waiting for {what}")


class Run:
    """One started calculator, its window and the input that drives it."""

    def __init__(self, app, accessible_app, x, window, x_window):
        self.app, self.accessible_app = app, accessible_app
        self.x, self.window, self.x_window = x, window, x_window
        self.log = []

    def passed(self, what):
        self.log.append(f"ok   {what}")

    def screenshot(self, name):
        """With POCKETCALC_E2E_SCREENSHOTS set to a folder, saves the main
        window there as NAME.png."""
        folder = os.environ.get("POCKETCALC_E2E_SCREENSHOTS")
        if folder:
            os.makedirs(folder, exist_ok=True)
            self.x.screenshot(self.x_window, os.path.join(folder, f"{name}.png"))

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

    def double_click(self, caption):
        return lambda: self.x.double_click(*self.window.key_area(caption).centre())

    # --- checks ---------------------------------------------------------

    def expect(self, what, action, lp, lz="", lpz="", dot=None):
        """Does the action, then waits until the display shows LP, LZ and LPZ
        (and the memory dot shown or hidden, when `dot` is given)."""
        action()
        wanted = (lp, lz, lpz) if dot is None else (lp, lz, lpz, dot)
        deadline = time.monotonic() + STEP_TIMEOUT
        while True:
            display = self.window.display()
            seen = tuple(display.get(label, "<missing>") for label in ("LP", "LZ", "LPZ", "Shape1"))
            seen = seen[:len(wanted)]
            if seen == wanted:
                self.passed(f"{what}: {seen}")
                return
            if time.monotonic() > deadline:
                break
            time.sleep(0.02)
        names = "(LP, LZ, LPZ)" if dot is None else "(LP, LZ, LPZ, memory dot)"
        raise Failure(f"{what}: wanted {names} = {wanted}, the window shows {seen}")

    def run_table(self, steps):
        for what, action, *display in steps:
            self.expect(what, action, *display)


def start_session(desk):
    """Starts the X server and the buses; returns the input driver."""
    desk.start()
    x = xdriver.XDriver(desk.env["DISPLAY"])
    x.check_us_keymap()
    accessibility.connect(desk.env)
    return x


def start(desk, x, executable, arguments=()):
    """Starts the calculator and returns it once its window is on screen,
    readable and has the keyboard focus."""
    app = desk.start_app(executable, arguments)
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
    return Run(app, accessible_app, x, window, x_window)


def check_placement(run):
    # With no window manager the outer size is the client size, 320 x 521.
    origin = run.x.origin(run.x_window)
    width, height = session.SCREEN
    wanted = (width // 2 - 320 // 2, height // 2 - 521 // 2)
    if origin != wanted:
        raise Failure(f"the window's top-left corner is at {origin}, not centred at {wanted}")
    run.passed(f"the window is centred on the screen at {origin}")


def us_layout(run):
    k, click = run.keys, run.click
    run.x.set_num_lock(True)
    run.run_table([
        ("a fresh window shows an empty display and no memory dot", lambda: run.screenshot("fresh"),
         "", "", "", False),
        ("keypad 2", k("KP_2"), "2"),
        ("keypad /", k("KP_Divide"), "", "", "/"),
        ("keypad 3", k("KP_3"), "3", "", "/"),
        ("the main keyboard's equals key", k("equal"), "0,6666666", "", "="),
        ("(a screenshot when asked for)", lambda: run.screenshot("two-thirds"),
         "0,6666666", "", "="),
        ("Delete clears", k("Delete"), ""),
        ("a click on 7", click("7"), "7"),
        ("a click on +", click("+"), "", "", "+"),
        ("keypad 8", k("KP_8"), "8", "", "+"),
        ("press on 9 and release on 8 types nothing; then a click on =",
         lambda: (click("9", release_on="8")(), click("=")()), "15", "", "="),
        ("the main keyboard's 5 types no 5 (15 + 1, not 5 + 1)",
         k("5", "KP_Add", "KP_1", "equal"), "16", "", "="),
        ("a double click on 7 types one 7 (then keypad 1)",
         lambda: (k("Delete")(), run.double_click("7")(), k("KP_1")()), "71"),
    ])
    run.x.set_num_lock(False)
    run.run_table([
        ("Num Lock off: the keypad's decimal key is Delete", k("KP_Decimal"), ""),
        ("a click on 4", click("4"), "4"),
        ("Num Lock off: keypad 2 and 5 type nothing, keypad * still works",
         k("KP_2", "KP_5", "KP_Multiply"), "", "", "*"),
    ])
    run.x.set_num_lock(True)
    run.run_table([
        ("Num Lock on again: keypad 3", k("KP_3"), "3", "", "*"),
        ("Shift + equals is still equals (4 * 3, no 2 or 5 typed)",
         k("equal", held=("Shift_L",)), "12", "", "="),
        ("Enter, the main keyboard's 2 and full stop, the keypad's decimal key, F2 and X "
         "do nothing; then keypad 4",
         k("Return", "KP_Enter", "2", "period", "KP_Decimal", "F2", "X", "KP_4"), "4", "", "="),
        ("G stores: the memory dot shows", k("G"), "4", "", "=", True),
        ("a double click on П+ stores, then clears the memory",
         lambda: (k("KP_6")(), run.double_click("П+")()), "46", "", "=", False),
        ("keypad 8 held down repeats up to the entry limit",
         lambda: (k("Delete")(), run.x.press("KP_8")), "88888888"),
    ])
    run.x.release("KP_8")


def open_help(run):
    """Clicks the help area; returns the help window's X window, focused."""
    run.click("Справка")()
    help_x = wait_for(lambda: run.x.top_level_of(run.app.pid, HELP_TITLE),
                      f"the help window {HELP_TITLE!r} after a click on the help area")
    if accessibility.window(run.accessible_app, HELP_TITLE, STEP_TIMEOUT) is None:
        raise Failure("the help window is on screen but not in the accessibility tree")
    run.x.focus(help_x)  # what a window manager does with a new window
    run.passed("a click on the help area opens the help window")
    return help_x


def help_window(run):
    """Keys reach the calculator while the help window is active; closing the
    help window leaves the calculator as it was."""
    help_x = open_help(run)
    k = run.keys
    run.run_table([
        ("help window active: Delete, keypad 8, 1, R", k("Delete", "KP_8", "KP_1", "R"),
         "9", "", "="),
        ("help window active: the key of C, 2, = (9 squared)", k("C", "KP_2", "equal"),
         "81", "", "="),
    ])
    run.x.close(help_x)
    wait_for(lambda: run.x.top_level_of(run.app.pid, HELP_TITLE) is None,
             "the help window to close")
    if run.app.poll() is not None:
        raise Failure(f"closing the help window ended the calculator (status {run.app.returncode})")
    run.x.focus(run.x_window)
    run.run_table([
        ("after the help window closed, the display is unchanged", lambda: None, "81", "", "="),
        ("and the keys work on: keypad -, 1, =", k("KP_Subtract", "KP_1", "equal"), "80", "", "="),
    ])


def russian_layout(run):
    k = run.keys
    run.x.switch_to_second_group()
    if run.x.keysym_of("C", 2) != xdriver.XK.string_to_keysym("Cyrillic_es"):
        raise Failure("the second group of the keymap is not Russian")
    run.passed("the Russian group is active (Scroll Lock lit by grp_led)")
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
        ("Russian layout: G stores", k("Delete", "KP_4", "KP_2", "G"), "42", "", "", True),
        ("Russian layout: Delete, keypad 1", k("Delete", "KP_1"), "1", "", "", True),
        ("Russian layout: F recalls", k("F"), "42", "", "", True),
        ("Russian layout: H clears the memory", k("H", "Delete", "KP_7", "F"), "7", "", "", False),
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


def ends_with_status_0(run, what):
    try:
        status = run.app.wait(timeout=STEP_TIMEOUT)
    except subprocess.TimeoutExpired:
        raise Failure(f"{what}: the calculator is still running after {STEP_TIMEOUT:.0f} s")
    if status != 0:
        raise Failure(f"{what}: the calculator ended with exit status {status}, not 0")
    if run.x.top_level_of(run.app.pid, TITLE) or run.x.top_level_of(run.app.pid, HELP_TITLE):
        raise Failure(f"{what}: a window of the calculator is still on screen")
    run.passed(f"{what} ends the process with exit status 0")


def f1_ends_the_process(run):
    run.x.tap("F1")
    ends_with_status_0(run, "F1")


def f1_from_the_help_window(run):
    open_help(run)
    run.x.tap("F1")
    ends_with_status_0(run, "F1 with the help window active")


def close_button_while_help_is_open(run):
    open_help(run)
    run.x.close(run.x_window)
    ends_with_status_0(run, "closing the main window while the help window is open")


def every_key_and_layout(run):
    check_placement(run)
    us_layout(run)
    help_window(run)
    russian_layout(run)
    f1_ends_the_process(run)


def f1_in_help_window_despite_arguments(run):
    check_placement(run)
    f1_from_the_help_window(run)


# Options that Qt would act on if the calculator passed its arguments on; the
# window must still come up on the X server, centred, at its own size.
QT_OPTIONS = ["-platform", "offscreen", "-reverse", "-qwindowgeometry", "100x100+0+0",
              "-style", "fusion"]

# Each scenario starts the calculator afresh, with these arguments.
SCENARIOS = [
    (every_key_and_layout, []),
    (f1_in_help_window_despite_arguments, QT_OPTIONS),
    (close_button_while_help_is_open, []),
]


def report(log, run, desk, failure):
    print(f"FAIL: {failure}")
    print("Steps that passed:")
    print("\n".join(f"  {line}" for line in log))
    if run:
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
    if not os.access(executable, os.X_OK):
        print(f"FAIL: {executable} is not an executable file")
        return 1
    # CTest ends a test that runs too long; make that end the session too.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("terminated"))
    desk = session.Session()
    x = run = None
    log = []
    try:
        x = start_session(desk)
        for scenario, arguments in SCENARIOS:
            log.append(f"-- {scenario.__name__.replace('_', ' ')} {' '.join(arguments)}".rstrip())
            run = None
            run = start(desk, x, executable, arguments)
            run.log = log
            scenario(run)
    except session.Unavailable as reason:
        skip(str(reason))
    except Exception as failure:  # a failed check, or a tool that broke on the way
        report(log, run, desk, failure if isinstance(failure, Failure) else repr(failure))
        return 1
    finally:
        if x:
            x.disconnect()
        desk.stop()
    print("\n".join(log))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
