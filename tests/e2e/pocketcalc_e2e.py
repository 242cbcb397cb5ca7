#!/usr/bin/python3
"""End-to-end test of the calculator: starts the real executable on its own
X server (Xvfb) with an accessibility bus, presses physical keys and clicks
key areas through XTEST, and reads the display through AT-SPI after each step.
No window manager runs, so the calculator's windows must take the keyboard
focus themselves. Three starts: every key with the US layout, with the help
window open and with a Russian layout, then F1; F1 from the help window,
started with options that Qt would act on; the main window's close button
while the help window is open. Each must end the process with exit status 0.

With --window-manager, one start under openbox with the taskbar tint2: copy
and paste through the X selections (also with the clipboard's owner stopped,
which must hold up no key), both windows keep their size when asked
to maximise or go full screen, and the help window belongs to the main window
(transient for it, no taskbar entry of its own on any taskbar, in front of it,
minimised and restored with it). With --wayland, one start as a native
Wayland client of weston, whose output is a window on the X server: the keys
by physical key under a Russian keymap, copy and paste through the Wayland
clipboard (also with a stopped owner, which may hold up a key for no more
than Qt's own second), the compositor's maximise and full-screen bindings refused, the
help window's parent toplevel, and F1.

    pocketcalc_e2e.py [--window-manager | --wayland] PATH-TO-POCKETCALC

Exit status 0 when every check passes, 1 on the first failure (with the steps
so far, what the window showed and what the calculator printed), 77 when the
X server, the window manager or compositor, or the accessibility tools cannot
run here at all.
"""

import os
import re
import signal
import subprocess
import sys
import time

SKIP = 77
STEP_TIMEOUT = 5.0  # seconds for the window to show what a step should show
# Seconds for a started calculator to come up: generous, since the test
# command runs two tests at a time on a machine that may be busy.
START_TIMEOUT = 20.0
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

    def __init__(self, desk, app, accessible_app, x, window, x_window, log):
        self.desk, self.app, self.accessible_app = desk, app, accessible_app
        self.x, self.window, self.x_window = x, window, x_window
        self.log = log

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


def start_session(desk, mode):
    """Starts the X server, the buses and, for the window manager or Wayland
    runs, openbox or weston; returns the input driver."""
    desk.start()
    x = xdriver.XDriver(desk.env["DISPLAY"])
    x.check_us_keymap()
    if mode == WINDOW_MANAGER:
        desk.start_window_manager(x.window_manager_ready)
        desk.start_taskbar(lambda: x.managed_window_of_class("Tint2"))
    if mode == WAYLAND:
        # Weston takes its keymap from the X server as it starts: Russian, so
        # that no key of the calculator gives its Latin letter.
        x.setxkbmap("-layout", "ru", "-option", "")
        if x.keysym_of("C") != xdriver.XK.string_to_keysym("Cyrillic_es"):
            raise Failure("setxkbmap -layout ru did not take")
        find_screen = lambda: x.mapped_window_named("Weston Compositor")  # noqa: E731
        desk.wayland_display = desk.start_compositor(find_screen)
        x.focus(find_screen())  # its keys go on to the focused Wayland window
    accessibility.connect(desk.env)
    return x


def start(desk, x, log, executable, arguments=()):
    """Starts the calculator and returns it once its window is readable and,
    on the X server, on screen with the keyboard focus. The pointer stays in
    the screen's corner, away from the window, so keys reach the window only
    through the focus. Under weston the caller waits for the focus."""
    x.pointer_to(1, 1)
    app = desk.start_app(executable, arguments, wayland_display=desk.wayland_display)
    accessible_app = accessibility.application(app.pid, START_TIMEOUT)
    if accessible_app is None:
        raise Failure("the calculator did not appear on the accessibility bus "
                      f"(exit status {app.poll()})")
    window = accessibility.window(accessible_app, TITLE, START_TIMEOUT)
    if window is None:
        raise Failure(f"no window {TITLE!r}; top-level windows: "
                      f"{accessibility.top_level_titles(accessible_app)}")
    if desk.wayland_display:
        return Run(desk, app, accessible_app, x, window, None, log)
    x_window = wait_for(lambda: x.top_level_of(app.pid, TITLE), f"the X window {TITLE!r}",
                        START_TIMEOUT)
    wait_for(lambda: x.input_focus() == x_window.id,
             f"the keyboard focus on {TITLE!r} (it is on {x.input_focus():#x})", START_TIMEOUT)
    run = Run(desk, app, accessible_app, x, window, x_window, log)
    run.passed("the shown main window has the keyboard focus")
    return run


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
    wait_for(lambda: run.x.input_focus() == help_x.id,
             f"the keyboard focus on the help window (it is on {run.x.input_focus():#x})")
    run.passed("a click on the help area opens the help window, which takes the focus")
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
    run.x.focus(run.x_window)  # without a window manager nobody gives it back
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


