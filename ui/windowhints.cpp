#include "ui/windowhints.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// A window not yet mapped states its wishes in its own _NET_WM_STATE; Qt adds
// its own states to those it finds there when it maps the window. Elsewhere
// than on X11 there is nothing to say: a Wayland toplevel with a parent has no
// taskbar entry of its own.
void askToSkipTaskbars(QWidget* window) {
    // The offscreen platform offers an X11 interface too, without a connection.
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11) return;
    xcb_connection_t* connection = x11->connection();
    if (!connection) return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t state = atom(connection, "_NET_WM_STATE");
    std::vector<xcb_atom_t> states;
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, state, XCB_ATOM_ATOM, 0, 64), nullptr));
    if (reply && reply->format == 32) {
        const auto* held = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        states.assign(held, held + xcb_get_property_value_length(reply.get()) / 4);
    }
    for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const xcb_atom_t skip = atom(connection, name);
        if (std::find(states.begin(), states.end(), skip) == states.end()) states.push_back(skip);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
    xcb_flush(connection);
}

constexpr Qt::WindowStates kRefused = Qt::WindowMaximized | Qt::WindowFullScreen;

// On X11 the window manager is simply told the state the window keeps.
//
// A Wayland window has already acknowledged the state it is told, and its next
// frame is taken as drawn in it. A maximised frame must fill the size the
// compositor chose, which a window of fixed size cannot do: weston ends such a
// client with a protocol error at its next frame. And the compositor takes
// the state as the window's only once a frame in it is committed, and may
// weigh a request to leave it against the state before (weston does, and then
// answers nothing). So a maximised window first asks to be full screen, where
// a smaller frame is allowed, and no frame goes out meanwhile unless a key
// redraws the display; a full-screen window commits a frame before it asks to
// go back, painted now because a window whose picture did not change commits
// none of its own.
void undoRefusedState(QWidget* window) {
    const Qt::WindowStates states = window->windowState();
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        window->setWindowState(states & ~kRefused);
        return;
    }
    if (states & Qt::WindowMaximized) {
        window->windowHandle()->setWindowStates((states & ~Qt::WindowMaximized) |
                                                Qt::WindowFullScreen);
        return;
    }
    // Every child is marked too: the window alone would paint nothing where an
    // opaque child covers it.
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->update();
    window->repaint();
    window->setWindowState(states & ~kRefused);
}

class LayoutKeeper : public QObject {
  public:
    LayoutKeeper(QWidget* window, TaskbarEntry entry) : QObject(window), entry_(entry) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QWidget*>(watched);
        // The show event comes after the native window is made and before it is mapped.
        if (event->type() == QEvent::Show && !event->spontaneous() &&
            entry_ == TaskbarEntry::ThroughOwner)
            askToSkipTaskbars(window);
        if (event->type() == QEvent::WindowStateChange && (window->windowState() & kRefused) != 0) {
            // Not from inside the state change that the window is still handling.
            QMetaObject::invokeMethod(
                window,
                [guarded = QPointer<QWidget>(window)] {
                    if (guarded) undoRefusedState(guarded);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

  private:
    TaskbarEntry entry_;
};

} // namespace

void keepLayout(QWidget* window, TaskbarEntry entry) {
    new LayoutKeeper(window, entry);
}
