"""A private desktop session for the end-to-end test: its own X server (Xvfb),
D-Bus session bus and accessibility bus, and the calculator started in it.

Every process is started here and ended here, with everything it started in
turn, so a test run leaves nothing behind, whether it passes, fails or is
interrupted. No window manager runs unless start_window_manager() starts
openbox.
"""

import os
import selectors
import shutil
import signal
import subprocess
import tempfile
import time

START_TIMEOUT = 10.0  # seconds for each helper to come up
SCREEN = (1024, 768)


class Unavailable(Exception):
    """The tools the session needs are missing or cannot run on this machine."""


def find_tool(name, *candidates):
    for path in (shutil.which(name), *candidates):
        if path and os.access(path, os.X_OK):
            return path
    raise Unavailable(f"{name} is not installed")


def session_processes(pids, marker):
    """The given processes, every process below them, and every process that
    carries the session's marker in its environment (a helper that detached
    itself from its parent still has it), found through /proc."""
    children, marked = {}, []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                # The command name may hold spaces; the parent id follows its ")".
                ppid = int(stat.read().rsplit(")", 1)[1].split()[1])
            with open(f"/proc/{entry}/environ", "rb") as environ:
                if marker in environ.read().split(b"\0"):
                    marked.append(int(entry))
        except (OSError, IndexError, ValueError):
            continue
        children.setdefault(ppid, []).append(int(entry))
    found, todo = set(), list(pids) + marked
    while todo:
        pid = todo.pop()
        if pid not in found:
            found.add(pid)
            todo.extend(children.get(pid, []))
    found.discard(os.getpid())
    return found


def read_line(stream, timeout, what):
    """One line from a helper's pipe, without waiting past the timeout."""
    with selectors.DefaultSelector() as selector:
        selector.register(stream, selectors.EVENT_READ)
        if not selector.select(timeout):
            raise Unavailable(f"{what} did not start within {timeout:.0f} s")
    line = stream.readline()
    if not line:
        raise Unavailable(f"{what} exited before it was ready")
    return line.strip()


