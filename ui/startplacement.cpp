#include "ui/startplacement.h"

#include "shell/placement.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// A frame is made within milliseconds; a window still being moved seconds
// later is being moved by someone else.
constexpr std::chrono::milliseconds kFollowFor{3000};
constexpr int kMostCorrections = 8;

std::uint32_t frameExtentsAtom() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection())
        return 0;
    static constexpr char kName[] = "_NET_FRAME_EXTENTS";
    xcb_connection_t* connection = x11->connection();
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(kName), kName),
                              nullptr),
        &std::free);
    return reply ? reply->atom : 0;
}

} // namespace

StartPlacement::StartPlacement(QWidget* window)
    : QObject(window), window_(window), frameExtents_(frameExtentsAtom()) {
    QCoreApplication::instance()->installEventFilter(this);
    if (frameExtents_ != 0) QCoreApplication::instance()->installNativeEventFilter(this);
}

StartPlacement::~StartPlacement() {
    if (frameExtents_ != 0) QCoreApplication::instance()->removeNativeEventFilter(this);
}

// A side the window system reports as negative, or a frame smaller than the
// window, is a frame still being made: the window's own size stands for it.
QSize StartPlacement::outerSize() const {
    const QSize client = window_->size();
    const QWindow* handle = window_->windowHandle();
    if (!handle) return client;
    const QMargins frame = handle->frameMargins();
    if (frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0)
        return client;
    return client.grownBy(frame).expandedTo(client);
}

QPoint StartPlacement::centre() const {
    const QSize outer = outerSize();
    const QRect desktop = window_->screen()->virtualGeometry();
    const calc::shell::Point topLeft = calc::shell::centredOnDesktop(
        {desktop.left(), desktop.top(), desktop.width(), desktop.height()}, outer.width(),
        outer.height());
    return {topLeft.x, topLeft.y};
}

// The frame's position, through the window's handle: the widget's own idea of
// its frame may lag behind the handle's.
void StartPlacement::place() {
    if (!shown_.isValid()) shown_.start();
    QWindow* handle = window_->windowHandle();
    if (!handle) return;
    const QPoint topLeft = centre();
    if (handle->framePosition() != topLeft) handle->setFramePosition(topLeft);
}

void StartPlacement::follow() {
    if (!following_ || !shown_.isValid() || !window_->windowHandle()) return;
    if (shown_.elapsed() > kFollowFor.count() || corrections_ >= kMostCorrections) {
        following_ = false;
        return;
    }
    if (window_->windowHandle()->framePosition() == centre()) return;
    ++corrections_;
    place();
}

// Once the user has pressed a key or a button in it, the window has been seen
// where it is, and a later change of the frame (another theme) moves it no more.
bool StartPlacement::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ &&
        (event->type() == QEvent::Move || event->type() == QEvent::WindowActivate))
        follow();
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == window_) following_ = false;
    }
    return QObject::eventFilter(watched, event);
}

// Qt learns of the new extents from the same event, after this filter.
bool StartPlacement::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (!following_ || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
    if (property->atom == frameExtents_ && property->window == window_->winId())
        QTimer::singleShot(0, this, &StartPlacement::follow);
    return false;
}
