#include "ui/windowhints.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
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
                    if (guarded) guarded->setWindowState(guarded->windowState() & ~kRefused);
                },
                Qt::QueuedConnection);
            // A compositor may leave the request to go back unanswered when it
            // comes before the window's first frame in the refused state (weston
            // does, now and then, and the window stays full screen), so it is
            // asked again once that frame is surely up. The native window
            // passes on only what differs from the state last confirmed, so
            // where the first request was answered this sends nothing.
            for (const int delay : kAskAgainMs) {
                QTimer::singleShot(delay, window, [window] {
                    if (QWindow* native = window->windowHandle())
                        native->setWindowStates(native->windowStates() & ~kRefused);
                });
            }
        }
        return false;
    }

  private:
    static constexpr Qt::WindowStates kRefused = Qt::WindowMaximized | Qt::WindowFullScreen;
    static constexpr int kAskAgainMs[] = {250, 1000};
    TaskbarEntry entry_;
};

} // namespace

void keepLayout(QWidget* window, TaskbarEntry entry) {
    new LayoutKeeper(window, entry);
}