def settled(x, window, reads=5):
    """Whether the window stays where it is over a few reads; a window manager
    places a new window, and the calculator then centres it by its frame."""
    first = x.origin(window)
    for _ in range(reads):
        time.sleep(0.04)
        if x.origin(window) != first:
            return False
    return True


def stacked_above(x, upper, lower):
    """Whether `upper` is above `lower` in the window manager's stacking order."""
    order = [window.id for window in x.client_list(stacking=True)]
    return upper.id in order and lower.id in order and order.index(upper.id) > order.index(lower.id)


def check_help_window_is_itself(run, help_x):
    """Caption (found by it), fixed size, minimise and close but no maximise,
    and an icon of its own in both sizes."""
    x = run.x
    limits = x.size_limits(help_x)
    if limits != ((508, 498), (508, 498)):
        raise Failure(f"the help window's size limits are {limits}, not fixed at 508 x 498")
    actions = set(x.atom_names(help_x, "_NET_WM_ALLOWED_ACTIONS"))
    wanted = {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_CLOSE"}
    unwanted = {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                "_NET_WM_ACTION_RESIZE"}
    if not wanted <= actions or actions & unwanted:
        raise Failure(f"the window manager allows the help window {sorted(actions)}; wanted "
                      f"{sorted(wanted)} and none of {sorted(unwanted)}")
    icons = x.icon_sizes(help_x)
    if not {(16, 16), (32, 32)} <= set(icons) or icons == x.icon_sizes(run.x_window):
        raise Failure(f"the help window's icon has the sizes {sorted(icons)} and must be its "
                      "own, at 16 and 32 pixels")
    run.passed("the help window has a fixed size, minimise and close but no maximise, "
               "and its own icon at 16 and 32 pixels")


def clipboard_text(desk, selection):
    """The text of an X selection ("clipboard" or "primary"), read by xclip."""
    read = subprocess.run(["xclip", "-o", "-selection", selection], env=desk.env,
                          capture_output=True, text=True, timeout=10)
    return read.stdout if read.returncode == 0 else None


def offer_on_clipboard(desk, text):
    """Puts text on the X clipboard; xclip stays behind to hand it out."""
    subprocess.run(["xclip", "-i", "-selection", "clipboard"], env=desk.env, input=text,
                   text=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   check=True, timeout=10)


# A paste takes the place of the number being typed and shows what typing it
# on a fresh entry shows: keys typed first, the clipboard's text, and then LP,
# LZ and LPZ after Shift+Insert.
NINE_9S_TIMES_2 = ["KP_9"] * 8 + ["KP_Multiply", "KP_2", "equal"]
PASTE_ROWS = [
    ("3 then 0,5", ["KP_3"], "0,5", "0,5", "", ""),
    ("-3 then -5", ["KP_3", "minus"], "-5", "5", "-", ""),
    ("a recalled 7 then -0,5", ["KP_7", "G", "Delete", "F"], "-0,5", "0,5", "-", ""),
    ("1234567 then 89", ["KP_1", "KP_2", "KP_3", "KP_4", "KP_5", "KP_6", "KP_7"], "89",
     "89", "", ""),
    ("8 + then 5", ["KP_8", "KP_Add"], "5", "5", "", "+"),
    ("2 + 3 = then 4", ["KP_2", "KP_Add", "KP_3", "equal"], "4", "4", "", "="),
    ("2 and the power key then 3", ["KP_2", "C"], "3", "3", "", "c"),
    ("Нет числа then 5", NINE_9S_TIMES_2, "5", "5", "", ""),
]


def paste_rows(run, offer, prefix=""):
    """Each row of PASTE_ROWS on a cleared calculator, its text put on the
    clipboard by `offer`."""
    k = run.keys
    for name, keys, text, lp, lz, lpz in PASTE_ROWS:
        k("Delete", *keys)()
        offer(text)
        run.run_table([(f"{prefix}Shift+Insert pastes over {name}",
                        k("Insert", held=("Shift_L",)), lp, lz, lpz)])


def copy_and_paste_on_x11(run):
    """Ctrl+Insert puts the display as shown on the clipboard and the primary
    selection; Shift+Insert types a number from the clipboard, and pastes
    nothing from a text that is no number."""
    k, desk = run.keys, run.desk
    run.run_table([("1,5 and the sign key", k("Delete", "KP_1", "comma", "KP_5", "minus"),
                    "1,5", "-")])
    run.x.tap("Insert", held=("Control_L",))
    for selection in ("clipboard", "primary"):
        wait_for(lambda: clipboard_text(desk, selection) == "-1,5",
                 f"-1,5 as the {selection} selection (it holds "
                 f"{clipboard_text(desk, selection)!r})")
    run.passed("Ctrl+Insert copies -1,5 to the clipboard and the primary selection")
    offer_on_clipboard(desk, " 2.25\n")
    wait_for(lambda: clipboard_text(desk, "clipboard") == " 2.25\n", "2.25 on the clipboard")
    run.run_table([
        ("Shift+Insert pastes ' 2.25' as 2,25",
         k("Delete", "Insert", held=("Shift_L",)), "2,25"),
    ])
    offer_on_clipboard(desk, "12a")
    wait_for(lambda: clipboard_text(desk, "clipboard") == "12a", "12a on the clipboard")
    run.x.tap("Insert", held=("Shift_L",))
    run.run_table([("Shift+Insert pastes nothing from 12a", k("KP_7"), "2,257")])

    def choose(position):
        """A right click on the shown number, then the menu's item at that
        position (1 copy, 2 paste), chosen with the arrow keys and Return."""
        run.x.click(*run.window.display_label("LP").centre(), button=3)
        wait_for(lambda: run.x.popup_of(run.app.pid),
                 "the display's menu after a right click on the number")
        for key in ["Down"] * position + ["Return"]:
            run.x.tap(key)
        wait_for(lambda: not run.x.popup_of(run.app.pid), "the display's menu closed")

    choose(1)
    wait_for(lambda: clipboard_text(desk, "clipboard") == "2,257",
             f"2,257 copied from the menu (the clipboard holds {clipboard_text(desk, 'clipboard')!r})")
    run.passed("the display's menu copies 2,257")
    offer_on_clipboard(desk, "-8")
    wait_for(lambda: clipboard_text(desk, "clipboard") == "-8", "-8 on the clipboard")
    run.run_table([("the display's menu pastes -8", lambda: (k("Delete")(), choose(2)),
                    "8", "-")])

    def offer(text):
        offer_on_clipboard(desk, text)
        wait_for(lambda: clipboard_text(desk, "clipboard") == text, f"{text} on the clipboard")
    paste_rows(run, offer)
    stuck_owner_on_x11(run)


def stuck_owner_freezes_nothing(run, owner, what, bound):
    """With the clipboard's owner stopped (SIGSTOP), Shift+Insert must not
    freeze the window: a digit typed right after it shows within `bound`
    seconds, and the paste, whose text never comes, is dropped."""
    os.kill(owner.pid, signal.SIGSTOP)
    try:
        run.run_table([(f"{what}: a cleared display", run.keys("Delete"), "")])
        run.x.tap("Insert", held=("Shift_L",))
        started = time.monotonic()
        run.x.tap("KP_3")
        wait_for(lambda: run.window.display().get("LP") == "3",
                 f"{what}: the digit typed after Shift+Insert with a stopped clipboard owner")
        took = time.monotonic() - started
        if took > bound:
            raise Failure(f"{what}: with the clipboard's owner stopped, a digit typed after "
                          f"Shift+Insert took {took:.2f} s to show")
        run.passed(f"{what}: with the clipboard's owner stopped, the digit after "
                   f"Shift+Insert showed in {took:.2f} s")
        time.sleep(1.5)  # past the paste's bound: the text never came
        run.run_table([(f"{what}: the paste was dropped", lambda: None, "3")])
    finally:
        owner.kill()  # a stopped process still ends on SIGKILL
        owner.wait()


def stuck_owner_on_x11(run):
    owner = subprocess.Popen(["xclip", "-quiet", "-i", "-selection", "clipboard"],
                             env=run.desk.env, stdin=subprocess.PIPE,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    owner.stdin.write(b"55")
    owner.stdin.close()
    wait_for(lambda: clipboard_text(run.desk, "clipboard") == "55", "55 on the clipboard")
    stuck_owner_freezes_nothing(run, owner, "X11", 0.5)


REFUSED_STATES = {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ",
                  "_NET_WM_STATE_FULLSCREEN"}


def keeps_its_size(run, window, what, size):
    """Asked by wmctrl to maximise and to go full screen, the window stays
    as it was: not in either state and at its own size."""
    x = run.x
    for action in ("add,maximized_vert,maximized_horz", "add,fullscreen"):
        x.change_state(window, action)
        time.sleep(0.5)  # time for the window manager to act, and the window to undo it
        wait_for(lambda: not REFUSED_STATES & set(x.atom_names(window, "_NET_WM_STATE"))
                 and x.size(window) == size,
                 f"the {what} back in no state at {size} after wmctrl -b {action} "
                 f"(_NET_WM_STATE {x.atom_names(window, '_NET_WM_STATE')}, size {x.size(window)})")
        run.passed(f"wmctrl -b {action} leaves the {what} as it was")


def help_window_belongs_to_the_main_window(run):
    """Under openbox: one taskbar entry for the program with the help window
    open, the help window transient for the main window and in front of it
    also when the main window is activated, minimised and restored with it."""
    x, main, k = run.x, run.x_window, run.keys
    pid = run.app.pid
    wait_for(lambda: x.active_window() == main.id, "the main window active")
    wait_for(lambda: settled(x, main), "the main window to stop moving")
    x.set_num_lock(True)
    run.run_table([("keys reach the window the window manager focused", k("KP_7"), "7")])
    copy_and_paste_on_x11(run)
    keeps_its_size(run, main, "main window", (320, 521))
    run.run_table([("a fresh number", k("Delete", "KP_7"), "7")])
    if x.taskbar_entries(pid) != [main.id]:
        raise Failure(f"the program's taskbar entries are {x.taskbar_entries(pid)}, "
                      f"not the main window {main.id:#x} alone")

    help_x = open_help(run)
    owner = x.transient_for(help_x)
    if owner != main.id:
        raise Failure(f"the help window's WM_TRANSIENT_FOR is {owner}, not the main window "
                      f"{main.id:#x}")
    entries = x.taskbar_entries(pid)
    if entries != [main.id]:
        names = {main.id: "main window", help_x.id: "help window"}
        raise Failure("with the help window open the program has the taskbar entries "
                      f"{[names.get(e, hex(e)) for e in entries]}, not the main window alone")
    run.passed("the help window is transient for the main window and skips the taskbars: "
               "one taskbar entry")
    for window, name, wanted in ((help_x, "help", True), (main, "main", False)):
        states = set(x.atom_names(window, "_NET_WM_STATE"))
        skips = {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}
        if (skips <= states) != wanted or (not wanted and skips & states):
            raise Failure(f"the {name} window's _NET_WM_STATE is {sorted(states)}")
    run.passed("the help window asks taskbars and pagers to skip it, the main window does not")
    check_help_window_is_itself(run, help_x)
    keeps_its_size(run, help_x, "help window", (508, 498))
    wait_for(lambda: x.input_focus() == help_x.id, "the keyboard focus back on the help window")
    wait_for(lambda: stacked_above(x, help_x, main), "the help window in front of the main window")

    x.activate(main)
    wait_for(lambda: x.active_window() == main.id, "the main window active")
    if not stacked_above(x, help_x, main):
        raise Failure("activating the main window put it in front of the help window")
    run.passed("with the main window active, the help window stays in front of it")
    run.run_table([("keys reach the calculator", k("KP_8"), "78")])

    x.iconify(main)
    wait_for(lambda: x.wm_state(main) == 3 and x.wm_state(help_x) == 3,
             "the main and the help window minimised together "
             f"(WM_STATE {x.wm_state(main)} and {x.wm_state(help_x)})")
    run.passed("minimising the main window minimises the help window")
    x.activate(main)
    wait_for(lambda: x.wm_state(main) == 1 and x.wm_state(help_x) == 1,
             "the main and the help window restored together "
             f"(WM_STATE {x.wm_state(main)} and {x.wm_state(help_x)})")
    wait_for(lambda: x.top_level_of(pid, HELP_TITLE) and stacked_above(x, help_x, main),
             "the restored help window shown in front of the main window")
    run.passed("restoring the main window restores the help window in front of it")
    run.run_table([("the display is as it was", lambda: None, "78")])
    f1_ends_the_process(run)


def toplevel_parents(wayland_log):
    """{window title: its parent's title} from the requests a client logs
    with WAYLAND_DEBUG=client."""
    titles, parents = {}, {}
    for line in wayland_log.splitlines():
        if match := re.search(r'-> xdg_toplevel@(\d+)\.set_title\("(.*)"\)', line):
            titles[match[1]] = match[2]
        elif match := re.search(r"-> xdg_toplevel@(\d+)\.set_parent\(xdg_toplevel@(\d+)\)",
                                line):
            parents[match[1]] = match[2]
    return {titles.get(child): titles.get(parent) for child, parent in parents.items()}


NUM_LOCK_MODIFIER = 1 << 4  # Mod2, in the order of the keymap's real modifiers


def wayland_keyboard(desk):
    """(whether a window of the calculator has the keyboard focus, the locked
    modifiers), as the compositor last told the calculator: the events in its
    WAYLAND_DEBUG log."""
    focused, locked = False, 0
    for line in desk.app_output().splitlines():
        if re.search(r"\] wl_keyboard@\d+\.enter\(", line):
            focused = True
        elif re.search(r"\] wl_keyboard@\d+\.leave\(", line):
            focused = False
        elif match := re.search(r"\] wl_keyboard@\d+\.modifiers\(\d+, \d+, \d+, (\d+), ", line):
            locked = int(match[1])
    return focused, locked


def set_num_lock_on_wayland(run, on):
    run.x.set_num_lock(on)
    wait_for(lambda: bool(wayland_keyboard(run.desk)[1] & NUM_LOCK_MODIFIER) == on,
             f"the calculator told Num Lock {'on' if on else 'off'}")


def wayland_tool(desk, *argv, **kwargs):
    env = dict(desk.env, WAYLAND_DISPLAY=desk.wayland_display)
    env.pop("DISPLAY", None)
    return subprocess.run(list(argv), env=env, timeout=10, **kwargs)


def copy_and_paste_on_wayland(run):
    """Ctrl+Insert puts the display as shown on the Wayland clipboard, and
    Shift+Insert types a number from it (read and written by wl-clipboard)."""
    k, desk = run.keys, run.desk
    run.run_table([("Wayland: 0,25 and the sign key", k("Delete", "KP_0", "KP_2", "KP_5", "minus"),
                    "0,25", "-")])
    run.x.tap("Insert", held=("Control_L",))
    pasted = lambda: wayland_tool(desk, "wl-paste", "--no-newline", capture_output=True,  # noqa: E731
                                  text=True).stdout
    wait_for(lambda: pasted() == "-0,25", f"-0,25 on the Wayland clipboard (it holds {pasted()!r})")
    run.passed("Wayland: Ctrl+Insert copies -0,25")
    # wl-copy stays behind to hand the text out; it takes the keyboard focus
    # for a moment to set the selection.
    wayland_tool(desk, "wl-copy", "--", "-1234.5", stdout=subprocess.DEVNULL,
                 stderr=subprocess.DEVNULL, check=True)
    wait_for(lambda: pasted() == "-1234.5", "-1234.5 on the Wayland clipboard")
    wait_for(lambda: wayland_keyboard(desk)[0], "the keyboard focus back on the calculator")
    run.run_table([("Wayland: Shift+Insert pastes -1234.5 as -1234,5",
                    k("Delete", "Insert", held=("Shift_L",)), "1234,5", "-")])

    def offer(text):
        wayland_tool(desk, "wl-copy", "--", text, stdout=subprocess.DEVNULL,
                     stderr=subprocess.DEVNULL, check=True)
        wait_for(lambda: pasted() == text, f"{text} on the Wayland clipboard")
        wait_for(lambda: wayland_keyboard(desk)[0], "the keyboard focus back on the calculator")
    paste_rows(run, offer, "Wayland: ")


def stuck_owner_on_wayland(run):
    desk = run.desk
    env = dict(desk.env, WAYLAND_DISPLAY=desk.wayland_display)
    env.pop("DISPLAY", None)
    owner = subprocess.Popen(["wl-copy", "--foreground", "--", "55"], env=env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for(lambda: wayland_tool(desk, "wl-paste", "--no-newline", capture_output=True,
                                  text=True).stdout == "55", "55 on the Wayland clipboard")
    wait_for(lambda: wayland_keyboard(desk)[0], "the keyboard focus back on the calculator")
    # wl-copy and wl-paste each take the keyboard focus for a moment, and the
    # calculator may not have logged losing it yet: keys that act prove it back.
    def typed_nine():
        run.keys("Delete", "KP_9")()
        return run.window.display().get("LP") == "9"
    wait_for(typed_nine, "Delete and 9 acted on by the calculator")
    # Only Qt's own data device can read the selection under weston, and Qt
    # waits up to a second for the owner: bounded, not avoided.
    stuck_owner_freezes_nothing(run, owner, "Wayland", 2.0)


def wayland_requests(desk, pattern, since=0):
    """The lines of the calculator's Wayland log that match, from line `since` on."""
    return [line for line in desk.app_output().splitlines()[since:] if re.search(pattern, line)]


def keeps_its_size_on_wayland(run):
    """The main window tells weston its least and largest sizes, both 320 x
    521; weston's bindings to maximise it (Super+Shift+M) and to show it full
    screen (Super+Shift+F) are undone, weston's last word is the normal state
    (a configure of size 0 x 0, acknowledged), the window goes back to its own
    size, and it lives on to draw the next key: a frame drawn while weston
    holds it maximised ends the program with a protocol error."""
    desk, k = run.desk, run.keys
    for request in ("set_min_size", "set_max_size"):
        if not wayland_requests(desk, rf"-> xdg_toplevel@\d+\.{request}\(320, 521\)"):
            raise Failure(f"the calculator did not send xdg_toplevel.{request}(320, 521)")
    geometry = r"-> xdg_surface@\d+\.set_window_geometry\((.*)\)"
    own = re.search(geometry, wayland_requests(desk, geometry)[-1])[1]

    def back_to_normal(since):
        """Whether weston's last configure since line `since` is the normal
        state, the window has acknowledged its serial, and its last geometry
        is its own."""
        lines = desk.app_output().splitlines()

        def last(pattern, start=since):
            return next((m for m in map(re.compile(pattern).search, reversed(lines[start:])) if m),
                        None)
        size = last(r"\] xdg_toplevel@\d+\.configure\((\d+, \d+),")
        serial = last(r"\] xdg_surface@\d+\.configure\((\d+)\)")
        acked = last(r"-> xdg_surface@\d+\.ack_configure\((\d+)\)")
        shape = last(geometry, 0)
        return (size and size[1] == "0, 0" and serial and acked and acked[1] == serial[1] and
                shape[1] == own)

    for key, undo, digit in (("M", "unset_maximized", "7"), ("F", "unset_fullscreen", "8")):
        since = len(desk.app_output().splitlines())
        run.x.tap(key, held=("Super_L", "Shift_L"))
        wait_for(lambda: wayland_requests(desk, rf"-> xdg_toplevel@\d+\.{undo}\(\)", since),
                 f"the calculator's xdg_toplevel.{undo} after Super+Shift+{key}")
        try:
            wait_for(lambda: back_to_normal(since),
                     f"weston's normal state and the window's own geometry ({own}) "
                     f"after Super+Shift+{key}")
        except Failure as failure:
            # What the window and weston said of its state, to tell a request
            # left unanswered from an answer the window did not take.
            talk = wayland_requests(desk, r"xdg_toplevel@\d+\.(configure|set_|unset_)|"
                                          r"xdg_surface@\d+\.(configure|ack_configure|"
                                          r"set_window_geometry)|wl_surface@\d+\.commit|"
                                          r"wl_display@\d+\.error", since)
            raise Failure(f"{failure}; the window's state requests and events since:\n  "
                          + "\n  ".join(talk[-30:])) from None
        run.passed(f"Wayland: Super+Shift+{key} is undone ({undo}); the window keeps its size")
        run.run_table([(f"Wayland: a key drawn after Super+Shift+{key}",
                        k("Delete", f"KP_{digit}"), digit)])


def native_on_wayland(run):
    """A Wayland client of weston with a Russian keymap: the keys act by
    physical key as on X11, the help window's parent toplevel is the main
    window, and F1 from the help window ends the program."""
    k, desk = run.keys, run.desk
    if "wl_display@1.get_registry" not in desk.app_output():
        raise Failure("the calculator made no Wayland requests")
    wait_for(lambda: wayland_keyboard(desk)[0], "the keyboard focus on the calculator's window")
    run.passed("the shown main window has the keyboard focus")
    set_num_lock_on_wayland(run, True)
    run.run_table([
        ("Wayland: keypad 2 / 3 and the main keyboard's equals key",
         k("KP_2", "KP_Divide", "KP_3", "equal"), "0,6666666", "", "="),
        ("Wayland: Delete clears", k("Delete"), ""),
        ("Wayland: 3, the key of C (power), 2, =", k("KP_3", "C", "KP_2", "equal"), "9", "", "="),
        ("Wayland: 200 + 10, the main keyboard's 5 (percent)",
         k("Delete", "KP_2", "KP_0", "KP_0", "KP_Add", "KP_1", "KP_0", "5"), "220", "", "="),
        ("Wayland: R takes the square root", k("Delete", "KP_1", "KP_6", "R"), "4", "", "="),
        ("Wayland: comma, the main minus key (sign), Backspace",
         k("KP_1", "comma", "KP_5", "KP_2", "minus", "BackSpace"), "1,5", "-", "="),
        ("Wayland: G stores, F recalls", k("Delete", "KP_4", "KP_2", "G", "Delete", "KP_1", "F"),
         "42", "", "", True),
        ("Wayland: H clears the memory", k("H"), "42", "", "", False),
        ("Wayland, Ctrl held: Delete, 5, the power key, 2",
         k("Delete", "KP_5", "C", "KP_2", held=("Control_L",)), "2", "", "c"),
    ])
    set_num_lock_on_wayland(run, False)
    run.run_table([
        ("Wayland, Num Lock off: keypad 7 types nothing, the keypad's decimal key clears",
         k("KP_7", "KP_Decimal"), ""),
    ])
    set_num_lock_on_wayland(run, True)
    copy_and_paste_on_wayland(run)
    keeps_its_size_on_wayland(run)
    stuck_owner_on_wayland(run)

    run.window.key_area("Справка").press()
    if accessibility.window(run.accessible_app, HELP_TITLE, STEP_TIMEOUT) is None:
        raise Failure("pressing the help area opened no help window")
    parents = wait_for(lambda: toplevel_parents(desk.app_output()).get(HELP_TITLE) and
                       toplevel_parents(desk.app_output()),
                       "the help window given a parent toplevel")
    if parents != {HELP_TITLE: TITLE}:
        raise Failure(f"the toplevels' parents are {parents}, not {{{HELP_TITLE!r}: {TITLE!r}}}")
    run.passed("the help window's parent toplevel is the main window")
    wait_for(lambda: wayland_keyboard(desk)[0], "the keyboard focus on the help window")
    run.run_table([("Wayland, help window open: Delete, keypad 7", k("Delete", "KP_7"), "7")])
    run.x.tap("F1")
    ends_with_status_0(run, "F1 with the help window open on Wayland")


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

# The three runs, chosen by the first argument.
WINDOW_MANAGER, WAYLAND = "--window-manager", "--wayland"
RUNS = {
    None: SCENARIOS,
    WINDOW_MANAGER: [(help_window_belongs_to_the_main_window, [])],  # under openbox
    WAYLAND: [(native_on_wayland, [])],  # under weston
}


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
    output = desk.app_output().rstrip().splitlines()
    if output:
        print("The calculator's output" + (", its last 60 lines:" if len(output) > 60 else ":"))
        print("\n".join(output[-60:]))


def main(argv):
    mode = argv[1] if argv[1:2] and argv[1] in RUNS else None
    if mode:
        argv = argv[:1] + argv[2:]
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
        x = start_session(desk, mode)
        for scenario, arguments in RUNS[mode]:
            log.append(f"-- {scenario.__name__.replace('_', ' ')} {' '.join(arguments)}".rstrip())
            run = None
            run = start(desk, x, log, executable, arguments)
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
