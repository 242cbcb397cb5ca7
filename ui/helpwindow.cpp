#include "ui/helpwindow.h"

#include "input/facelayout.h"
#include "shell/helptext.h"
#include "shell/windowtexts.h"
#include "ui/facefont.h"
#include "ui/icons.h"
#include "ui/windowhints.h"

#include <QCloseEvent>
#include <QPlainTextEdit>

namespace {

constexpr QSize kClientSize{calc::kHelpClientSize.width, calc::kHelpClientSize.height};
const QColor kTextColour{calc::kHelpTextColour.red, calc::kHelpTextColour.green,
                         calc::kHelpTextColour.blue};

} // namespace

// A dialog rather than a plain window: Qt marks only dialogs transient for
// their owner on X11 (WM_TRANSIENT_FOR), which is what keeps the help window in
// front of the main window, off the taskbar and minimised with it. On Wayland
// the owner becomes its parent toplevel either way.
HelpWindow::HelpWindow(QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                         Qt::WindowCloseButtonHint) {
    setUpWindow();
    createMemo();
    keepLayout(this, TaskbarEntry::ThroughOwner);
}

const QStringList& HelpWindow::lines() {
    static const QStringList text = [] {
        QStringList out;
        for (const std::u16string_view line : calc::shell::kHelpLines)
            out += QString::fromUtf16(line.data(), static_cast<qsizetype>(line.size()));
        return out;
    }();
    return text;
}

void HelpWindow::setUpWindow() {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(
        QString::fromUtf16(calc::shell::kHelpWindowCaption.data(),
                           static_cast<qsizetype>(calc::shell::kHelpWindowCaption.size())));
    setFixedSize(kClientSize);
    setFont(faceFont(calc::kWindowFontPixels));
    setWindowIcon(helpIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false); // only the main window ends the program
}

void HelpWindow::createMemo() {
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setGeometry(rect());
    memo_->setFont(faceFont(calc::kHelpTextPixels));
    QPalette palette = memo_->palette();
    palette.setColor(QPalette::Text, kTextColour);
    memo_->setPalette(palette);
    memo_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    memo_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo_->setPlainText(lines().join(u'\n')); // leaves the caret at the start, nothing selected
    memo_->setReadOnly(true);
    // Read-only, yet with a caret the arrows and page keys move, as in any text box.
    memo_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo_->setFocus();
}

void HelpWindow::closeEvent(QCloseEvent* event) {
    emit closing();
    event->accept();
}
