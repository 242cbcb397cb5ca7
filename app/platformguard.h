// Guards the moment Qt connects to the window system. Qt's own answer to a
// missing display is a list of plugins and an abort; the calculator instead
// says in one line that it has no display and ends with status 1. Messages Qt
// gives on the way are held back and passed on once the connection stands.
#pragma once

class PlatformGuard {
  public:
    explicit PlatformGuard(const char* programName);
    ~PlatformGuard();

    PlatformGuard(const PlatformGuard&) = delete;
    PlatformGuard& operator=(const PlatformGuard&) = delete;
};
