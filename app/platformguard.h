// Guards the moment Qt connects to the window system. Qt's own answer to a
// window system it cannot reach is a list of plugins and an abort; the
// calculator instead says in one line for each window system Qt tried why it
// could not start there (no display at all, an X display or Wayland
// compositor that does not answer, a platform plugin that is not installed),
// and ends with status 1. Messages Qt gives on the way are held back and
// passed on once the connection stands.
#pragma once

class PlatformGuard {
  public:
    explicit PlatformGuard(const char* programName);
    ~PlatformGuard();

    PlatformGuard(const PlatformGuard&) = delete;
    PlatformGuard& operator=(const PlatformGuard&) = delete;
};
