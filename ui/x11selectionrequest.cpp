/*
 * Requests go out and answers come back through the application's event loop, so nothing here
 * waits for the clipboard's owner. A request asks for UTF-8 first; a refusal leads to a second
 * request for Latin-1, and a refusal of that to failed(). Between these steps target_ is the whole
 * state: it says which form is awaited, and so how the bytes are decoded.
 */
#include "ui/x11selectionrequest.h"

#include <QCoreApplication>
#include <QString>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

std::uint32_t atom(xcb_connection_t* connection, const char* name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : std::uint32_t{XCB_ATOM_NONE};
}

} // namespace

// Each atom costs a round trip to the server, paid once here, so the event filter compares plain
// numbers.
X11SelectionRequest::X11SelectionRequest(xcb_connection_t* connection, std::uint32_t requestor,
                                         QObject* parent)
    : QObject(parent), connection_(connection), requestor_(requestor),
      clipboard_(atom(connection, "CLIPBOARD")), utf8_(atom(connection, "UTF8_STRING")),
      incremental_(atom(connection, "INCR")), property_(atom(connection, "POCKETCALC_PASTE")) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11SelectionRequest::~X11SelectionRequest() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

void X11SelectionRequest::start() {
    convert(utf8_);
}

void X11SelectionRequest::cancel() {
    target_ = 0;
}

// XCB_CURRENT_TIME: the program has no server time of its own at hand, and
// owners hand out their selection for it.
void X11SelectionRequest::convert(std::uint32_t target) {
    target_ = target;
    xcb_convert_selection(connection_, requestor_, clipboard_, target, property_, XCB_CURRENT_TIME);
    // xcb only queues the request; without the flush it could stay in the buffer and the owner
    // would never see it.
    xcb_flush(connection_);
}

bool X11SelectionRequest::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by another client, as a selection's owner sends its answer:
    // 159 & 0x7f is 31, XCB_SELECTION_NOTIFY.
    if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY) return false;
    const auto* notify = static_cast<const xcb_selection_notify_event_t*>(message);
    if (notify->requestor != requestor_ || notify->selection != clipboard_) return false;
    if (target_ == 0) {
        // An answer that came too late: its text is not wanted any more.
        if (notify->property != XCB_ATOM_NONE)
            xcb_delete_property(connection_, requestor_, property_);
        return true;
    }
    // A property of None is the owner's refusal of the form asked for.
    if (notify->property != XCB_ATOM_NONE) {
        takeProperty();
    } else if (target_ == utf8_) {
        convert(XCB_ATOM_STRING); // an owner without UTF-8 may still offer Latin-1
    } else {
        target_ = 0;
        emit failed();
    }
    return true;
}

// A text handed out in pieces (INCR) is far too long to be a number.
void X11SelectionRequest::takeProperty() {
    const bool latin1 = target_ == XCB_ATOM_STRING;
    // Cleared before any signal goes out, so a slot may call start() again without its new request
    // being wiped; the form must therefore be read first.
    target_ = 0;
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(
        xcb_get_property_reply(connection_,
                               xcb_get_property(connection_, 1, requestor_, property_,
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 16),
                               nullptr));
    if (!reply || reply->type == incremental_ || reply->format != 8) {
        emit failed();
        return;
    }
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
    const int length = xcb_get_property_value_length(reply.get());
    emit received(latin1 ? QString::fromLatin1(bytes, length) : QString::fromUtf8(bytes, length));
}
