"""One scenario's run: a desktop, the program on it, and the screenshots taken along the way, which
are kept in the failure folder when a step fails."""

import os
import shutil
import subprocess
import time

import layout
from harness import Desktop, ScenarioFailure, Window, check, wait_until
from layout import PixelBox
from screen import Shot


class Session:
    def __init__(self, program: str, work_dir: str, dpi: int = layout.REFERENCE_DPI, scale_factor: int = 1,
                 window_manager: str = "openbox"):
        self.program = program
        self.work_dir = work_dir
        self.dpi = dpi
        # Qt's scale factor, asked of the program; its windows are then laid out at this many dpi.
        self.scale_factor = scale_factor
        self.layout_dpi = dpi * scale_factor
        self.desktop = Desktop(work_dir, dpi, window_manager)
        self.process = None
        self.shots = []  # (step name, Shot)

    def __enter__(self) -> "Session":
        self.desktop.start()
        return self

    def __exit__(self, *exc) -> None:
        self.desktop.close()

    # --- the program -------------------------------------------------------------------------

    def start_program(self, env: dict = None) -> Window:
        """Starts the program, with these further environment variables, and waits for its main window."""
        extra_env = {"QT_SCALE_FACTOR": str(self.scale_factor)} if self.scale_factor != 1 else {}
        extra_env.update(env or {})
        self.process = self.desktop.launch("skaldra", [self.program], extra_env)

        def main_window():
            if not self.running():
                raise ScenarioFailure(f"the program ended with code {self.process.returncode} before showing "
                                      f"its main window (see skaldra.log)")
            return self.desktop.windows_titled(layout.MAIN_TITLE)

        wait_until(main_window, f'the window "{layout.MAIN_TITLE}" to appear', timeout=10)
        main = self.desktop.the_window(layout.MAIN_TITLE)
        self.settle()
        return main

    def running(self) -> bool:
        return self.process is not None and self.process.poll() is None

    def exit_code(self, timeout: float) -> int:
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise ScenarioFailure(f"the program was still running {timeout:g} s after it should have ended")

    def settle(self, quiet: float = 0.25, timeout: float = 10.0) -> None:
        """Waits until the program and the window manager have painted what the last step changed:
        until the screen has stayed the same for the quiet time. A screen still changing, as on a
        loaded machine, is waited for longer; one that never rests (past the timeout) is left to the
        step's own checks."""
        deadline = time.monotonic() + timeout
        last = self.desktop.screenshot().pixels
        still_since = time.monotonic()
        while time.monotonic() < deadline:
            time.sleep(0.05)
            pixels = self.desktop.screenshot().pixels
            if pixels != last:
                last, still_since = pixels, time.monotonic()
            elif time.monotonic() - still_since >= quiet:
                return

    # --- looking -----------------------------------------------------------------------------

    def look(self, step: str) -> Shot:
        shot = self.desktop.screenshot()
        self.shots.append((step, shot))
        return shot

    def keep_evidence(self, folder: str, last_step: str = "at failure") -> None:
        """Writes every screenshot of the run, one of the screen as it is now, and the logs."""
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        try:
            self.look(last_step)
        except Exception as error:  # the X server itself may be what failed
            print(f"no screenshot at failure: {error}")
        for number, (step, shot) in enumerate(self.shots, 1):
            name = "".join(c if c.isalnum() else "-" for c in step).strip("-")
            shot.save_png(os.path.join(folder, f"{number:02d}-{name}.png"))
        for log in os.listdir(self.work_dir):
            if log.endswith(".log"):
                shutil.copy(os.path.join(self.work_dir, log), folder)

    # --- the program's windows ---------------------------------------------------------------

    def window(self, title: str, timeout: float = 5.0) -> Window:
        return self.desktop.the_window(title, timeout)

    def count(self, title: str) -> int:
        return len(self.desktop.windows_titled(title))

    def press_ok(self, window: Window, ok_box) -> None:
        """Clicks a window's OK button at its place in the window's layout."""
        self.desktop.click_at(window, ok_box.at(self.layout_dpi))

    def dismiss_message(self, title: str) -> None:
        """Closes a message box from the keyboard: its OK button holds the focus."""
        box = self.window(title)
        self.desktop.activate(box)
        self.desktop.key("Return")
        self.desktop.wait_gone(title)

    def click_button(self, main: Window, caption: str) -> None:
        self.desktop.click_at(main, layout.BUTTONS[caption].at(self.layout_dpi))

    def check_client_area(self, window: Window, expected, what: str, tolerance: int = 1) -> None:
        got = window.area
        check(all(abs(a - b) <= tolerance for a, b in
                  ((got.left, expected.left), (got.top, expected.top),
                   (got.width, expected.width), (got.height, expected.height))),
              f"{what}: client area at {got.left},{got.top} size {got.width}x{got.height}, "
              f"expected {expected.left},{expected.top} size {expected.width}x{expected.height}")

    def check_centred(self, window: Window, size, what: str, tolerance: int = 1) -> None:
        """The window stands centred on the screen as the user sees it: its frame and title bar
        included, as the window manager drew them."""
        got = window.area
        check(abs(got.width - size.width) <= 1 and abs(got.height - size.height) <= 1,
              f"{what}: client area {got.width}x{got.height}, expected {size.width}x{size.height}")
        left, right, top, bottom = self.desktop.frame_extents(window)
        outer = PixelBox(got.left - left, got.top - top, got.width + left + right, got.height + top + bottom)
        centre_x, centre_y = outer.left + outer.width / 2, outer.top + outer.height / 2
        check(abs(centre_x - layout.SCREEN_WIDTH / 2) <= tolerance
              and abs(centre_y - layout.SCREEN_HEIGHT / 2) <= tolerance,
              f"{what}: the window with its frame ({outer.left},{outer.top} size {outer.width}x{outer.height}) "
              f"is centred at {centre_x:g},{centre_y:g}, not on the screen's centre "
              f"{layout.SCREEN_WIDTH / 2:g},{layout.SCREEN_HEIGHT / 2:g}")

    def on_top_of(self, upper: Window, lower: Window) -> bool:
        order = self.desktop.stacking()
        return upper.id in order and lower.id in order and order.index(upper.id) > order.index(lower.id)

    def wait_exit(self, timeout: float) -> int:
        wait_until(lambda: not self.running(), "the program to end", timeout)
        return self.process.returncode
