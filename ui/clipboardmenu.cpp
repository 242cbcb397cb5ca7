/*
 * Serves copy and paste for the main window from an event filter installed on it. Key presses and
 * mouse context menus that match are consumed by returning true, and all other events go on to the
 * base class. The keys and the menu end in the same copy and paste methods.
 */
#include "ui/clipboardmenu.h"

#include "input/pastekeys.h"
#include "shell/hittest.h"
#include "shell/windowtexts.h"
#include "ui/mainwindow.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

namespace {

QString fromUtf16(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

ClipboardMenu::ClipboardMenu(MainWindow* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
}

void ClipboardMenu::copy() {
    const std::u16string shown = calc::copyText(window_->calculator().display());
    if (shown.empty()) return; // nothing shown, nothing to put anywhere
    const QString text = fromUtf16(shown);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    // Only platforms with a primary selection, such as X11, report support for it.
    if (clipboard->supportsSelection()) clipboard->setText(text, QClipboard::Selection);
}

void ClipboardMenu::paste() {
    const QString text = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
    // The view borrows the characters of text, which lives until this call returns.
    window_->paste(
        {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())});
}

// Keys come here that the keyboard map has left alone.
bool ClipboardMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Insert on the keypad carries KeypadModifier, so it is masked out. The comparisons below
        // are exact: Ctrl+Shift+Insert neither copies nor pastes.
        const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
        if (key->key() == Qt::Key_Insert && held == Qt::ControlModifier) {
            copy();
            return true;
        }
        if (key->key() == Qt::Key_Insert && held == Qt::ShiftModifier) {
            paste();
            return true;
        }
    }
    if (event->type() == QEvent::ContextMenu) {
        const auto* menu = static_cast<QContextMenuEvent*>(event);
        // A menu asked for from the keyboard has another reason and is passed on.
        if (menu->reason() == QContextMenuEvent::Mouse &&
            calc::shell::onDisplayPanel({menu->pos().x(), menu->pos().y()})) {
            showMenu(menu->globalPos());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ClipboardMenu::showMenu(const QPoint& globalPosition) {
    QMenu menu(window_);
    menu.setObjectName(QStringLiteral("DisplayMenu"));
    menu.addAction(fromUtf16(calc::shell::kCopyItem), this, &ClipboardMenu::copy);
    menu.addAction(fromUtf16(calc::shell::kPasteItem), this, &ClipboardMenu::paste);
    // exec returns only once the menu is closed, so the menu can live on the stack.
    menu.exec(globalPosition);
}
