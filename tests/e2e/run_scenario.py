#!/usr/bin/env python3
"""Runs one end-to-end scenario against the built program on a private X desktop.

    run_scenario.py --program build/app/skaldra --evidence DIR [--keep] NAME

Exit status 0 when the scenario passed, 1 when it failed, 77 when it could not run here; on failure its screenshots and logs are
written to DIR/NAME and the folder is named in the output."""

import argparse
import os
import shutil
import signal
import sys
import time
import traceback

# The scenarios run from the source tree, which keeps no compiled files.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import layout  # noqa: E402
from harness import ScenarioFailure, ScenarioSkipped, Workspace  # noqa: E402
from scenarios import SCENARIOS  # noqa: E402
from session import Session  # noqa: E402

# Below the test runner's own timeout, so the harness gets to clean up and keep its evidence; a
# scenario may name a longer one of its own (and CTest then allows it more).
TIME_LIMIT = 50
SKIPPED = 77


class TimeLimit(Exception):
    pass


def _stop(signum, _frame):
    raise TimeLimit(f"stopped by signal {signum}" if signum != signal.SIGALRM else
                    "the scenario ran longer than its time limit")


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--evidence", required=True, help="folder for the screenshots of failing runs")
    parser.add_argument("--keep", action="store_true", help="keep the screenshots of a passing run too")
    parser.add_argument("scenario", choices=sorted(SCENARIOS))
    args = parser.parse_args()

    function = SCENARIOS[args.scenario]
    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP, signal.SIGALRM):
        signal.signal(signum, _stop)
    signal.alarm(getattr(function, "time_limit", TIME_LIMIT))

    evidence = os.path.join(os.path.abspath(args.evidence), args.scenario)
    shutil.rmtree(evidence, ignore_errors=True)
    started = time.monotonic()
    with Workspace(os.path.join(os.path.abspath(args.evidence), ".work", args.scenario)) as work_dir:
        session = Session(os.path.abspath(args.program), work_dir, getattr(function, "dpi", layout.REFERENCE_DPI),
                          getattr(function, "scale_factor", 1), getattr(function, "window_manager", "openbox"))
        try:
            with session:
                try:
                    function(session)
                    if args.keep:
                        session.keep_evidence(evidence, "at the end")
                except ScenarioSkipped:
                    raise
                except BaseException:
                    session.keep_evidence(evidence)
                    raise
        except ScenarioSkipped as reason:
            print(f"SKIP {args.scenario}: {reason}")
            return SKIPPED
        except (ScenarioFailure, TimeLimit) as failure:
            print(f"FAIL {args.scenario}: {failure}")
            print(f"screenshots and logs of this run: {evidence}")
            return 1
        except Exception:
            traceback.print_exc()
            print(f"FAIL {args.scenario}: the harness broke")
            if os.path.isdir(evidence):
                print(f"screenshots and logs of this run: {evidence}")
            return 1
        finally:
            signal.alarm(0)
    print(f"PASS {args.scenario} in {time.monotonic() - started:.1f} s")
    if args.keep:
        print(f"screenshots and logs of this run: {evidence}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
