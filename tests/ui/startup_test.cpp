// Start-up and shutdown: the application title, where the main window first
// appears, and the whole program run in this process until F1 or the close of
// its main window ends the event loop.
#include "app/application.h"
#include "ui/applicationtitle.h"
#include "ui/desktopplacement.h"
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
    void titleComesFromTheExecutable_data();
    void titleComesFromTheExecutable();
    void windowIsCentredOnTheDesktop_data();
    void windowIsCentredOnTheDesktop();

    void f1EndsTheProgramWithStatusZero();
    void f1EndsItFromTheHelpWindowToo();
    void closingTheMainWindowEndsTheProgram();
};

void StartupTest::titleComesFromTheExecutable_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("upper case with extension") << "C:/Programs/CALC.EXE"
                                               << "Calc";
    QTest::newRow("everything from the first full stop") << "Calc.Tool.exe"
                                                         << "Calc";
    QTest::newRow("first character unchanged") << "/usr/bin/pocketcalc"
                                               << "pocketcalc";
    QTest::newRow("rest lowered") << "build/PocketCalc"
                                  << "Pocketcalc";
    QTest::newRow("Cyrillic") << "/opt/КАЛЬК.exe"
                              << "Кальк";
    QTest::newRow("leading full stop") << "/tmp/.hidden"
                                       << "";
}

void StartupTest::titleComesFromTheExecutable() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(applicationTitle(path), title);
}

void StartupTest::windowIsCentredOnTheDesktop_data() {
    QTest::addColumn<QRect>("desktop");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("topLeft");
    QTest::newRow("one screen") << QRect(0, 0, 1024, 768) << QSize(326, 550) << QPoint(349, 109);
    QTest::newRow("odd sizes round down")
        << QRect(0, 0, 1025, 769) << QSize(327, 551) << QPoint(349, 109);
    QTest::newRow("two screens side by side")
        << QRect(0, 0, 3840, 1080) << QSize(326, 550) << QPoint(1757, 265);
    QTest::newRow("screen left of the primary")
        << QRect(-1920, 0, 3840, 1080) << QSize(326, 550) << QPoint(-163, 265);
    QTest::newRow("desktop smaller than the window")
        << QRect(10, 20, 300, 400) << QSize(326, 550) << QPoint(10, 20);
}

void StartupTest::windowIsCentredOnTheDesktop() {
    QFETCH(QRect, desktop);
    QFETCH(QSize, outer);
    QFETCH(QPoint, topLeft);
    QCOMPARE(centredOnDesktop(desktop, outer), topLeft);
}

void StartupTest::f1EndsTheProgramWithStatusZero() {
    bool shown = false;
    scenario = [&](MainWindow& window) {
        shown = window.isVisible();
        const QRect desktop = window.screen()->virtualGeometry();
        QCOMPARE(window.frameGeometry().topLeft(),
                 centredOnDesktop(desktop, window.frameGeometry().size()));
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
