"""A private X desktop for one scenario: Xvfb at 120 dpi or another resolution, a window manager
(Openbox unless the scenario names another), the program under test, and the means to look at the screen and to use the mouse and the keyboard as a person
does.

Everything started here runs in a process group of its own and is asked to die with the harness
(PR_SET_PDEATHSIG), so nothing outlives a scenario, not even when the test runner kills it."""

import ctypes
import os
import re
import shutil
import signal
import subprocess
import time
from dataclasses import dataclass

from layout import REFERENCE_DPI, SCREEN_HEIGHT, SCREEN_WIDTH, PixelBox
from screen import Shot

_PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(None, use_errno=True)


def _die_with_harness():
    # SIGTERM rather than SIGKILL, so that Xvfb still removes its lock file and socket.
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)


class ScenarioFailure(AssertionError):
    """What a person would have seen go wrong."""


class ScenarioSkipped(Exception):
    """Something the scenario needs from this machine is missing, and that is allowed here."""


def check(condition: bool, message: str) -> None:
    if not condition:
        raise ScenarioFailure(message)


def wait_until(predicate, what: str, timeout: float = 5.0, interval: float = 0.05):
    """Polls until predicate() gives a true value, which it returns; fails naming what it awaited."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise ScenarioFailure(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(interval)


# The window managers users have, as each is started on a desktop of its own. All but twm name
# themselves on the root window (_NET_SUPPORTING_WM_CHECK); twm is ready once it has made its own
# windows there. xfwm4 reads its settings from xfconfd over a D-Bus session of its own, and runs
# without its compositor, which would only add a delay to every paint.
WINDOW_MANAGERS = {
    "openbox": ["openbox", "--sm-disable"],
    "xfwm4": ["dbus-run-session", "--", "xfwm4", "--compositor=off", "--sm-client-disable"],
    "icewm": ["icewm"],
    "fluxbox": ["fluxbox"],
    "twm": ["twm"],
}


@dataclass(frozen=True)
class Window:
    """A top-level client window as X sees it; its geometry is that of the client area."""

    id: int
    title: str
    area: PixelBox
    viewable: bool


class Desktop:
    """Xvfb with a window manager; close() ends every process it started."""

    def __init__(self, work_dir: str, dpi: int = REFERENCE_DPI, window_manager: str = "openbox"):
        self.work_dir = work_dir
        self.dpi = dpi
        self.window_manager = window_manager
        self._processes = []
        self.display = None
        self.env = None

    # --- processes -------------------------------------------------------------------------

    def _spawn(self, name: str, argv: list, **kwargs) -> subprocess.Popen:
        log = open(os.path.join(self.work_dir, f"{name}.log"), "wb")
        process = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                                   start_new_session=True, preexec_fn=_die_with_harness, **kwargs)
        log.close()
        self._processes.append((name, process))
        return process

    def start(self) -> "Desktop":
        read_end, write_end = os.pipe()
        # -displayfd: the server picks a free display number and writes it back once it is ready.
        xvfb = self._spawn("xvfb", ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                    f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}x24", "-dpi", str(self.dpi), "-nolisten", "tcp",
                                    "-noreset"], pass_fds=(write_end,))
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            number = pipe.readline().strip()
        check(number.isdigit() and xvfb.poll() is None, "Xvfb did not start (see xvfb.log)")
        self.display = ":" + number.decode()

        home = os.path.join(self.work_dir, "home")
        for folder in ("config", "runtime"):
            os.makedirs(os.path.join(home, folder), mode=0o700, exist_ok=True)
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": home,
            "DISPLAY": self.display,
            "XDG_CONFIG_HOME": os.path.join(home, "config"),
            "XDG_RUNTIME_DIR": os.path.join(home, "runtime"),
            "LANG": "C.UTF-8",
            "QT_QPA_PLATFORM": "xcb",
        }
        # The printing scenario reaches its private CUPS server through this.
        for name in ("CUPS_SERVER", "SKALDRA_TEST_PDF_DIR"):
            if name in os.environ:
                self.env[name] = os.environ[name]

        # The program lays its windows out at Xft.dpi.
        self.run(["xrdb", "-nocpp", "-merge"], input=f"Xft.dpi: {self.dpi}\n".encode())
        check(f"Xft.dpi:\t{self.dpi}".encode() in self.run(["xrdb", "-query"]),
              "Xft.dpi did not reach the X resources")

        if self.window_manager == "twm":
            before = self.root_children()
            self._spawn("twm", WINDOW_MANAGERS["twm"], env=self.env)
            wait_until(lambda: self.root_children() > before + 1, "twm to manage the screen")
            return self
        self._spawn(self.window_manager, WINDOW_MANAGERS[self.window_manager], env=self.env)
        wait_until(lambda: b"window id" in self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False),
                   f"{self.window_manager} to manage the screen")
        return self

    def root_children(self) -> int:
        tree = self.run(["xwininfo", "-root", "-children"]).decode(errors="replace")
        match = re.search(r"(\d+) child", tree)
        return int(match.group(1)) if match else 0

    def start_accessibility(self, bus_launcher: str) -> None:
        """A private D-Bus session with the AT-SPI bus beside it, as a desktop gives screen readers;
        programs launched after it publish their windows there."""
        read_end, write_end = os.pipe()
        self._spawn("dbus", ["dbus-daemon", "--session", "--nofork", f"--print-address={write_end}"],
                    pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end, "rb") as pipe:
            address = pipe.readline().strip().decode()
        check(address.startswith("unix:"), "the D-Bus session did not start (see dbus.log)")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        # The launcher starts the accessibility bus, whose registry it names on the root window.
        self._spawn("at-spi", [bus_launcher, "--launch-immediately", "--a11y=1"], env=self.env)
        wait_until(lambda: b"AT_SPI_BUS(STRING)" in self.run(["xprop", "-root", "AT_SPI_BUS"], check=False),
                   "the accessibility bus to be named on the root window")

    def launch(self, name: str, argv: list, extra_env: dict = None) -> subprocess.Popen:
        env = dict(self.env)
        env.update(extra_env or {})
        return self._spawn(name, argv, env=env)

    def close(self) -> None:
        for name, process in reversed(self._processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        deadline = time.monotonic() + 3
        for name, process in reversed(self._processes):
            try:
                process.wait(max(0.1, deadline - time.monotonic()))
            except subprocess.TimeoutExpired:
                try:
                    os.killpg(process.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                process.wait()
        self._processes.clear()

    def run(self, argv: list, input: bytes = None, check: bool = True) -> bytes:
        result = subprocess.run(argv, input=input, env=self.env, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=10)
        if check and result.returncode != 0:
            raise ScenarioFailure(f"{' '.join(argv)} failed: {result.stderr.decode(errors='replace').strip()}")
        return result.stdout

    # --- windows -----------------------------------------------------------------------------

    def windows_titled(self, title: str) -> list:
        """The viewable top-level windows whose title is exactly title."""
        found = self.run(["xdotool", "search", "--onlyvisible", "--name", "^" + re.escape(title) + "$"],
                         check=False)
        windows = []
        for line in found.split():
            window = self.window(int(line))
            # Fluxbox names some windows of its frame after the client; only a client has WM_STATE.
            if window and window.viewable and window.title == title and self.state(window) != "Withdrawn":
                windows.append(window)
        return windows

    def window(self, window_id: int):
        info = self.run(["xwininfo", "-id", str(window_id)], check=False).decode(errors="replace")
        match = re.search(r'Window id: \S+ "(.*)"', info)
        if not match:
            return None

        def field(label):
            return int(re.search(label + r":\s+(-?\d+)", info).group(1))

        area = PixelBox(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
                        field("Height"))
        return Window(window_id, match.group(1), area, "IsViewable" in info)

    def the_window(self, title: str, timeout: float = 5.0) -> Window:
        """Waits for exactly one viewable window with this title, and fails on two or more."""
        windows = wait_until(lambda: self.windows_titled(title), f'the window "{title}" to appear', timeout)
        check(len(windows) == 1, f'{len(windows)} windows titled "{title}" are on the screen, not one')
        return windows[0]

    def wait_gone(self, title: str, timeout: float = 5.0) -> None:
        wait_until(lambda: not self.windows_titled(title), f'the window "{title}" to go', timeout)

    def state(self, window: Window) -> str:
        """The ICCCM state the window manager gives the window: Normal, Iconic or Withdrawn."""
        text = self.run(["xprop", "-id", str(window.id), "WM_STATE"], check=False).decode()
        match = re.search(r"window state: (\w+)", text)
        return match.group(1) if match else "Withdrawn"

    def stacking(self) -> list:
        """Managed client windows from bottom to top."""
        text = self.run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"]).decode()
        return [int(value, 16) for value in re.findall(r"0x[0-9a-f]+", text)]

    def active_window(self) -> int:
        text = self.run(["xprop", "-root", "_NET_ACTIVE_WINDOW"]).decode()
        match = re.search(r"0x[0-9a-f]+", text)
        return int(match.group(0), 16) if match else 0

    def activate(self, window: Window) -> None:
        """Raises and focuses a window as a click on its title bar does."""
        if self.window_manager == "twm":
            # twm names no active window and gives the keyboard to the window under the pointer.
            self.run(["xdotool", "windowraise", str(window.id)])
            self.run(["xdotool", "mousemove", *map(str, window.area.centre)])
            wait_until(lambda: self.focused_window() == window.id, f'"{window.title}" to get the keyboard focus')
            return
        # No --sync: it waits for good when the program hands the focus on to another window.
        self.run(["xdotool", "windowactivate", str(window.id)])
        # The window manager marks the window active before the server has moved the keyboard
        # focus; keys typed in between would go to the window that had it.
        wait_until(lambda: self.active_window() == window.id and self.focused_window() == window.id,
                   f'"{window.title}" to become the active window with the keyboard focus')

    def focused_window(self) -> int:
        text = self.run(["xdotool", "getwindowfocus"], check=False).strip()
        return int(text) if text.isdigit() else 0

    def restore(self, window: Window) -> None:
        """Restores a minimised window as a task bar does: the window manager activates it."""
        self.run(["xdotool", "windowactivate", str(window.id)])
        wait_until(lambda: self.state(window) == "Normal", f'"{window.title}" to be restored')

    def frame(self, window: Window) -> PixelBox:
        """The window manager's frame around a client window, its border included, as it stands on
        the screen: the client's ancestor that is a child of the root window."""
        ancestor = window.id
        while True:
            tree = self.run(["xwininfo", "-tree", "-id", str(ancestor)]).decode(errors="replace")
            parent = int(re.search(r"Parent window id: (0x[0-9a-f]+)", tree).group(1), 16)
            root = int(re.search(r"Root window id: (0x[0-9a-f]+)", tree).group(1), 16)
            if parent in (root, 0):
                break
            ancestor = parent
        info = self.run(["xwininfo", "-id", str(ancestor)]).decode(errors="replace")

        def field(label):
            return int(re.search(label + r":\s+(-?\d+)", info).group(1))

        # xwininfo's corner is the border's outer corner; its width and height are the inside's.
        border = field("Border width")
        return PixelBox(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width") + 2 * border,
                        field("Height") + 2 * border)

    def frame_extents(self, window: Window) -> tuple:
        """The window manager's frame around the client area: left, right, top, bottom."""
        text = self.run(["xprop", "-id", str(window.id), "_NET_FRAME_EXTENTS"]).decode()
        values = [int(v) for v in re.findall(r"\d+", text.split("=", 1)[-1])]
        check(len(values) == 4, f'no frame around "{window.title}"')
        return tuple(values)

    def click_close_button(self, window: Window) -> None:
        """Clicks the close button at the right end of the title bar (Openbox's default theme draws
        it 12 pixels in from the frame's right edge, in the middle of the title bar)."""
        _, right, top, _ = self.frame_extents(window)
        self.click(window.area.right + right - 12, window.area.top - top // 2)

    def minimise(self, window: Window) -> None:
        self.run(["xdotool", "windowminimize", "--sync", str(window.id)])

    # --- mouse and keyboard ------------------------------------------------------------------

    def click(self, x: int, y: int, repeat: int = 1) -> None:
        # No --sync: it waits for a motion that never comes when the pointer is already there.
        self.run(["xdotool", "mousemove", str(x), str(y)])
        wait_until(lambda: self.run(["xdotool", "getmouselocation"]).startswith(f"x:{x} y:{y} ".encode()),
                   f"the pointer to reach {x},{y}")
        self.run(["xdotool", "click", "--repeat", str(repeat), "--delay", "60", "1"])

    def click_at(self, window: Window, box: PixelBox, repeat: int = 1) -> None:
        """Clicks the middle of a box given relative to the window's client area."""
        x, y = box.offset(window.area.left, window.area.top).centre
        self.click(x, y, repeat)

    def key(self, *keys: str) -> None:
        self.run(["xdotool", "key", "--delay", "40", *keys])

    def type(self, text: str) -> None:
        self.run(["xdotool", "type", "--delay", "20", text])

    # --- the screen --------------------------------------------------------------------------

    def screenshot(self) -> Shot:
        return Shot(self.run(["import", "-window", "root", "-depth", "8", "ppm:-"]))


class Workspace:
    """A scratch folder for one scenario's logs and X session files, emptied before and after."""

    def __init__(self, path: str):
        self.path = path

    def __enter__(self) -> str:
        shutil.rmtree(self.path, ignore_errors=True)
        os.makedirs(self.path)
        return self.path

    def __exit__(self, *exc) -> None:
        shutil.rmtree(self.path, ignore_errors=True)
