// What the X benchmarks (startwatch, keylatency) share: starting the program
// they watch, and waiting for the X server's next event with a deadline.
#pragma once

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace bench {

using Clock = std::chrono::steady_clock;

// Starts argv[0] with its arguments; `tool` names the benchmark in the message
// of a failed exec, after which the child ends with status 127.
inline pid_t launch(char** argv, const char* tool) {
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[0], argv);
        std::perror((std::string(tool) + ": exec").c_str());
        _exit(127);
    }
    return pid;
}

// Waits for the next X event, at most until the deadline. False on time-out.
inline bool nextEvent(Display* display, XEvent& event, Clock::time_point deadline) {
    while (XPending(display) == 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(std::max<long long>(1, left.count() / 1000)));
    }
    XNextEvent(display, &event);
    return true;
}

} // namespace bench
