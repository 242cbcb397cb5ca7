// The help window: opened by a click on the band under the keys, one at a
// time, a new one each time; while it is active the keyboard still works the
// calculator and the keys outside the map reach its text.
#include "shell/helpbackground.h"
#include "tests/ui/uitesthelpers.h"
#include "ui/helpwindow.h"

#include <QApplication>
#include <QHash>

#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include <memory>

using namespace uitest;

// Each test starts with a shown main window and no help window; openHelp() clicks Label1 to create
// one, and memo() finds the text box inside it. Keys are sent to the help window's own handle, and
// their effect is read from the main window's labels, the calculator's state and the text box. The
// calculator's HelpOpen flag has to follow the help window as it opens and closes.
class HelpWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void theTextIsTheKeyboardGuide();
    void windowIsFixedOwnedAndReadOnly();
    void clickOnTheHelpAreaOpensOneWindow();
    void closedWindowIsGoneAndANewOneStartsAtTheTop();
    void clearLeavesItOpen();
    void mappedKeysWorkTheCalculatorWhileItIsActive();
    void otherKeysReachTheText();
    void aFailedKeyShowsOneErrorBox();
    void closingTheMainWindowTakesItAlong();
    void textIsReadableUnderEveryTheme_data();
    void textIsReadableUnderEveryTheme();

  private:
    HelpWindow* openHelp();
    QPlainTextEdit* memo() const;

    // Owns the main window, which in turn owns the help window as its child, so resetting this
    // pointer destroys both.
    std::unique_ptr<MainWindow> window_;
};

