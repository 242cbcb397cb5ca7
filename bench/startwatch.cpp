// startwatch: starts a program on the current X display and reports, seen
// from outside the program, how long it took from exec to its top-level
// window being mapped and to the first drawing into that window, and its
// resident and proportional memory one second after that.
//
//   startwatch PROGRAM [ARG ...]
//   -> map_ms=41.2 paint_ms=55.8 rss_kb=38420 pss_kb=33112
//
// It listens on the root window for the creation and mapping of top-level
// windows (SubstructureNotify) and puts a DAMAGE monitor on every new top-level
// as soon as it is created, before the program can draw into it. The server
// reports damage too when it clears a newly mapped window to its background,
// so the first paint is the first damage report after which the window holds
// more than one colour (the time is taken when the report arrives, before the
// window is read back). Without a window manager (a bare Xvfb) top-level
// windows are children of the root.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include "bench/xwatch.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using bench::Clock;
using bench::nextEvent;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A "Field:   N kB" line of a /proc file of the process, in kilobytes.
long procKilobytes(pid_t pid, const char* file, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/" + file);
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return std::strtol(line.c_str() + field.size(), nullptr, 10);
    return -1;
}

struct TopLevel {
    Damage damage = 0;
    int width = 0;
    int height = 0;
};

// True when the window shows more than one colour: something has been drawn.
bool painted(Display* display, Window window, int width, int height) {
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) return false;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool varied = false;
    for (int y = 0; y < height && !varied; ++y)
        for (int x = 0; x < width && !varied; ++x)
            varied = XGetPixel(image, x, y) != first;
    XDestroyImage(image);
    return varied;
}

// A window can vanish before its monitor is made, and input-only windows take
// none: both errors are expected, and the window is simply not watched.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: startwatch PROGRAM [ARG ...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startwatch: cannot open the X display\n");
        return 1;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "startwatch: the X server has no DAMAGE extension\n");
        return 1;
    }
    XSetErrorHandler(ignoreError);
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t pid = bench::launch(argv + 1, "startwatch");
    const Clock::time_point deadline = start + std::chrono::seconds(30);

    std::map<Window, TopLevel> topLevels;
    Window shown = 0;
    double mapMs = -1, paintMs = -1;
    XEvent event;
    while (paintMs < 0 && nextEvent(display, event, deadline)) {
        if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
            const Window w = event.xcreatewindow.window;
            TopLevel& top = topLevels[w];
            top.width = event.xcreatewindow.width;
            top.height = event.xcreatewindow.height;
            top.damage = XDamageCreate(display, w, XDamageReportNonEmpty);
            XFlush(display);
        } else if (event.type == ConfigureNotify && topLevels.count(event.xconfigure.window)) {
            TopLevel& top = topLevels[event.xconfigure.window];
            top.width = event.xconfigure.width;
            top.height = event.xconfigure.height;
        } else if (event.type == MapNotify && event.xmap.event == root && shown == 0) {
            const auto it = topLevels.find(event.xmap.window);
            // Toolkits map 1x1 helper windows too; the program's window is larger.
            if (it != topLevels.end() && it->second.width > 1 && it->second.height > 1) {
                shown = event.xmap.window;
                mapMs = millisecondsSince(start);
            }
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            XDamageSubtract(display, damage.damage, None, None);
            if (shown != 0 && damage.drawable == shown) {
                const double at = millisecondsSince(start);
                const TopLevel& top = topLevels[shown];
                if (painted(display, shown, top.width, top.height)) paintMs = at;
            }
        }
    }

    long rss = -1;
    long pss = -1;
    if (paintMs >= 0) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        rss = procKilobytes(pid, "status", "VmRSS:");
        pss = procKilobytes(pid, "smaps_rollup", "Pss:");
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    XCloseDisplay(display);
    if (paintMs < 0) {
        std::fprintf(stderr, "startwatch: %s showed no painted window within 30 s\n", argv[1]);
        return 1;
    }
    std::printf("map_ms=%.1f paint_ms=%.1f rss_kb=%ld pss_kb=%ld\n", mapMs, paintMs, rss, pss);
    return 0;
}
