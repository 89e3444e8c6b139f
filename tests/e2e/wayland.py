#!/usr/bin/env python3
"""Runs a test program as a Wayland client on a private headless compositor.

    wayland.py --test build/tests/e2e/tst_wayland [--compositor weston|sway] [--scale 2] [--shots DIR]
               [ARGUMENT...]

Weston runs with its software renderer, a 1280x1024 output and its desktop shell, in a runtime
folder of its own: it leaves the title bars to its clients. Sway runs headless (WLR_BACKENDS) with
the same output and draws the title bars itself; it refuses to run as root, so as root both it and
the test run as the unprivileged user "nobody", with the test copied into the runtime folder. The
test gets QT_QPA_PLATFORM=wayland and the compositor's socket (and sway's, for swaymsg), Qt's scale
factor when one is given, and SKALDRA_E2E_SHOTS, a folder for its screenshots (grim, on sway); its
exit status is the scenario's. The compositor's log is printed when the test fails."""

import argparse
import ctypes
import glob
import os
import pwd
import shutil
import signal
import subprocess
import sys
import tempfile
import time

_PR_SET_PDEATHSIG = 1
SOCKET = "wayland-skaldra-e2e"
# Sway's output, as Weston's: one 1280x1024 screen; no X server beside it.
SWAY_CONFIG = """output HEADLESS-1 resolution 1280x1024
xwayland disable
"""


WESTON_CONFIG = """[shell]
animation=none
close-animation=none
startup-animation=none
focus-animation=none
"""


def _die_with_runner():
    ctypes.CDLL(None).prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)


def unprivileged_user():
    """The user to run sway and the test as: the caller's own, or "nobody" when that is root."""
    if os.geteuid() != 0:
        return None
    return pwd.getpwnam("nobody")


def start_compositor(compositor: str, runtime: str, env: dict, log, user) -> subprocess.Popen:
    if compositor == "weston":
        # No fading or zooming windows in and out, which the screenshots would catch half done.
        config = os.path.join(runtime, "weston.ini")
        with open(config, "w") as file:
            file.write(WESTON_CONFIG)
        argv = ["weston", f"--config={config}", "--backend=headless-backend.so", "--use-pixman", f"--socket={SOCKET}",
                "--width=1280", "--height=1024", "--shell=desktop-shell.so", "--idle-time=0",
                # Lets weston-screenshooter take the test's screenshots.
                "--debug"]
    else:
        config = os.path.join(runtime, "sway.config")
        with open(config, "w") as file:
            file.write(SWAY_CONFIG)
        argv = ["sway", "--config", config]
        env.update(WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1", WLR_RENDERER="pixman",
                   WAYLAND_DISPLAY=SOCKET)
    as_user = {"user": user.pw_uid, "group": user.pw_gid, "extra_groups": []} if user else {}
    return subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                            start_new_session=True, preexec_fn=_die_with_runner, **as_user)


def compositor_socket(compositor: str, runtime: str):
    """The socket clients connect to: Weston's named one; the first sway opens (it numbers its own)."""
    if compositor == "weston":
        return SOCKET if os.path.exists(os.path.join(runtime, SOCKET)) else None
    sockets = [path for path in glob.glob(os.path.join(runtime, "wayland-*")) if not path.endswith(".lock")]
    ipc = glob.glob(os.path.join(runtime, "sway-ipc.*"))
    return os.path.basename(sockets[0]) if sockets and ipc else None


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--test", required=True)
    parser.add_argument("--compositor", choices=["weston", "sway"], default="weston")
    parser.add_argument("--scale", default="1", help="Qt's scale factor for the test")
    parser.add_argument("--shots", help="a folder for the test's screenshots")
    parser.add_argument("arguments", nargs="*")
    args = parser.parse_args()

    user = unprivileged_user() if args.compositor == "sway" else None
    with tempfile.TemporaryDirectory(prefix="skaldra-wayland-") as runtime:
        os.chmod(runtime, 0o700)
        test = os.path.abspath(args.test)
        if user:
            # The build tree may lie where the user cannot reach it (root's home).
            test = shutil.copy(test, os.path.join(runtime, os.path.basename(test)))
            os.chown(runtime, user.pw_uid, user.pw_gid)
            os.chown(test, user.pw_uid, user.pw_gid)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": runtime, "XDG_RUNTIME_DIR": runtime,
               "LANG": "C.UTF-8"}
        log_path = os.path.join(runtime, f"{args.compositor}.log")
        with open(log_path, "wb") as log:
            compositor = start_compositor(args.compositor, runtime, dict(env), log, user)
        try:
            deadline = time.monotonic() + 10
            while not (socket := compositor_socket(args.compositor, runtime)):
                if compositor.poll() is not None or time.monotonic() > deadline:
                    print(open(log_path, errors="replace").read())
                    print(f"FAIL: {args.compositor} did not open its socket")
                    return 1
                time.sleep(0.05)
            client_env = dict(env, WAYLAND_DISPLAY=socket, QT_QPA_PLATFORM="wayland", QT_ENABLE_HIGHDPI_SCALING="0",
                              SKALDRA_E2E_COMPOSITOR=args.compositor)
            if args.scale != "1":
                client_env["QT_SCALE_FACTOR"] = args.scale
            if args.compositor == "sway":
                client_env["SWAYSOCK"] = glob.glob(os.path.join(runtime, "sway-ipc.*"))[0]
            shots = None
            if args.shots:
                shots = os.path.join(runtime, "shots")
                os.makedirs(shots)
                if user:
                    os.chown(shots, user.pw_uid, user.pw_gid)
                client_env["SKALDRA_E2E_SHOTS"] = shots
            # The sanitized build's options for the test, as the test runner gives them.
            client_env.update({name: value for name, value in os.environ.items() if name.endswith("SAN_OPTIONS")})
            as_user = {"user": user.pw_uid, "group": user.pw_gid, "extra_groups": []} if user else {}
            code = subprocess.run([test, *args.arguments], env=client_env, stdin=subprocess.DEVNULL, timeout=100,
                                  cwd=runtime, **as_user).returncode
            if shots:
                shutil.rmtree(args.shots, ignore_errors=True)
                shutil.copytree(shots, args.shots)
            if code != 0:
                print(open(log_path, errors="replace").read())
                if args.shots:
                    print(f"screenshots of this run: {args.shots}")
            return code
        finally:
            os.killpg(compositor.pid, signal.SIGTERM)
            try:
                compositor.wait(3)
            except subprocess.TimeoutExpired:
                os.killpg(compositor.pid, signal.SIGKILL)
                compositor.wait()


if __name__ == "__main__":
    sys.exit(main())
