#include "app/application.h"

#include "app/platformguard.h"
#include "ui/icons.h"
#include "ui/mainwindow.h"

#include <QApplication>

#include <memory>

namespace {

// Qt reads its own options from the arguments it is given; it is given none.
std::unique_ptr<QApplication> createApplication(const char* programName, int& argc, char** argv) {
    PlatformGuard guard(programName);
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace

int runCalculator(char* programName) {
    char* argv[] = {programName, nullptr};
    int argc = 1;
    const std::unique_ptr<QApplication> application = createApplication(programName, argc, argv);
    QApplication::setWindowIcon(applicationIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.pocketcalc.Pocketcalc"));

    MainWindow window;
    window.showCentred();
    return QApplication::exec();
}
