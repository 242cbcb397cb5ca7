// keylatency: how long a key typed on a program's window takes to reach the
// screen, seen from outside the program. It starts the program on the current
// X display, waits until its window is drawn and idle, then presses keys with
// XTEST and times each press from the moment it is sent to the X server's
// first DAMAGE report of drawing that follows. Between keys it releases the
// key and waits until the screen has been still for a while, so that every
// measured press starts from an idle program.
//
//   keylatency [-n PRESSES] [-k KEYSYM,KEYSYM,...] -- PROGRAM [ARG ...]
//   -> presses=200 median_ms=0.41 p95_ms=0.77 min_ms=0.30 max_ms=1.90
//
// With KEYLATENCY_ALL=FILE in the environment every press's time is appended
// to FILE as well, one a line.
//
// The keys cycle through the given keysyms (default: keypad digits and Delete,
// which clears both this calculator and xcalc, so that the entry never fills
// up and every key changes the display). Each keysym
// goes out as the keycode the server's keymap gives it; a keysym that needs
// Num Lock (the keypad digits) is typed with Num Lock switched on first.
// DAMAGE is watched on the root window, which reports drawing into any window
// below it: on a private Xvfb with no window manager that is the program
// alone, however many subwindows it draws into.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include "bench/xwatch.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using bench::Clock;
using bench::nextEvent;

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

class Watcher {
  public:
    explicit Watcher(Display* display) : display_(display) {
        int error = 0;
        if (!XDamageQueryExtension(display, &damageEvent_, &error)) {
            std::fprintf(stderr, "keylatency: the X server has no DAMAGE extension\n");
            std::exit(1);
        }
        damage_ = XDamageCreate(display, DefaultRootWindow(display), XDamageReportNonEmpty);
        XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
        XSync(display, False);
    }

    // The program's window: the first top-level larger than a pixel to be mapped.
    Window window() const { return window_; }

    // The time of the next damage report, or nothing before the deadline.
    bool nextDamage(Clock::time_point deadline, Clock::time_point& at) {
        XEvent event;
        while (nextEvent(display_, event, deadline)) {
            if (event.type == MapNotify && window_ == 0) noteMapped(event.xmap.window);
            if (event.type != damageEvent_ + XDamageNotify) continue;
            at = Clock::now();
            XDamageSubtract(display_, damage_, None, None);
            return true;
        }
        return false;
    }

    // Forgets the damage reported so far.
    void drain() {
        XSync(display_, False);
        Clock::time_point at;
        while (XPending(display_) != 0)
            nextDamage(Clock::now(), at);
    }

    // Waits until nothing has been drawn for `quiet`, at most `limit`.
    bool settle(std::chrono::milliseconds quiet, std::chrono::seconds limit) {
        const Clock::time_point end = Clock::now() + limit;
        Clock::time_point at;
        while (Clock::now() < end)
            if (!nextDamage(std::min(Clock::now() + quiet, end), at)) return true;
        return false;
    }

  private:
    // Toolkits map 1x1 helper windows too; the program's window is larger.
    void noteMapped(Window w) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display_, w, &attributes) && attributes.width > 1 &&
            attributes.height > 1)
            window_ = w;
    }

    Display* display_;
    int damageEvent_ = 0;
    Damage damage_ = 0;
    Window window_ = 0;
};

// Without a window manager nobody gives the new window the keyboard: both
// programs get it the same way, with the pointer resting over their window.
void focus(Display* display, Window window) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    XWarpPointer(display, None, window, 0, 0, 0, 0, attributes.width / 2, attributes.height / 2);
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
}

bool numLockOn(Display* display) {
    unsigned state = 0;
    XkbGetIndicatorState(display, XkbUseCoreKbd, &state);
    Atom numLock = XInternAtom(display, "Num Lock", False);
    int index = -1;
    XkbGetNamedIndicator(display, numLock, &index, nullptr, nullptr, nullptr);
    return index >= 0 && (state & (1U << index)) != 0;
}

void tap(Display* display, KeyCode code) {
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
}

std::vector<KeySym> parseKeys(const char* list) {
    std::vector<KeySym> keys;
    std::string text(list);
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::string name = text.substr(start, end - start);
        const KeySym sym = XStringToKeysym(name.c_str());
        if (sym == NoSymbol) {
            std::fprintf(stderr, "keylatency: unknown keysym '%s'\n", name.c_str());
            std::exit(2);
        }
        keys.push_back(sym);
        start = end + 1;
    }
    return keys;
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

} // namespace

