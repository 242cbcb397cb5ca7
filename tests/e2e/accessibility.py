"""Reads the calculator's window through the accessibility tree (AT-SPI), the
way a screen reader does: the texts of the three display labels, whether the
memory dot shows, and where the key areas are on the screen. No pixels are
looked at.

The display labels are told apart by their object names when the toolkit
passes them on as accessible ids, and otherwise by where they sit in the
window (the number at (38, 36), its minus sign at (16, 36), the operation sign
at (267, 118)); their text is their Text interface's content where they have
one, else their accessible name. The memory dot is the window's one image
(named "Память"); it shows while its SHOWING state is set. Key areas are found
by their accessible names, the captions of their keys.
"""

import os
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

DISPLAY_LABELS = {"LP": (38, 36), "LZ": (16, 36), "LPZ": (267, 118)}
MEMORY_DOT = "Память"


class Node:
    """One accessible object as seen at one moment."""

    def __init__(self, accessible, origin):
        self.accessible = accessible
        self.role = accessible.get_role_name()
        self.name = accessible.get_name() or ""
        self.description = accessible.get_description() or ""
        self.id = _accessible_id(accessible)
        box = accessible.get_extents(Atspi.CoordType.SCREEN)
        self.screen = (box.x, box.y, box.width, box.height)
        self.local = (box.x - origin[0], box.y - origin[1])
        self.text = _text(accessible)
        self.showing = accessible.get_state_set().contains(Atspi.StateType.SHOWING)

    def press(self):
        """Runs the object's first action (a key area's "Press"), as a screen
        reader does; no pointer is needed."""
        Atspi.Action.do_action(self.accessible, 0)

    def centre(self):
        """The middle of the object on the screen now (a window manager may
        have moved the window since the object was first read)."""
        box = self.accessible.get_extents(Atspi.CoordType.SCREEN)
        return box.x + box.width // 2, box.y + box.height // 2

    def __str__(self):
        parts = [self.role, repr(self.name), f"at {self.local} size {self.screen[2:]}"]
        if self.id:
            parts.append(f"id {self.id!r}")
        if self.description:
            parts.append(f"description {self.description!r}")
        if self.text is not None:
            parts.append(f"text {self.text!r}")
        if not self.showing:
            parts.append("(not showing)")
        return " ".join(parts)


class Window:
    """A top-level window of the application. Its controls never move, so they
    are looked up once; their texts and the dot's visibility are read afresh
    on every call."""

    def __init__(self, accessible):
        self.accessible = accessible
        self._parts = None

    def nodes(self):
        """Every object in the window, read now."""
        _forget_cached(self.accessible)
        box = self.accessible.get_extents(Atspi.CoordType.SCREEN)
        origin = (box.x, box.y)
        found, todo = [], [self.accessible.get_child_at_index(i)
                           for i in range(self.accessible.get_child_count())]
        while todo:
            accessible = todo.pop(0)
            if accessible is None:
                continue
            found.append(Node(accessible, origin))
            todo.extend(accessible.get_child_at_index(i)
                        for i in range(accessible.get_child_count()))
        return found

    def _locate(self):
        """(display labels, memory dot, key areas by caption). Kept once every
        display label has been found."""
        if self._parts:
            return self._parts
        nodes = self.nodes()
        labels = _display_labels(nodes)
        areas = {}
        for node in nodes:
            if node.name and node not in labels.values():
                areas.setdefault(node.name, []).append(node)
        parts = (labels, _memory_dot(nodes), areas)
        if len(labels) == len(DISPLAY_LABELS):
            self._parts = parts
        return parts

    def display(self):
        """{"LP": text, "LZ": text, "LPZ": text, "Shape1": shown}; what cannot
        be found is missing from the answer."""
        labels, dot, _ = self._locate()
        shown = {label: _shown_text(node.accessible) for label, node in labels.items()}
        if dot is not None:
            shown["Shape1"] = dot.accessible.get_state_set().contains(Atspi.StateType.SHOWING)
        return shown

    def display_label(self, label):
        """The node of a display label: "LP", "LZ" or "LPZ"."""
        return self._locate()[0][label]

    def key_area(self, caption):
        """The node of the key area with that accessible name (a display label
        that happens to show the same text does not count)."""
        matches = self._locate()[2].get(caption, [])
        if len(matches) != 1:
            raise LookupError(f"{len(matches)} key areas named {caption!r} in the window")
        return matches[0]

    def dump(self):
        return "\n".join(f"    {node}" for node in self.nodes())


def _display_labels(nodes):
    found = {}
    for label, position in DISPLAY_LABELS.items():
        node = next((n for n in nodes if n.id == label), None)
        node = node or next((n for n in nodes if n.local == position), None)
        if node is not None:
            found[label] = node
    return found


def _memory_dot(nodes):
    # The red dot is the window's one image; it is named for the memory.
    images = [n for n in nodes if n.name == MEMORY_DOT] or [n for n in nodes if n.role == "image"]
    return images[0] if len(images) == 1 else None


def application(pid, timeout):
    """The accessible application of process `pid`, once it has registered."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            try:
                if app is not None and app.get_process_id() == pid:
                    app.set_cache_mask(Atspi.Cache.NONE)
                    return app
            except GLib.Error:
                continue  # an application that has just gone
        time.sleep(0.05)
    return None


def window(app, title, timeout):
    """The application's top-level window with that title, or None."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        _forget_cached(app)
        for i in range(app.get_child_count()):
            child = app.get_child_at_index(i)
            if child is not None and child.get_name() == title:
                return Window(child)
        time.sleep(0.05)
    return None


def top_level_titles(app):
    _forget_cached(app)
    return [app.get_child_at_index(i).get_name() for i in range(app.get_child_count())]


def _forget_cached(accessible):
    # The test runs no GLib main loop, so libatspi never hears of changes;
    # every read must go to the application itself.
    accessible.clear_cache()


def _accessible_id(accessible):
    try:
        return accessible.get_accessible_id() or ""
    except (AttributeError, GLib.Error):
        return ""


def _shown_text(accessible):
    text = _text(accessible)
    return text if text is not None else accessible.get_name() or ""


def _text(accessible):
    if "Text" not in accessible.get_interfaces():
        return None
    return Atspi.Text.get_text(accessible, 0, Atspi.Text.get_character_count(accessible))


def connect(environment):
    """Points libatspi at the session's buses; call before any other function."""
    for key in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS"):
        os.environ[key] = environment[key]
    if Atspi.init() not in (0, 1):  # 1: already initialised
        raise RuntimeError("libatspi could not connect to the accessibility bus")