void HelpWindowTest::init() {
    window_ = std::make_unique<MainWindow>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void HelpWindowTest::cleanup() {
    window_.reset();
}

// Returns the window that the main window owns, or null if the click opened none. The caller must
// not delete it.
HelpWindow* HelpWindowTest::openHelp() {
    click(*window_, "Label1");
    HelpWindow* help = window_->helpWindow();
    // A window manager may refuse to activate a window, so this only warns. Tests that need the
    // focus fail at their own checks.
    if (help && !QTest::qWaitForWindowActive(help))
        qWarning("the help window did not become active");
    return help;
}

// Looks the box up afresh at each call, so after a reopening it returns the new window's box. A
// help window must be open, as the pointer to it is used unchecked.
QPlainTextEdit* HelpWindowTest::memo() const {
    return window_->helpWindow()->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
}

void HelpWindowTest::theTextIsTheKeyboardGuide() {
    const QStringList& lines = HelpWindow::lines();
    QCOMPARE(lines.size(), 21);
    QCOMPARE(lines[2], QStringLiteral("G - Ввод памяти, кнопка П+"));
    QCOMPARE(lines[2].front(), QChar(u'G')); // Latin, not a look-alike
    QCOMPARE(lines[4].front(), QChar(u'H'));
    QCOMPARE(lines[5].front(), QChar(u'R'));
    QCOMPARE(lines[6].front(), QChar(u'C'));
    // The Cyrillic letter is given by its code, so the check does not depend on how it looks in an
    // editor.
    QCOMPARE(lines[2].right(2), QStringLiteral("\u041F+"));
    // The blank at the end of this line is part of the expected text, so trimming the lines would
    // fail here.
    QVERIFY(lines[6].endsWith(u' '));
    QCOMPARE(lines[12], QStringLiteral("Клавиша минус Num Lock \u2013 вычитание."));
    QCOMPARE(lines[14], QStringLiteral("Клавиша =  - Результат."));
    QCOMPARE(lines[16], QStringLiteral("Delete  - Сброс данных."));
    QVERIFY(lines[18].isEmpty());
    QVERIFY(!lines[19].isEmpty() && !lines[20].isEmpty());
    for (int i = 0; i < lines.size(); ++i)
        if (i != 12) QVERIFY2(!lines[i].contains(u'\u2013'), qPrintable(lines[i]));

    openHelp();
    QCOMPARE(memo()->toPlainText(), lines.join(u'\n'));
    // Each line is one block. A line break after the last line would add an empty block and make
    // 22.
    QCOMPARE(memo()->document()->blockCount(), 21);
}

void HelpWindowTest::windowIsFixedOwnedAndReadOnly() {
    HelpWindow* help = openHelp();
    QVERIFY(help);
    QCOMPARE(help->objectName(), QStringLiteral("Form2"));
    QCOMPARE(help->windowTitle(), QStringLiteral("Справка"));
    QCOMPARE(help->size(), QSize(508, 498));
    QCOMPARE(help->maximumSize(), QSize(508, 498));
    QVERIFY(!help->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(help->parentWidget(), window_.get());
    // The widget's parent decides ownership, while the transient parent is what tells the window
    // system to keep this window with the main one. Both are checked, since they are separate
    // relations.
    QCOMPARE(help->windowHandle()->transientParent(), window_->windowHandle());
    QPlainTextEdit* text = memo();
    QCOMPARE(text->geometry(), QRect(0, 0, 508, 498));
    QVERIFY(text->isReadOnly());
    QCOMPARE(text->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(text->font().pixelSize(), 19);
    QCOMPARE(text->palette().color(QPalette::Text), QColor(0, 0, 128));
    // focusWidget() is null while the application has no active window, so this check relies on
    // the wait in openHelp().
    QCOMPARE(QApplication::focusWidget(), text);
}

void HelpWindowTest::clickOnTheHelpAreaOpensOneWindow() {
    HelpWindow* first = openHelp();
    QVERIFY(first);
    QCOMPARE(window_->calculator().state().HelpOpen, 1);
    click(*window_, "Label1");
    // The area is clicked once with the help window in view and once with it minimised. Neither
    // click may create a second window.
    first->showMinimized();
    click(*window_, "Label1");
    QCOMPARE(window_->helpWindow(), first);
    // helpWindow() yields a single pointer and could hide a leftover, so the children themselves
    // are counted.
    QCOMPARE(window_->findChildren<HelpWindow*>().size(), 1);
}

void HelpWindowTest::closedWindowIsGoneAndANewOneStartsAtTheTop() {
    // QPointer turns null when its object is deleted, which lets the test tell a destroyed window
    // from a hidden one.
    QPointer<HelpWindow> first = openHelp();
    QVERIFY(first);
    // Move the caret and select something, to see the next window start afresh.
    QTest::keyClick(first->windowHandle(), Qt::Key_PageDown);
    QTest::keyClick(first->windowHandle(), Qt::Key_Down, Qt::ShiftModifier);
    // Without a selection in the first window, finding none in the second would prove nothing.
    QVERIFY(memo()->textCursor().hasSelection());
    first->close();
    // The deletion may be left to the event loop, so it is awaited and not expected as soon as
    // close() returns.
    QTRY_VERIFY(first.isNull());
    QCOMPARE(window_->calculator().state().HelpOpen, 0);

    HelpWindow* second = openHelp();
    QVERIFY(second);
    QCOMPARE(memo()->textCursor().position(), 0);
    QVERIFY(!memo()->textCursor().hasSelection());
    QCOMPARE(window_->calculator().state().HelpOpen, 1);
}

void HelpWindowTest::clearLeavesItOpen() {
    HelpWindow* help = openHelp();
    // The 5 gives the clear key something to erase. HelpOpen is part of the same calculator state
    // and has to survive that reset.
    click(*window_, "L5");
    click(*window_, "LC");
    QCOMPARE(window_->helpWindow(), help);
    QVERIFY(help->isVisible());
    QCOMPARE(window_->calculator().state().HelpOpen, 1);
}

void HelpWindowTest::mappedKeysWorkTheCalculatorWhileItIsActive() {
    HelpWindow* help = openHelp();
    QVERIFY(help);
    const QString before = memo()->toPlainText();
    // 73 loses its 3 to the backspace, Ctrl+C and 2 raise the remaining 7 to the second power, and
    // equals gives 49. G then stores it, which lights the dot.
    type(help->windowHandle(), {keypad(Qt::Key_7),
                                keypad(Qt::Key_3),
                                {Qt::Key_Backspace},
                                {Qt::Key_C, Qt::ControlModifier},
                                keypad(Qt::Key_2),
                                {Qt::Key_Equal},
                                {Qt::Key_G}});
    QCOMPARE(text(*window_, "LP"), QStringLiteral("49"));
    QVERIFY(control(*window_, "Shape1")->isVisible());
    QTest::keyClick(help->windowHandle(), Qt::Key_Delete);
    QCOMPARE(text(*window_, "LP"), QString());
    QCOMPARE(memo()->toPlainText(), before);
    QVERIFY(!memo()->textCursor().hasSelection()); // Ctrl+C selected or copied nothing

    // F1 closes the main window; that it ends the program is a start-up test.
    QTest::keyClick(help->windowHandle(), Qt::Key_F1);
    QVERIFY(!window_->isVisible());
}

void HelpWindowTest::otherKeysReachTheText() {
    HelpWindow* help = openHelp();
    QVERIFY(help);
    QCOMPARE(memo()->textCursor().position(), 0);
    QTest::keyClick(help->windowHandle(), Qt::Key_Down);
    QTest::keyClick(help->windowHandle(), Qt::Key_End);
    QCOMPARE(memo()->textCursor().block().blockNumber(), 1);
    QCOMPARE(memo()->textCursor().positionInBlock(), HelpWindow::lines()[1].size());
    // Apart from the open help window the state must be that of a new calculator, which shows that
    // neither key reached it.
    calc::CalculatorState expected;
    expected.HelpOpen = 1;
    QCOMPARE(window_->calculator().state(), expected);
}

// A key whose handler fails goes on to the text as an ordinary key, where it
// changes nothing; it must not come back to the calculator on its way: 80 + 0
// and the main keyboard's 5 (percent) divide by zero, and would again.
void HelpWindowTest::aFailedKeyShowsOneErrorBox() {
    HelpWindow* help = openHelp();
    QVERIFY(help);
    const QString before = memo()->toPlainText();
    type(help->windowHandle(),
         {keypad(Qt::Key_8), keypad(Qt::Key_0), keypad(Qt::Key_Plus), keypad(Qt::Key_0)});
    int boxes = 0;
    // A repeating timer is used because a single shot would answer the first box and miss a second
    // one. It fires inside the box's own event loop, while the key press below is still waiting
    // for the answer.
    QTimer answer;
    connect(&answer, &QTimer::timeout, [&] {
        if (QMessageBox* box = openMessageBox()) {
            ++boxes;
            box->done(QMessageBox::Ok);
        }
    });
    answer.start(10);
    QTest::keyClick(help->windowHandle(), Qt::Key_5);
    answer.stop();
    QCOMPARE(boxes, 1);
    QCOMPARE(text(*window_, "LP"), QStringLiteral("0,"));
    QCOMPARE(memo()->toPlainText(), before);
}

// That closing the main window ends the event loop is a start-up test; here
// the help window goes with it, without its own close running.
void HelpWindowTest::closingTheMainWindowTakesItAlong() {
    QPointer<HelpWindow> help = openHelp();
    QVERIFY(help);
    QSignalSpy helpClosing(help.data(), &HelpWindow::closing);
    // close() only takes the window off the screen; the reset on the next line destroys it.
    window_->close();
    window_.reset();
    // Deleting a parent deletes its children at once, so no waiting is needed here.
    QVERIFY(help.isNull());
    QCOMPARE(helpClosing.size(), 0);
}

void HelpWindowTest::textIsReadableUnderEveryTheme_data() {
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QColor>("background");
    // The help text is dark blue and would hardly show on this grey, so the box has to fall back
    // to white.
    QTest::newRow("dark, Adwaita-dark's grey") << QColor(36, 36, 36) << QColor(Qt::white);
    QTest::newRow("high contrast, black") << QColor(Qt::black) << QColor(Qt::white);
    // Dark blue already stands out on this yellow, so the theme's own colour must stay.
    QTest::newRow("light yellow, kept") << QColor(255, 255, 225) << QColor(255, 255, 225);
}

namespace {

calc::Rgb rgb(QRgb pixel) {
    return {qRed(pixel), qGreen(pixel), qBlue(pixel)};
}

} // namespace

// The text as drawn: its background is the commonest colour of the box's
// inside, the text's colour the pixel that stands out from it the most.
void HelpWindowTest::textIsReadableUnderEveryTheme() {
    QFETCH(QColor, base);
    QFETCH(QColor, background);
    const QPalette saved = QApplication::palette();
    QPalette theme = saved;
    theme.setColor(QPalette::Base, base);
    theme.setColor(QPalette::Window, base);
    // White theme text would be lost on the white and yellow backgrounds, so a box that took the
    // theme's text colour would fail the contrast check.
    theme.setColor(QPalette::Text, QColor(Qt::white));
    QApplication::setPalette(theme);
    openHelp();
    const QImage shot = memo()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The palette is put back before the first check, because a failing check returns at once and
    // would leave the theme to later tests.
    QApplication::setPalette(saved);
    QHash<QRgb, int> counts;
    // Four pixels are left out on each side, so that a frame does not count as text or background.
    for (int y = 4; y < shot.height() - 4; ++y)
        for (int x = 4; x < shot.width() - 4; ++x)
            ++counts[shot.pixel(x, y)];
    const QRgb common =
        std::max_element(counts.keyValueBegin(), counts.keyValueEnd(), [](auto a, auto b) {
            return a.second < b.second;
        })->first;
    // 1 is the ratio of a colour with itself. If no text were drawn on an even background, the
    // value would stay there.
    double contrast = 1.0;
    // Smoothed glyph edges blend into the background and have less contrast; taking the maximum
    // picks the full strokes.
    for (auto it = counts.keyBegin(); it != counts.keyEnd(); ++it)
        contrast = std::max(contrast, calc::shell::contrastRatio(rgb(*it), rgb(common)));
    QCOMPARE(QColor(common), background);
    QVERIFY2(contrast >= calc::shell::kLeastHelpContrast, qPrintable(QString::number(contrast)));
}

QTEST_MAIN(HelpWindowTest)
#include "helpwindow_test.moc"
