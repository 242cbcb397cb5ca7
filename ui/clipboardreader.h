// Reads the clipboard's text for a paste without holding up the event loop: an
// owner that is slow or stopped must not freeze the window. On X11 keys and
// clicks go on while the text is on its way, and a text that has not come
// within kPasteTimeout is dropped. The program's own copy is read at once, and
// so is the clipboard elsewhere: on Wayland only Qt's own data device can read
// it (compositors such as weston serve only the newest offer of a selection,
// and Qt makes it), so there one form is read through Qt, whose wait for a
// stopped owner ends after its own second.
#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

class QWidget;
class X11SelectionRequest;

class ClipboardReader : public QObject {
    Q_OBJECT

  public:
    static constexpr std::chrono::milliseconds kPasteTimeout{1000};

    // On X11 the answer is written to `window`'s native window.
    explicit ClipboardReader(QWidget* window);

    // Each call is answered by one `textRead`, or by none when the text does
    // not come in time or is refused.
    void read();

  signals:
    void textRead(const QString& text);

  private:
    X11SelectionRequest* request();
    void deliver(const QString& text);
    void drop();

    QWidget* window_;
    X11SelectionRequest* request_ = nullptr;
    QTimer deadline_;
    int waiting_ = 0; // pastes asked for while the text is on its way
};
