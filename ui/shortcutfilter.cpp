#include "ui/shortcutfilter.h"

#include "input/virtualkey.h"
#include "ui/helpwindow.h"
#include "ui/mainwindow.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

// On X11 and Wayland the native scan code is the XKB keycode, the same under
// every layout; elsewhere it means something else or nothing.
bool scanCodeIsXkbKeycode() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

calc::KeyStroke keyStroke(const QKeyEvent& event) {
    static const bool xkb = scanCodeIsXkbKeycode();
    return {xkb ? event.nativeScanCode() : 0u, event.key(),
            event.modifiers().testFlag(Qt::KeypadModifier)};
}

} // namespace

ShortCutFilter::ShortCutFilter(MainWindow* mainWindow)
    : QObject(mainWindow), mainWindow_(mainWindow) {}

bool ShortCutFilter::eventFilter(QObject* watched, QEvent* event) {
    // While the error box is open the session takes no key: it goes to the box.
    if (event->type() != QEvent::KeyPress || !isFirstReceiver(watched)) return false;
    return mainWindow_->FormShortCut(calc::virtualKey(keyStroke(*static_cast<QKeyEvent*>(event))));
}

// A key press comes to the focused control of the active window first, and
// then, while nobody accepts it, to each of its parents; only the first
// delivery in one of our windows counts.
bool ShortCutFilter::isFirstReceiver(QObject* watched) const {
    if (!watched->isWidgetType()) return false;
    const QWidget* window = static_cast<QWidget*>(watched)->window();
    if (window != mainWindow_ &&
        !(qobject_cast<const HelpWindow*>(window) && window->parentWidget() == mainWindow_))
        return false;
    const QWidget* focus = window->focusWidget();
    return watched == (focus ? focus : window);
}
