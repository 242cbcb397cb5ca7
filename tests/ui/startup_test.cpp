// Start-up and shutdown: the whole program run in this process, centred on
// the desktop, until F1 or the close of its main window ends the event loop.
// The title and centring rules themselves are tested with the shell's rules.
#include "app/application.h"
#include "ui/helpwindow.h"
#include "ui/mainwindow.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// What the test does once the program's event loop runs, with its main window.
std::function<void(MainWindow&)> scenario;

MainWindow* mainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<MainWindow*>(widget)) return window;
    return nullptr;
}

void startScenario() {
    QTimer::singleShot(0, [] {
        if (MainWindow* window = mainWindow()) scenario(*window);
    });
    // A program that did not end would hang the test; end it with a status of its own.
    QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });
}
Q_COREAPP_STARTUP_FUNCTION(startScenario)

char programName[] = "pocketcalc";

} // namespace

class StartupTest : public QObject {
    Q_OBJECT

  private slots:
    void f1EndsTheProgramWithStatusZero();
    void f1EndsItFromTheHelpWindowToo();
    void closingTheMainWindowEndsTheProgram();
};

void StartupTest::f1EndsTheProgramWithStatusZero() {
    bool shown = false;
    scenario = [&](MainWindow& window) {
        shown = window.isVisible();
        // The offscreen screen is 800 x 800 and its frame 2 pixels wide, so the
        // outer size is 324 x 525: 400 - 162, 400 - 262.
        QCOMPARE(window.screen()->virtualGeometry(), QRect(0, 0, 800, 800));
        QCOMPARE(window.frameGeometry(), QRect(238, 138, 324, 525));
        QTest::keyClick(window.windowHandle(), Qt::Key_F1);
    };
    QCOMPARE(runCalculator(programName), 0);
    QVERIFY(shown);
}

void StartupTest::f1EndsItFromTheHelpWindowToo() {
    scenario = [](MainWindow& window) {
        window.Label1Click();
        QTest::keyClick(window.helpWindow()->windowHandle(), Qt::Key_F1);
    };
    QCOMPARE(runCalculator(programName), 0);
}

void StartupTest::closingTheMainWindowEndsTheProgram() {
    scenario = [](MainWindow& window) {
        window.Label1Click();
        window.close();
    };
    QCOMPARE(runCalculator(programName), 0);
}

QTEST_APPLESS_MAIN(StartupTest)
#include "startup_test.moc"