class Session:
    def __init__(self):
        self.processes = []  # (name, Popen) in starting order
        self.app = None
        self.env = None
        self.tmp = tempfile.mkdtemp(prefix="pocketcalc-e2e-")
        os.chmod(self.tmp, 0o700)
        self.app_log = os.path.join(self.tmp, "app.log")
        self.wayland_display = None  # weston's socket, once it runs

    # --- start-up -------------------------------------------------------

    def start(self):
        self.start_display()
        self._start_session_bus()
        self._start_accessibility_bus()

    def start_display(self):
        """Starts the X server alone, for programs that need no buses."""
        self.env = self._base_environment()
        self._start_x_server()

    def _base_environment(self):
        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("DISPLAY", "WAYLAND_", "DBUS_", "AT_SPI_", "XDG_", "QT_"))}
        env["XDG_RUNTIME_DIR"] = self.tmp
        return env

    def _spawn(self, name, argv, env=None, **kwargs):
        process = subprocess.Popen(argv, env=env or self.env, stdin=subprocess.DEVNULL,
                                   start_new_session=True, **kwargs)
        self.processes.append((name, process))
        return process

    def _start_x_server(self):
        xvfb = find_tool("Xvfb")
        # -displayfd picks a free display number and writes it once the server
        # accepts clients.
        with open(os.path.join(self.tmp, "xvfb.log"), "w") as log:
            screen = f"{SCREEN[0]}x{SCREEN[1]}x24"
            process = self._spawn("Xvfb", [xvfb, "-displayfd", "1", "-screen", "0", screen,
                                           "-nolisten", "tcp", "-noreset"],
                                  stdout=subprocess.PIPE, stderr=log, text=True)
        number = read_line(process.stdout, START_TIMEOUT, "Xvfb")
        self.env["DISPLAY"] = f":{number}"

    def _start_session_bus(self):
        dbus = find_tool("dbus-daemon")
        process = self._spawn("dbus-daemon", [dbus, "--session", "--nofork", "--nopidfile",
                                              "--print-address=1"],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = read_line(process.stdout, START_TIMEOUT,
                                                         "dbus-daemon")

    def _start_accessibility_bus(self):
        launcher = find_tool("at-spi-bus-launcher", "/usr/libexec/at-spi-bus-launcher",
                             "/usr/lib/at-spi2-core/at-spi-bus-launcher")
        self._spawn("at-spi-bus-launcher", [launcher, "--launch-immediately"],
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # The launcher owns org.a11y.Bus on the session bus once the
        # accessibility bus is up; ask it for the address until it answers.
        deadline = time.monotonic() + START_TIMEOUT
        while time.monotonic() < deadline:
            query = subprocess.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                 "org.a11y.Bus.GetAddress"], env=self.env, capture_output=True, text=True,
                timeout=START_TIMEOUT)
            if query.returncode == 0 and "unix:" in query.stdout:
                return
            time.sleep(0.05)
        raise Unavailable("the AT-SPI accessibility bus did not come up")

    def start_window_manager(self, ready):
        """Starts openbox with its stock configuration and waits until
        `ready()` says it manages the screen."""
        openbox = find_tool("openbox")
        env = dict(self.env, HOME=self.tmp, XDG_CONFIG_HOME=os.path.join(self.tmp, "config"),
                   XDG_CACHE_HOME=os.path.join(self.tmp, "cache"),
                   XDG_DATA_HOME=os.path.join(self.tmp, "data"))
        with open(os.path.join(self.tmp, "openbox.log"), "w") as log:
            process = self._spawn("openbox", [openbox, "--sm-disable"], env=env,
                                  stdout=log, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + START_TIMEOUT
        while not ready():
            if process.poll() is not None:
                raise Unavailable(f"openbox exited with status {process.returncode}")
            if time.monotonic() > deadline:
                raise Unavailable(f"openbox did not start within {START_TIMEOUT:.0f} s")
            time.sleep(0.02)

    def start_taskbar(self, ready):
        """Starts tint2, a taskbar that lists transient dialogs too, with its
        stock configuration, and waits until `ready()` finds its panel."""
        tint2 = find_tool("tint2")
        env = dict(self.env, HOME=self.tmp, XDG_CONFIG_HOME=os.path.join(self.tmp, "config"))
        with open(os.path.join(self.tmp, "tint2.log"), "w") as log:
            process = self._spawn("tint2", [tint2], env=env, stdout=log, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + START_TIMEOUT
        while not ready():
            if process.poll() is not None:
                raise Unavailable(f"tint2 exited with status {process.returncode}: "
                                  + self._tail("tint2.log"))
            if time.monotonic() > deadline:
                raise Unavailable(f"tint2 did not start within {START_TIMEOUT:.0f} s")
            time.sleep(0.02)

    def start_compositor(self, screen_window):
        """Starts weston as a Wayland compositor whose one output is a window
        on the X server, which also gives it its keyboard and keymap; returns
        the name of its socket once `screen_window()` finds that window."""
        weston = find_tool("weston")
        name = "pocketcalc-wayland"
        env = dict(self.env, XDG_CONFIG_HOME=os.path.join(self.tmp, "config"))
        with open(os.path.join(self.tmp, "weston.log"), "w") as log:
            process = self._spawn("weston", [weston, "--backend=x11-backend.so", "--use-pixman",
                                             f"--socket={name}", "--idle-time=0",
                                             f"--width={SCREEN[0]}", f"--height={SCREEN[1]}"],
                                  env=env, stdout=log, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + START_TIMEOUT
        while not (os.path.exists(os.path.join(self.tmp, name)) and screen_window()):
            if process.poll() is not None:
                raise Unavailable(f"weston exited with status {process.returncode}: "
                                  + self._tail("weston.log"))
            if time.monotonic() > deadline:
                raise Unavailable(f"weston did not start within {START_TIMEOUT:.0f} s")
            time.sleep(0.02)
        return name

    def _tail(self, log_name, lines=5):
        try:
            with open(os.path.join(self.tmp, log_name), errors="replace") as log:
                return " | ".join(log.read().splitlines()[-lines:])
        except OSError:
            return ""

    def start_app(self, executable, arguments=(), wayland_display=None):
        """Starts the calculator on the X server, or as a native client of the
        Wayland compositor `wayland_display` (with no X display to fall back
        on, and its Wayland requests logged)."""
        env = dict(self.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        if wayland_display:
            del env["DISPLAY"]
            env.update(QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY=wayland_display,
                       WAYLAND_DEBUG="client")
        with open(self.app_log, "w") as log:
            self.app = self._spawn("pocketcalc", [executable, *arguments], env=env, stdout=log,
                                   stderr=subprocess.STDOUT)
        return self.app

    # --- shutdown -------------------------------------------------------

    def app_output(self):
        try:
            with open(self.app_log, errors="replace") as log:
                return log.read()
        except OSError:
            return ""

    def stop(self):
        """Ends every process of the session and removes its files."""
        marker = f"XDG_RUNTIME_DIR={self.tmp}".encode()
        pids = session_processes([process.pid for _, process in self.processes], marker)
        for sig in (signal.SIGTERM, signal.SIGKILL):
            alive = [pid for pid in pids if _signal(pid, sig)]
            deadline = time.monotonic() + 2.0
            while alive and time.monotonic() < deadline:
                for _, process in self.processes:
                    process.poll()  # reap our own children
                alive = [pid for pid in alive if _exists(pid)]
                time.sleep(0.02)
            if not alive:
                break
        for _, process in self.processes:
            try:
                process.wait(timeout=1.0)
            except subprocess.TimeoutExpired:
                pass
        shutil.rmtree(self.tmp, ignore_errors=True)


def _signal(pid, sig):
    try:
        os.kill(pid, sig)
        return True
    except ProcessLookupError:
        return False


def _exists(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except (OSError, IndexError):
        return False
