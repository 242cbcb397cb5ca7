// Copy and paste on the main window (Ctrl+Insert, Shift+Insert and the display
// panel's menu), and the windows' refusal to be maximised or shown full
// screen, with real key and mouse events through the window.
#include "tests/ui/uitesthelpers.h"
#include "ui/helpwindow.h"

#include <QClipboard>
#include <QMenu>
#include <QTest>

#include <memory>

using namespace uitest;

// Every test gets an empty clipboard and a new window from init(), then drives that window with
// events sent to its QWindow handle. Results are read from three places: the display labels, the
// clipboard and the calculator's state. A slot ending in _data fills a table, and Qt Test runs the
// slot of the same name once per row, with init() and cleanup() around each row.
class ClipboardTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void pasteTypesTheNumber_data();
    void pasteTypesTheNumber();
    void pasteTypesWhereTheCalculatorStands();
    void copyTakesTheDisplayAsShown_data();
    void copyTakesTheDisplayAsShown();
    void menuOnTheDisplayPanelOnly_data();
    void menuOnTheDisplayPanelOnly();
    void menuCopiesAndPastes();
    void ctrlCStaysThePowerKey();
    void windowsRefuseMaximiseAndFullScreen();

  private:
    // The sign and the digits stand in separate labels, so the number as the user reads it is LZ
    // followed by LP: "-" and "2,5" give "-2,5".
    QString shown() const { return text(*window_, "LZ") + text(*window_, "LP"); }
    void typeKeys(const QString& keys);
    void pasteWithShiftInsert(const QString& clipboard);

    std::unique_ptr<MainWindow> window_;
};

void ClipboardTest::init() {
    // The clipboard belongs to the application and outlives the window, so text left by one row
    // would otherwise reach the next.
    QGuiApplication::clipboard()->clear();
    window_ = std::make_unique<MainWindow>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void ClipboardTest::cleanup() {
    window_.reset();
}

// Keypad digits and operators, "," for the comma key and "=" for equals.
void ClipboardTest::typeKeys(const QString& keys) {
    for (const QChar c : keys) {
        if (c == u',')
            QTest::keyClick(window_->windowHandle(), Qt::Key_Comma);
        else if (c == u'=')
            QTest::keyClick(window_->windowHandle(), Qt::Key_Equal);
        else
            QTest::keyClick(window_->windowHandle(), c.toLatin1(), Qt::KeypadModifier);
    }
}

void ClipboardTest::pasteWithShiftInsert(const QString& clipboard) {
    QGuiApplication::clipboard()->setText(clipboard);
    QTest::keyClick(window_->windowHandle(), Qt::Key_Insert, Qt::ShiftModifier);
}

void ClipboardTest::pasteTypesTheNumber_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("shown");
    QTest::newRow("whole") << "12345"
                           << "12345";
    QTest::newRow("negative with a comma") << "-0,6666666"
                                           << "-0,6666666";
    QTest::newRow("full stop") << "3.25"
                               << "3,25";
    // The blanks around and inside the number and the leading plus are dropped, so what gets typed
    // is 1234,5.
    QTest::newRow("spaces and a plus") << " +1 234,5 \n"
                                       << "1234,5";
    QTest::newRow("below one, no zero") << ".5"
                                        << "0,5";
    // The entry normally stops at eight digits, but a 0 is still taken as the ninth, so this
    // number can be entered.
    QTest::newRow("nine characters") << "123456780"
                                     << "123456780";
    // The ninth digit is not 0, so the entry cannot hold the number. The paste is refused whole;
    // it is not cut to 12345678.
    QTest::newRow("too long for the entry") << "123456789"
                                            << "";
    // This is the text a copy takes from the display after a result out of range, so pasting it
    // back must do nothing.
    QTest::newRow("error text") << "Нет числа"
                                << "";
    QTest::newRow("exponent") << "1E-5"
                              << "";
    QTest::newRow("two separators") << "1.234,5"
                                    << "";
    QTest::newRow("empty") << ""
                           << "";
}

