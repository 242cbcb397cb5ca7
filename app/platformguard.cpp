#include "app/platformguard.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct HeldMessage {
    QtMsgType type;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
QList<HeldMessage> heldMessages;
std::string noDisplayLine;

void holdBack(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg) {
        std::fputs(noDisplayLine.c_str(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    heldMessages.append({type, text});
}

std::string baseName(const char* path) {
    const std::string name = path ? path : "";
    const std::size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

} // namespace

PlatformGuard::PlatformGuard(const char* programName) {
    noDisplayLine = baseName(programName) +
                    ": cannot open a display; set DISPLAY or run under a desktop session\n";
    previousHandler = qInstallMessageHandler(holdBack);
}

PlatformGuard::~PlatformGuard() {
    qInstallMessageHandler(previousHandler);
    const QMessageLogContext context;
    for (const HeldMessage& message : std::as_const(heldMessages))
        qt_message_output(message.type, context, message.text);
    heldMessages.clear();
}
