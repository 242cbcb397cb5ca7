#include "ui/helpwindow.h"

#include "ui/facefont.h"
#include "ui/icons.h"
#include "ui/windowhints.h"

#include <QCloseEvent>
#include <QPlainTextEdit>

namespace {

constexpr QSize kClientSize{508, 498};
constexpr int kTextPixelSize = 19;
const QColor kNavy{0, 0, 128};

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
    static const QStringList text{
        QStringLiteral("Управление калькулятором с клавиатуры."),
        QStringLiteral("Включить Num Lock."),
        QStringLiteral("G - Ввод памяти, кнопка П+"),
        QStringLiteral("F - Показать память, кнопка П"),
        QStringLiteral("H - Удалить память или двойной щелчок по кнопке П+"),
        QStringLiteral("R - Квадратный корень."),
        QStringLiteral("C - Число в любой степени. Вводим число, "),
        QStringLiteral("нажимаем кнопку степень, вводим число степени,"),
        QStringLiteral("нажимаем кнопку результат."),
        QStringLiteral("F1 - Закрыть программу."),
        QStringLiteral("% - После +,-,*,/ нажать кнопку проценты."),
        QStringLiteral("80 + 20% = 96"),
        QStringLiteral("Клавиша минус Num Lock \u2013 вычитание."),
        QStringLiteral("Клавиша минус - Число с минусом."),
        QStringLiteral("Клавиша =  - Результат."),
        QStringLiteral("Клавиша , - Запятая"),
        QStringLiteral("Delete  - Сброс данных."),
        QStringLiteral("BackSpace - Удалить последний символ."),
        QString(),
        QStringLiteral("Мышь: щёлкните по клавише калькулятора."),
        QStringLiteral("Alt+F4 - Закрыть это окно справки."),
    };
    return text;
}

void HelpWindow::setUpWindow() {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Справка"));
    setFixedSize(kClientSize);
    setFont(faceFont(11));
    setWindowIcon(helpIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false); // only the main window ends the program
}

void HelpWindow::createMemo() {
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setGeometry(rect());
    memo_->setFont(faceFont(kTextPixelSize));
    QPalette palette = memo_->palette();
    palette.setColor(QPalette::Text, kNavy);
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
