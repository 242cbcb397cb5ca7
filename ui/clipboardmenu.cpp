#include "ui/clipboardmenu.h"

#include "input/pastekeys.h"
#include "ui/clipboardreader.h"
#include "ui/mainwindow.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

namespace {

// The painted display panel, in the window's layout pixels.
const QRect kDisplayPanel{QPoint{11, 24}, QPoint{307, 104}};

} // namespace

ClipboardMenu::ClipboardMenu(MainWindow* window)
    : QObject(window), window_(window), reader_(new ClipboardReader(window)) {
    window->installEventFilter(this);
    connect(reader_, &ClipboardReader::textRead, this, &ClipboardMenu::pasteText);
}

void ClipboardMenu::copy() {
    const std::u16string shown = calc::copyText(window_->calculator().display());
    if (shown.empty()) return; // nothing shown, nothing to put anywhere
    const QString text = QString::fromUtf16(shown.data(), static_cast<qsizetype>(shown.size()));
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    if (clipboard->supportsSelection()) clipboard->setText(text, QClipboard::Selection);
}

void ClipboardMenu::paste() {
    reader_->read();
}

void ClipboardMenu::pasteText(const QString& text) {
    const std::optional<std::vector<calc::Key>> keys = calc::pasteKeys(
        {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())});
    if (!keys) return;
    for (const calc::Key key : *keys)
        window_->press(key);
}

// Keys come here that the keyboard map has left alone.
bool ClipboardMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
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
        if (menu->reason() == QContextMenuEvent::Mouse && kDisplayPanel.contains(menu->pos())) {
            showMenu(menu->globalPos());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ClipboardMenu::showMenu(const QPoint& globalPosition) {
    QMenu menu(window_);
    menu.setObjectName(QStringLiteral("DisplayMenu"));
    menu.addAction(QStringLiteral("Копировать"), this, &ClipboardMenu::copy);
    menu.addAction(QStringLiteral("Вставить"), this, &ClipboardMenu::paste);
    menu.exec(globalPosition);
}