void ClipboardTest::pasteTypesTheNumber() {
    QFETCH(QString, clipboard);
    QFETCH(QString, shown);
    bool boxOpened = false;
    whenMessageBoxOpens([&](QMessageBox*) { boxOpened = true; });
    pasteWithShiftInsert(clipboard);
    // QFETCH has declared a local variable called shown, which hides the method; this-> reaches
    // the method.
    QCOMPARE(this->shown(), shown);
    // An empty display alone would not reveal a pending sign or operation, so a refused paste is
    // also compared with the state of a new calculator.
    if (shown.isEmpty()) QCOMPARE(window_->calculator().state(), calc::Calculator().state());
    // Running the event loop for a moment gives a late message box time to open before the flag is
    // read. A paste, taken or refused, must stay silent.
    QTest::qWait(30);
    QVERIFY(!boxOpened);
}

// After 80 - the paste is the second operand, its minus pressed as the sign
// key; 80 - -2,5 = is 82,5. A paste takes the place of an entry being typed.
void ClipboardTest::pasteTypesWhereTheCalculatorStands() {
    typeKeys(QStringLiteral("80-"));
    pasteWithShiftInsert(QStringLiteral("-2,5"));
    QCOMPARE(shown(), QStringLiteral("-2,5"));
    // The operation label still holds the first minus: the pasted one went to the sign of the
    // operand and did not start another subtraction.
    QCOMPARE(text(*window_, "LPZ"), QStringLiteral("-"));
    typeKeys(QStringLiteral("="));
    QCOMPARE(shown(), QStringLiteral("82,5"));
    typeKeys(QStringLiteral("12"));
    // Added to the entry, the paste would show 1234; it replaces the 12.
    pasteWithShiftInsert(QStringLiteral("34"));
    QCOMPARE(shown(), QStringLiteral("34"));
}

void ClipboardTest::copyTakesTheDisplayAsShown_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("copied");
    // 2/3 shows as 0,6666666, and taking 1 from that would give -0,3333334. The 3 at the end shows
    // that the calculation carries more digits than the display, and that the result is cut for
    // showing.
    QTest::newRow("a cut negative result") << "2/3-1="
                                           << "-0,3333333";
    QTest::newRow("an entry with its comma") << "12,5"
                                             << "12,5";
    QTest::newRow("out of range") << "99999999*2="
                                  << "Нет числа";
    // No keys are typed, so the display is empty. The copy must then leave the clipboard alone and
    // not overwrite it with an empty string.
    QTest::newRow("nothing shown leaves the clipboard") << ""
                                                        << "before";
}

void ClipboardTest::copyTakesTheDisplayAsShown() {
    QFETCH(QString, keys);
    QFETCH(QString, copied);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    typeKeys(keys);
    QTest::keyClick(window_->windowHandle(), Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
}

void ClipboardTest::menuOnTheDisplayPanelOnly_data() {
    QTest::addColumn<QPoint>("where");
    QTest::addColumn<bool>("wanted");
    QTest::newRow("the number") << QPoint(150, 60) << true;
    QTest::newRow("the minus sign") << QPoint(20, 60) << true;
    // This point lies outside both number labels and the dot, so the menu has to belong to the
    // panel's area and not just to the labels on it.
    QTest::newRow("the panel's corner under the dot") << QPoint(13, 26) << true;
    QTest::newRow("the panel's far corner") << QPoint(306, 103) << true;
    QTest::newRow("just below the panel") << QPoint(150, 106) << false;
    // Data functions run before init(), when window_ is null, so a temporary window supplies the
    // centre. The key areas have fixed places, so the point holds for the tested window too.
    QTest::newRow("the key 7") << centreOf(MainWindow(), "L7") << false;
    // The point falls inside LPZ, which shows the operation but lies below the panel: being a
    // display label is not enough to get the menu.
    QTest::newRow("the sign on the blank key") << QPoint(270, 130) << false;
    QTest::newRow("the help area") << QPoint(160, 495) << false;
}

void ClipboardTest::menuOnTheDisplayPanelOnly() {
    QFETCH(QPoint, where);
    QFETCH(bool, wanted);
    bool opened = false;
    QStringList captions;
    // The timer is set before the click, so it can fire even while the menu runs its own event
    // loop inside that click. Finding no popup is a valid outcome, as half of the rows expect
    // none.
    QTimer::singleShot(50, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        opened = true;
        for (const QAction* action : menu->actions())
            captions << action->text();
        menu->close();
    });
    QTest::mouseClick(window_->windowHandle(), Qt::RightButton, {}, where);
    // The wait must outlast the 50 ms timer, whose lambda refers to this function's local
    // variables.
    QTest::qWait(100);
    QCOMPARE(opened, wanted);
    QCOMPARE(window_->calculator().state(), calc::Calculator().state());
    if (!opened) return;
    QCOMPARE(captions, QStringList({QStringLiteral("Копировать"), QStringLiteral("Вставить")}));
}

