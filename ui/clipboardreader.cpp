#include "ui/clipboardreader.h"

#include "ui/x11selectionrequest.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QWidget>

namespace {

// One form asked for, not the two that QMimeData::text() may try in turn:
// each waits for an owner that does not answer.
QString textNow() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard->mimeData(QClipboard::Clipboard);
    const QString utf8 = QStringLiteral("text/plain;charset=utf-8");
    if (data && !clipboard->ownsClipboard() && data->hasFormat(utf8))
        return QString::fromUtf8(data->data(utf8));
    return clipboard->text(QClipboard::Clipboard);
}

} // namespace

ClipboardReader::ClipboardReader(QWidget* window) : QObject(window), window_(window) {
    deadline_.setSingleShot(true);
    deadline_.setInterval(kPasteTimeout);
    connect(&deadline_, &QTimer::timeout, this, &ClipboardReader::drop);
}

// The request needs the native window, made when the window is first shown.
X11SelectionRequest* ClipboardReader::request() {
    if (request_ || QGuiApplication::platformName() != QLatin1String("xcb")) return request_;
    // The offscreen platform offers an X11 interface too, without a connection.
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return nullptr;
    request_ = new X11SelectionRequest(x11->connection(),
                                       static_cast<std::uint32_t>(window_->winId()), this);
    connect(request_, &X11SelectionRequest::received, this, &ClipboardReader::deliver);
    connect(request_, &X11SelectionRequest::failed, this, &ClipboardReader::drop);
    return request_;
}

void ClipboardReader::read() {
    X11SelectionRequest* request = this->request();
    if (!request || QGuiApplication::clipboard()->ownsClipboard()) {
        emit textRead(textNow());
        return;
    }
    if (++waiting_ > 1) return; // the text on its way serves this paste too
    deadline_.start();
    request->start();
}

void ClipboardReader::deliver(const QString& text) {
    deadline_.stop();
    const int pastes = waiting_;
    waiting_ = 0;
    for (int i = 0; i < pastes; ++i)
        emit textRead(text);
}

void ClipboardReader::drop() {
    deadline_.stop();
    if (request_) request_->cancel();
    waiting_ = 0;
}
