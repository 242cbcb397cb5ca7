// Small helpers shared by the window tests: real mouse and key events sent
// through the window system's window, as a user's would come.
#pragma once

#include "ui/labelcontrol.h"
#include "ui/mainwindow.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

namespace uitest {

inline QWidget* control(const QWidget& window, const char* name) {
    return window.findChild<QWidget*>(QString::fromLatin1(name));
}

inline QString text(const MainWindow& window, const char* name) {
    return static_cast<LabelControl*>(control(window, name))->text();
}

inline QPoint centreOf(const MainWindow& window, const char* name) {
    return control(window, name)->geometry().center();
}

inline void click(MainWindow& window, const char* name, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(window.windowHandle(), button, {}, centreOf(window, name));
}

struct KeyPress {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

inline KeyPress keypad(Qt::Key key) {
    return {key, Qt::KeypadModifier};
}

inline void type(QWindow* window, std::initializer_list<KeyPress> keys) {
    for (const KeyPress& press : keys)
        QTest::keyClick(window, press.key, press.modifiers);
}

// The open message box, if any.
inline QMessageBox* openMessageBox() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) return box;
    return nullptr;
}

// Runs check on the message box as soon as one is open (from inside its own
// event loop), then closes it.
inline void whenMessageBoxOpens(std::function<void(QMessageBox*)> check, int triesLeft = 200) {
    QTimer::singleShot(10, [check = std::move(check), triesLeft] {
        if (QMessageBox* box = openMessageBox()) {
            check(box);
            box->done(QMessageBox::Ok);
        } else if (triesLeft > 0) {
            whenMessageBoxOpens(check, triesLeft - 1);
        }
    });
}

} // namespace uitest
