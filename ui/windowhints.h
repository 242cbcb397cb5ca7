// What keeps a window of the calculator as it is laid out, beyond the fixed
// size Qt passes on to the window system (equal least and largest sizes, which
// make window managers and compositors leave out resizing and maximising). A
// request to maximise the window or to show it full screen that still comes
// through (from a window manager's menu, a taskbar, wmctrl or a compositor's
// key binding) is undone at once, so the window stays as it was; minimising
// stays possible. A window that stands on the taskbar through its owner also
// asks taskbars and pagers on X11 to leave it out: a transient window alone
// is not enough for every taskbar.
#pragma once

class QWidget;

enum class TaskbarEntry { Own, ThroughOwner };

void keepLayout(QWidget* window, TaskbarEntry entry);