void ClipboardTest::menuCopiesAndPastes() {
    const auto choose = [this](const QString& caption) {
        QTimer::singleShot(50, [caption] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // A failed check here leaves only the lambda; the failure is recorded, and choose()
            // goes on.
            QVERIFY(menu);
            for (QAction* action : menu->actions())
                if (action->text() == caption) {
                    // trigger() runs the action without a click on the menu, so the menu would not
                    // close by itself.
                    menu->close();
                    action->trigger();
                }
        });
        QTest::mouseClick(window_->windowHandle(), Qt::RightButton, {}, QPoint(150, 60));
        QTest::qWait(100);
    };
    typeKeys(QStringLiteral("7"));
    QTest::keyClick(window_->windowHandle(), Qt::Key_Minus); // the sign key
    choose(QStringLiteral("Копировать"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("-7"));
    // The 7 is cleared first, so the number shown at the end can come only from the paste.
    QTest::keyClick(window_->windowHandle(), Qt::Key_Delete);
    QGuiApplication::clipboard()->setText(QStringLiteral("0.25"));
    choose(QStringLiteral("Вставить"));
    QCOMPARE(shown(), QStringLiteral("0,25"));
}

// The keyboard map keeps Ctrl+C for the power key: it copies nothing.
void ClipboardTest::ctrlCStaysThePowerKey() {
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    typeKeys(QStringLiteral("3"));
    QTest::keyClick(window_->windowHandle(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    // The pending power proves that the key arrived; without this check, a lost key press would
    // also leave the clipboard unchanged.
    QCOMPARE(window_->calculator().state().PowerPending, 1);
}

// A maximise or full-screen request, from whatever side, leaves the window as
// it was; minimising still works.
void ClipboardTest::windowsRefuseMaximiseAndFullScreen() {
    window_->Label1Click();
    HelpWindow* help = window_->helpWindow();
    QVERIFY(help);
    QVERIFY(QTest::qWaitForWindowExposed(help));
    for (QWidget* window : {static_cast<QWidget*>(window_.get()), static_cast<QWidget*>(help)}) {
        const QSize size = window->size();
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(window->minimumSize(), size);
        QCOMPARE(window->maximumSize(), size);
        for (const Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
            window->setWindowState(state);
            // The refusal may come only after the window system has answered, so the state is
            // polled until it is back to normal.
            QTRY_COMPARE(window->windowState(), Qt::WindowNoState);
            QCOMPARE(window->size(), size);
        }
        // Two states are asked for at once: the full-screen part must be dropped and the
        // minimising kept.
        window->setWindowState(Qt::WindowMinimized | Qt::WindowFullScreen);
        QTRY_COMPARE(window->windowState(), Qt::WindowMinimized);
        // The window is restored before the next pass, because a minimised main window may take
        // the help window it owns out of sight.
        window->setWindowState(Qt::WindowNoState);
    }
}

QTEST_MAIN(ClipboardTest)
#include "clipboard_test.moc"