int main(int argc, char** argv) {
    int presses = 200;
    std::vector<KeySym> keys = parseKeys("KP_1,KP_2,KP_3,KP_4,KP_5,KP_6,Delete");
    int arg = 1;
    for (; arg < argc && std::strcmp(argv[arg], "--") != 0; ++arg) {
        if (std::strcmp(argv[arg], "-n") == 0 && arg + 1 < argc) {
            presses = std::atoi(argv[++arg]);
        } else if (std::strcmp(argv[arg], "-k") == 0 && arg + 1 < argc) {
            keys = parseKeys(argv[++arg]);
        } else {
            std::fprintf(stderr,
                         "usage: keylatency [-n PRESSES] [-k KEYSYM,...] -- PROGRAM [ARG ...]\n");
            return 2;
        }
    }
    if (arg + 1 >= argc || presses < 1) {
        std::fprintf(stderr,
                     "usage: keylatency [-n PRESSES] [-k KEYSYM,...] -- PROGRAM [ARG ...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "keylatency: cannot open the X display\n");
        return 1;
    }
    int xtest = 0, unused = 0;
    if (!XTestQueryExtension(display, &xtest, &unused, &unused, &unused)) {
        std::fprintf(stderr, "keylatency: the X server has no XTEST extension\n");
        return 1;
    }
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
    std::vector<KeyCode> codes;
    for (const KeySym sym : keys) {
        const KeyCode code = XKeysymToKeycode(display, sym);
        if (code == 0) {
            std::fprintf(stderr, "keylatency: no key gives %s\n", XKeysymToString(sym));
            return 1;
        }
        codes.push_back(code);
    }
    if (!numLockOn(display)) tap(display, XKeysymToKeycode(display, XK_Num_Lock));

    Watcher watcher(display);
    const pid_t pid = bench::launch(argv + arg + 1, "keylatency");
    int status = 0;
    const auto stop = [&] {
        kill(pid, SIGTERM);
        waitpid(pid, &status, 0);
    };
    // The window's first drawing, then a quiet second: the program is up.
    Clock::time_point at;
    if (!watcher.nextDamage(Clock::now() + std::chrono::seconds(30), at) ||
        !watcher.settle(std::chrono::milliseconds(1000), std::chrono::seconds(30))) {
        std::fprintf(stderr, "keylatency: %s drew nothing, or never came to rest\n", argv[arg + 1]);
        stop();
        return 1;
    }
    focus(display, watcher.window());
    watcher.settle(std::chrono::milliseconds(300), std::chrono::seconds(10));

    std::vector<double> latencies;
    for (int i = 0; i < presses; ++i) {
        const KeyCode code = codes[static_cast<std::size_t>(i) % codes.size()];
        watcher.drain();
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XFlush(display);
        const Clock::time_point sent = Clock::now();
        if (!watcher.nextDamage(sent + std::chrono::seconds(5), at)) {
            std::fprintf(stderr, "keylatency: press %d of %s drew nothing within 5 s\n", i + 1,
                         XKeysymToString(keys[static_cast<std::size_t>(i) % keys.size()]));
            XTestFakeKeyEvent(display, code, False, CurrentTime);
            stop();
            return 1;
        }
        latencies.push_back(millisecondsBetween(sent, at));
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        XFlush(display);
        watcher.settle(std::chrono::milliseconds(100), std::chrono::seconds(5));
    }
    stop();
    XCloseDisplay(display);
    // KEYLATENCY_ALL=FILE appends every press's latency to FILE, for a script
    // that pools several runs.
    if (const char* all = std::getenv("KEYLATENCY_ALL")) {
        if (FILE* out = std::fopen(all, "a")) {
            for (const double ms : latencies)
                std::fprintf(out, "%.4f\n", ms);
            std::fclose(out);
        }
    }
    std::printf("presses=%d median_ms=%.3f p95_ms=%.3f min_ms=%.3f max_ms=%.3f\n", presses,
                percentile(latencies, 0.5), percentile(latencies, 0.95),
                *std::min_element(latencies.begin(), latencies.end()),
                *std::max_element(latencies.begin(), latencies.end()));
    return 0;
}
