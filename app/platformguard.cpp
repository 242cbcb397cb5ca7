/*
 * Queues Qt's messages while the application object is being built and, if a fatal one arrives,
 * prints one line for each window system tried and ends the process. The constructor installs
 * holdBack as the message handler; a fatal message goes through explanation, which splits the
 * queue into failed tries and words a reason for each. Without a fatal message the destructor puts
 * the former handler back and replays the queue through it. Handler, queue and prefix are shared
 * at file level, so one guard may live at a time.
 */
#include "app/platformguard.h"

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct HeldMessage {
    QtMsgType type;
    QString category;
    QString text;
};

// A window system Qt tried and could not start, with what was said on the way.
struct FailedPlatform {
    QString name;
    bool found = false; // the plugin is installed but did not start
    QStringList said;
};

QtMessageHandler previousHandler = nullptr;
QList<HeldMessage> heldMessages;
std::string programPrefix;

// Qt names each plugin it gives up on in one message of the qt.qpa.plugin
// category; what came before it since the previous one belongs to that try.
QList<FailedPlatform> failedPlatforms() {
    // The first group tells a missing plugin ("find") from one that did not start ("load"); the
    // second is its name.
    static const QRegularExpression gaveUp(
        QStringLiteral(R"re(^Could not (find|load) the Qt platform plugin "([^"]*)")re"));
    QList<FailedPlatform> failed;
    QStringList said;
    for (const HeldMessage& message : std::as_const(heldMessages)) {
        const QRegularExpressionMatch match = gaveUp.match(message.text);
        // With queue A, "Could not load ... "xcb"", the result is {xcb, found, [A]}. The same
        // wording in another category counts as ordinary text.
        if (message.category == QLatin1String("qt.qpa.plugin") && match.hasMatch()) {
            failed.append({match.captured(2), match.captured(1) == QLatin1String("load"), said});
            said.clear();
        } else {
            said.append(message.text.trimmed());
        }
    }
    return failed;
}

// The pointer leads into platform.said, so it is valid only as long as platform is; null means no
// match.
const QString* saidFirst(const FailedPlatform& platform, QLatin1String start) {
    for (const QString& text : platform.said)
        if (text.startsWith(start)) return &text;
    return nullptr;
}

// An empty result means no known cause, and reasonFor falls back to its general wording.
QString xcbReason(const FailedPlatform& platform) {
    if (!saidFirst(platform, QLatin1String("could not connect to display"))) return {};
    const QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        return QStringLiteral("cannot open a display; set DISPLAY or run under a desktop session");
    return QStringLiteral("cannot connect to the X display \"%1\"").arg(display);
}

QString waylandReason(const FailedPlatform& platform) {
    const QString* failure = saidFirst(platform, QLatin1String("Failed to create wl_display"));
    if (!failure) return {};
    // The default applies only when the variable is unset; one set to nothing stays empty.
    const QString name = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString reason = QStringLiteral("cannot connect to the Wayland display \"%1\"").arg(name);
    // A name without a leading slash is looked up in the runtime directory; an absolute path does
    // not need it.
    if (!name.startsWith(u'/') && runtimeDir.isEmpty())
        return reason + QStringLiteral(": XDG_RUNTIME_DIR is not set");
    const QString socket = name.startsWith(u'/') ? name : runtimeDir + u'/' + name;
    // Qt gives the system's reason in brackets: "Failed to create wl_display (No such file ...)".
    const qsizetype open = failure->indexOf(u'(');
    // "wl_display (No such file)" gives "No such file": mid skips the opening bracket, chopped
    // drops the closing one.
    const QString why = open < 0 ? QString() : failure->mid(open + 1).chopped(1);
    return reason + QStringLiteral(" at ") + socket +
           (why.isEmpty() ? QString() : QStringLiteral(": ") + why);
}

QString reasonFor(const FailedPlatform& platform) {
    const QString& name = platform.name;
    if (!platform.found) {
        QString reason = QStringLiteral("no Qt platform plugin \"%1\" is installed").arg(name);
        if (name == QLatin1String("wayland") || name == QLatin1String("wayland-egl"))
            reason += QStringLiteral("; install the Debian package qt6-wayland");
        return reason;
    }
    QString reason;
    if (name == QLatin1String("xcb")) reason = xcbReason(platform);
    if (name.startsWith(QLatin1String("wayland"))) reason = waylandReason(platform);
    if (!reason.isEmpty()) return reason;
    reason = QStringLiteral("the Qt platform plugin \"%1\" could not start").arg(name);
    // The last message is the one closest to Qt giving up.
    return platform.said.isEmpty() ? reason : reason + QStringLiteral(": ") + platform.said.last();
}

// One line for each window system tried; any other fatal message from Qt in
// these first steps is passed on as it stands.
std::string explanation(const QString& fatal) {
    QStringList lines;
    if (fatal.contains(QLatin1String("no Qt platform plugin could be initialized")))
        for (const FailedPlatform& platform : failedPlatforms())
            lines.append(reasonFor(platform));
    // Also reached when no failed try could be read from the queue.
    if (lines.isEmpty()) lines.append(fatal.section(u'\n', 0, 0).trimmed());
    std::string out;
    for (const QString& line : std::as_const(lines))
        out += programPrefix + line.toStdString() + '\n';
    return out;
}

void holdBack(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fputs(explanation(text).c_str(), stderr);
        // _Exit runs no destructors or exit handlers and need not flush streams.
        std::fflush(stderr);
        std::_Exit(1);
    }
    // The category is copied because the context's pointer need not outlive this call.
    heldMessages.append({type, QString::fromUtf8(context.category), text});
}

std::string baseName(const char* path) {
    const std::string name = path ? path : "";
    const std::size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

} // namespace

PlatformGuard::PlatformGuard(const char* programName) {
    // Set before the handler goes in, since holdBack may need it from then on.
    programPrefix = baseName(programName) + ": ";
    previousHandler = qInstallMessageHandler(holdBack);
}

PlatformGuard::~PlatformGuard() {
    // Must come before the replay, or holdBack would append to the list being walked.
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& message : std::as_const(heldMessages)) {
        // Named so that the bytes outlive the context, which keeps only a pointer.
        const QByteArray category = message.category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        qt_message_output(message.type, context, message.text);
    }
    heldMessages.clear();
}
