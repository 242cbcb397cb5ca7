"""Real keyboard and mouse input for the end-to-end test, sent to the X server
through the XTEST extension.

Keys are sent by X key code, that is by physical key, never by keysym: with a
Russian layout active, the key code of the US "C" key still presses that
physical key although it types a Cyrillic letter. The codes are those of the
evdev keymap that Xvfb loads; check_us_keymap() confirms them against the
keysyms of the US layout before anything else is sent.
"""

import os
import struct
import subprocess
import time
import zlib

from Xlib import X, XK, display
from Xlib.ext import xtest
from Xlib.protocol import event

XK.load_keysym_group("cyrillic")

# Physical keys by their US names: (X key code, keysym on a US layout).
KEYS = {
    "KP_0": (90, "KP_Insert"), "KP_1": (87, "KP_End"), "KP_2": (88, "KP_Down"),
    "KP_3": (89, "KP_Next"), "KP_4": (83, "KP_Left"), "KP_5": (84, "KP_Begin"),
    "KP_6": (85, "KP_Right"), "KP_7": (79, "KP_Home"), "KP_8": (80, "KP_Up"),
    "KP_9": (81, "KP_Prior"), "KP_Decimal": (91, "KP_Delete"),
    "KP_Divide": (106, "KP_Divide"), "KP_Multiply": (63, "KP_Multiply"),
    "KP_Add": (86, "KP_Add"), "KP_Subtract": (82, "KP_Subtract"), "KP_Enter": (104, "KP_Enter"),
    "Num_Lock": (77, "Num_Lock"), "Caps_Lock": (66, "Caps_Lock"),
    "equal": (21, "equal"), "minus": (20, "minus"), "comma": (59, "comma"),
    "period": (60, "period"), "5": (14, "5"), "2": (11, "2"),
    "C": (54, "c"), "F": (41, "f"), "G": (42, "g"), "H": (43, "h"), "R": (27, "r"),
    "X": (53, "x"),
    "Delete": (119, "Delete"), "BackSpace": (22, "BackSpace"), "Return": (36, "Return"),
    "F1": (67, "F1"), "F2": (68, "F2"),
    "Shift_L": (50, "Shift_L"), "Control_L": (37, "Control_L"), "Super_L": (133, "Super_L"),
    "Insert": (118, "Insert"), "M": (58, "m"), "Down": (116, "Down"),
}

NUM_LOCK_LED = 1 << 1
SCROLL_LOCK_LED = 1 << 2


