// Where the main window first appears: centred on the desktop by its outer
// size, frame and title bar included. A window manager tells the frame's size
// only once it has made the frame, and not always at once: Qt may first read
// the frame window while it is still being sized (under openbox now and then
// a frame of no size at all) and keep that until the next configure, and may
// place the window by such a frame. So the placement never takes an outer
// size smaller than the window itself, and checks the window again as the
// frame becomes known (each move or activation, and on X11 each change of
// _NET_FRAME_EXTENTS), moving it back to the centre while it stands elsewhere:
// only in its first seconds on screen, at most a few times (a window manager
// that puts windows where it likes is not fought), and not once the user has
// pressed a key or a button in it.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QSize>

#include <cstdint>

class QWidget;

class StartPlacement : public QObject, private QAbstractNativeEventFilter {
    Q_OBJECT

  public:
    explicit StartPlacement(QWidget* window);
    ~StartPlacement() override;

    // Centres the window by what is known of its frame now; called as it is
    // shown, it starts the following.
    void place();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    QSize outerSize() const;
    QPoint centre() const;
    void follow();

    QWidget* window_;
    std::uint32_t frameExtents_ = 0; // the X atom, 0 elsewhere
    QElapsedTimer shown_;
    int corrections_ = 0;
    bool following_ = true;
};
