#!/usr/bin/env python3
"""Runs a test program as a Wayland client on a private headless Weston.

    wayland.py --test build/tests/e2e/tst_wayland [ARGUMENT...]

Weston runs with its software renderer, a 1280x1024 output and its desktop shell, in a runtime
folder of its own; the test gets QT_QPA_PLATFORM=wayland and the compositor's socket, and its exit
status is the scenario's. Weston's log is printed when the test fails."""

import argparse
import ctypes
import os
import signal
import subprocess
import sys
import tempfile
import time

_PR_SET_PDEATHSIG = 1
SOCKET = "wayland-skaldra-e2e"


def _die_with_runner():
    ctypes.CDLL(None).prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--test", required=True)
    parser.add_argument("arguments", nargs="*")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="skaldra-wayland-") as runtime:
        os.chmod(runtime, 0o700)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": runtime, "XDG_RUNTIME_DIR": runtime,
               "LANG": "C.UTF-8"}
        log_path = os.path.join(runtime, "weston.log")
        with open(log_path, "wb") as log:
            weston = subprocess.Popen(
                ["weston", "--backend=headless-backend.so", "--use-pixman", f"--socket={SOCKET}",
                 "--width=1280", "--height=1024", "--shell=desktop-shell.so", "--idle-time=0"],
                env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT, start_new_session=True,
                preexec_fn=_die_with_runner)
        try:
            deadline = time.monotonic() + 10
            while not os.path.exists(os.path.join(runtime, SOCKET)):
                if weston.poll() is not None or time.monotonic() > deadline:
                    print(open(log_path, errors="replace").read())
                    print("FAIL: Weston did not open its socket")
                    return 1
                time.sleep(0.05)
            client_env = dict(env, WAYLAND_DISPLAY=SOCKET, QT_QPA_PLATFORM="wayland", QT_ENABLE_HIGHDPI_SCALING="0")
            # The sanitized build's options for the test, as the test runner gives them.
            client_env.update({name: value for name, value in os.environ.items() if name.endswith("SAN_OPTIONS")})
            code = subprocess.run([args.test, *args.arguments], env=client_env, stdin=subprocess.DEVNULL,
                                  timeout=100).returncode
            if code != 0:
                print(open(log_path, errors="replace").read())
            return code
        finally:
            os.killpg(weston.pid, signal.SIGTERM)
            try:
                weston.wait(3)
            except subprocess.TimeoutExpired:
                os.killpg(weston.pid, signal.SIGKILL)
                weston.wait()


if __name__ == "__main__":
    sys.exit(main())