class XDriver:
    def __init__(self, display_name):
        self.display = display.Display(display_name)
        if not self.display.query_extension("XTEST").present:
            raise RuntimeError("the X server has no XTEST extension")
        self.root = self.display.screen().root

    def disconnect(self):
        self.display.close()

    # --- keyboard -------------------------------------------------------

    def check_us_keymap(self):
        """Fails unless every key code above carries its US keysym."""
        wrong = []
        for name, (code, keysym) in KEYS.items():
            got = self.keysym_of(name)
            if got != XK.string_to_keysym(keysym):
                wrong.append(f"{name}: key code {code} gives {XK.keysym_to_string(got)!r}")
        if wrong:
            raise RuntimeError("the X keymap is not the expected evdev/US one: " + "; ".join(wrong))

    def keysym_of(self, name, index=0):
        """The keysym at `index` of the key's entry in the server's current
        core keymap (index 0 and 2: the first and second group)."""
        syms = self.display.get_keyboard_mapping(KEYS[name][0], 1)[0]
        return syms[index] if index < len(syms) else X.NoSymbol

    def _key_event(self, kind, name):
        xtest.fake_input(self.display, kind, KEYS[name][0])

    def tap(self, name, held=()):
        """Presses and releases one physical key, with the modifier keys in
        `held` down around it."""
        for modifier in held:
            self._key_event(X.KeyPress, modifier)
        self._key_event(X.KeyPress, name)
        self._key_event(X.KeyRelease, name)
        for modifier in reversed(held):
            self._key_event(X.KeyRelease, modifier)
        self.display.sync()

    def press(self, name):
        """Presses a key and keeps it down; the server repeats it until
        release()."""
        self._key_event(X.KeyPress, name)
        self.display.sync()

    def release(self, name):
        self._key_event(X.KeyRelease, name)
        self.display.sync()

    def leds(self):
        return self.display.get_keyboard_control().led_mask

    def set_num_lock(self, on):
        if bool(self.leds() & NUM_LOCK_LED) != on:
            self.tap("Num_Lock")
        self._wait_for(lambda: bool(self.leds() & NUM_LOCK_LED) == on,
                       f"Num Lock {'on' if on else 'off'}")

    def setxkbmap(self, *args):
        subprocess.run(["setxkbmap", "-display", self.display.get_display_name(), *args],
                       check=True, timeout=10, capture_output=True)
        # Let every client see the new keymap before keys follow.
        self.display.sync()

    def switch_to_second_group(self):
        """us,ru with Caps Lock as the group toggle and Scroll Lock lit while
        the second group is active; then Caps Lock, as a user would switch."""
        self.setxkbmap("-layout", "us,ru", "-option", "",
                       "-option", "grp:caps_toggle,grp_led:scroll")
        self.tap("Caps_Lock")
        self._wait_for(lambda: self.leds() & SCROLL_LOCK_LED, "the Russian group active")

    def _wait_for(self, condition, what, timeout=5.0):
        deadline = time.monotonic() + timeout
        while not condition():
            if time.monotonic() > deadline:
                raise RuntimeError(f"timed out waiting for {what}")
            time.sleep(0.01)

    # --- pointer --------------------------------------------------------

    def click(self, x, y, release_at=None, button=1):
        """Moves the pointer to (x, y), presses the button there and releases
        it there or at `release_at`."""
        xtest.fake_input(self.display, X.MotionNotify, x=x, y=y)
        xtest.fake_input(self.display, X.ButtonPress, button)
        if release_at:
            xtest.fake_input(self.display, X.MotionNotify, x=release_at[0], y=release_at[1])
        xtest.fake_input(self.display, X.ButtonRelease, button)
        self.display.sync()

    def double_click(self, x, y):
        """Two clicks in quick succession at one place, well within the
        double-click time."""
        self.click(x, y)
        self.click(x, y)

    # --- windows --------------------------------------------------------

    def top_level_of(self, pid, title):
        """The mapped top-level window of process `pid` with that title, or
        None. Under a window manager the program's windows sit in its frames
        and are found through its client list."""
        pid_atom = self.atom("_NET_WM_PID")
        name_atom = self.atom("_NET_WM_NAME")
        utf8 = self.atom("UTF8_STRING")
        for window in self.root.query_tree().children + self.client_list():
            try:
                if window.get_attributes().map_state != X.IsViewable:
                    continue
                owner = window.get_full_property(pid_atom, X.AnyPropertyType)
                name = window.get_full_property(name_atom, utf8)
            except Exception:  # the window went away meanwhile
                continue
            if owner and owner.value[0] == pid and name and _text(name.value) == title:
                return window
        return None

    def mapped_window_named(self, start):
        """A mapped top-level window whose _NET_WM_NAME starts with `start`."""
        for window in self.root.query_tree().children:
            name = self.property(window, "_NET_WM_NAME")
            try:
                if name and _text(name).startswith(start) \
                        and window.get_attributes().map_state == X.IsViewable:
                    return window
            except Exception:  # the window went away meanwhile
                continue
        return None

    def popup_of(self, pid):
        """The mapped pop-up window (one the window manager leaves alone) of
        process `pid`, such as a menu, or None."""
        for window in self.root.query_tree().children:
            try:
                attributes = window.get_attributes()
            except Exception:  # the window went away meanwhile
                continue
            if attributes.map_state == X.IsViewable and attributes.override_redirect and \
                    (self.property(window, "_NET_WM_PID") or [None])[0] == pid:
                return window
        return None

    def managed_window_of_class(self, name):
        """A window the window manager manages whose WM_CLASS class is `name`."""
        for window in self.client_list():
            try:
                wm_class = window.get_wm_class()
            except Exception:  # the window went away meanwhile
                continue
            if wm_class and wm_class[1] == name:
                return window
        return None

    def atom(self, name):
        return self.display.intern_atom(name)

    def atom_names(self, window, name):
        """The atoms of an ATOM[] property, by name; empty when it is not set."""
        value = self.property(window, name)
        return [self.display.get_atom_name(atom) for atom in value] if value else []

    def property(self, window, name, kind=X.AnyPropertyType):
        """The value of a window property, or None."""
        try:
            found = window.get_full_property(self.atom(name), kind)
        except Exception:  # the window went away meanwhile
            return None
        return found.value if found else None

    def input_focus(self):
        """The window that holds the keyboard focus (an id; 1 for PointerRoot)."""
        focus = self.display.get_input_focus().focus
        return focus if isinstance(focus, int) else focus.id

    def pointer_to(self, x, y):
        xtest.fake_input(self.display, X.MotionNotify, x=x, y=y)
        self.display.sync()

    # --- the window manager, as a taskbar sees it -------------------------

    def window_manager_ready(self):
        """Whether a window manager runs and takes charge of new windows. Owning
        WM_S0 is not enough: openbox owns it before it is done starting, and a
        window mapped in that moment can stay unmanaged and never shown. So a
        probe window is mapped, anew each second until the window manager
        manages one; then it is destroyed. Call until it returns True."""
        if self.display.get_selection_owner(self.atom("WM_S0")) == X.NONE:
            return False
        now = time.monotonic()
        probe = getattr(self, "_probe", None)
        if probe is not None and self.wm_state(probe) == 1:
            probe.destroy()
            self.display.sync()
            self._probe = None
            return True
        if probe is None or now - self._probe_mapped > 1.0:
            if probe is not None:
                probe.destroy()
            self._probe = self.root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
            self._probe.map()
            self.display.sync()
            self._probe_mapped = now
        return False

    def client_list(self, stacking=False):
        """The windows the window manager manages, bottom to top when
        `stacking`."""
        name = "_NET_CLIENT_LIST_STACKING" if stacking else "_NET_CLIENT_LIST"
        ids = self.property(self.root, name) or []
        return [self.display.create_resource_object("window", wid) for wid in ids]

    def transient_for(self, window):
        value = self.property(window, "WM_TRANSIENT_FOR")
        return value[0] if value else None

    def wm_state(self, window):
        """ICCCM WM_STATE: 1 normal, 3 iconic, 0 withdrawn (or not set)."""
        value = self.property(window, "WM_STATE")
        return value[0] if value else 0

    def active_window(self):
        value = self.property(self.root, "_NET_ACTIVE_WINDOW")
        return value[0] if value else None

    def has_taskbar_entry(self, window):
        """Whether every EWMH taskbar lists the window: all of them leave out
        a window with _NET_WM_STATE_SKIP_TASKBAR and a desktop, dock or splash
        screen, but some (tint2 among them) list a dialog that is transient
        for another window as an entry of its own."""
        if "_NET_WM_STATE_SKIP_TASKBAR" in self.atom_names(window, "_NET_WM_STATE"):
            return False
        types = self.atom_names(window, "_NET_WM_WINDOW_TYPE")
        kind = types[0][len("_NET_WM_WINDOW_TYPE_"):] if types else None
        return kind not in ("DESKTOP", "DOCK", "SPLASH")

    def taskbar_entries(self, pid):
        """The program's windows that a taskbar lists, as ids."""
        return [w.id for w in self.client_list()
                if (self.property(w, "_NET_WM_PID") or [None])[0] == pid
                and self.has_taskbar_entry(w)]

    def iconify(self, window):
        """Asks the window manager to minimise the window, as a taskbar or
        the title bar's minimise button does (ICCCM WM_CHANGE_STATE)."""
        message = event.ClientMessage(window=window, client_type=self.atom("WM_CHANGE_STATE"),
                                      data=(32, [3, 0, 0, 0, 0]))
        self.root.send_event(message, event_mask=X.SubstructureRedirectMask
                             | X.SubstructureNotifyMask)
        self.display.sync()

    def activate(self, window):
        """Asks the window manager to activate the window (restoring it if
        minimised), as a click on its taskbar entry does (source 2: a pager)."""
        message = event.ClientMessage(window=window, client_type=self.atom("_NET_ACTIVE_WINDOW"),
                                      data=(32, [2, X.CurrentTime, 0, 0, 0]))
        self.root.send_event(message, event_mask=X.SubstructureRedirectMask
                             | X.SubstructureNotifyMask)
        self.display.sync()

    def change_state(self, window, action):
        """Asks the window manager to change the window's state as a taskbar
        or a tool would: wmctrl -i -r WINDOW -b ACTION (such as
        "add,fullscreen")."""
        subprocess.run(["wmctrl", "-i", "-r", hex(window.id), "-b", action], check=True,
                       env=dict(os.environ, DISPLAY=self.display.get_display_name()), timeout=10)

    def size(self, window):
        geometry = window.get_geometry()
        return geometry.width, geometry.height

    def size_limits(self, window):
        """((min width, min height), (max width, max height)) from
        WM_NORMAL_HINTS, None for a limit that is not set."""
        hints = window.get_wm_normal_hints()
        if hints is None:
            return None, None
        minimum = (hints.min_width, hints.min_height) if hints.flags & 16 else None
        maximum = (hints.max_width, hints.max_height) if hints.flags & 32 else None
        return minimum, maximum

    def icon_sizes(self, window):
        """{(width, height): pixels} of the window's _NET_WM_ICON."""
        data = self.property(window, "_NET_WM_ICON") or []
        icons, i = {}, 0
        while i + 2 <= len(data):
            width, height = data[i], data[i + 1]
            icons[(width, height)] = tuple(data[i + 2:i + 2 + width * height])
            i += 2 + width * height
        return icons

    def focus(self, window):
        """Gives the keyboard focus to a window, as a window manager would."""
        window.set_input_focus(X.RevertToParent, X.CurrentTime)
        self.display.sync()

    def close(self, window):
        """Asks a window to close, as a window manager's close button does."""
        protocols = self.display.intern_atom("WM_PROTOCOLS")
        delete = self.display.intern_atom("WM_DELETE_WINDOW")
        message = event.ClientMessage(window=window, client_type=protocols,
                                      data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(message, event_mask=0)
        self.display.sync()

    def screenshot(self, window, path):
        """Saves what the window shows as a PNG file (for people to look at;
        the test itself reads no pixels)."""
        geometry = window.get_geometry()
        width, height = geometry.width, geometry.height
        data = window.get_image(0, 0, width, height, X.ZPixmap, 0xFFFFFFFF).data
        rgb = bytearray(width * height * 3)
        for channel in range(3):  # the server's pixels are B, G, R, unused
            rgb[channel::3] = data[2 - channel::4]
        rows = b"".join(b"\0" + bytes(rgb[y * width * 3:(y + 1) * width * 3])
                        for y in range(height))
        with open(path, "wb") as png:
            png.write(b"\x89PNG\r\n\x1a\n"
                      + _png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                      + _png_chunk(b"IDAT", zlib.compress(rows)) + _png_chunk(b"IEND", b""))

    def origin(self, window):
        """The window's top-left corner on the screen."""
        position = window.translate_coords(self.root, 0, 0)
        return -position.x, -position.y


def _png_chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data
            + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def _text(value):
    return value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)
