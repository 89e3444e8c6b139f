"""What a blind user's screen reader finds in the program through AT-SPI, and does with it: where it
says the controls are, what it hears after a cast, and what its own actions and clicks open.

The reader itself (reader.py) runs under the Python that python3-pyatspi belongs to; the scenario
knows it and the AT-SPI bus launcher from SKALDRA_E2E_ATSPI_PYTHON and SKALDRA_E2E_ATSPI_LAUNCHER,
which the build sets."""

import json
import os
import re
import socket
import subprocess
import time

import layout
from harness import ScenarioFailure, check, wait_until

READER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "reader.py")


def nodes(node):
    """A window's objects depth first, the order in which a reader walks them."""
    yield node
    for child in node["children"]:
        yield from nodes(child)


def find(window, role, name_start=""):
    found = [node for node in nodes(window) if node["role"] == role and node["name"].startswith(name_start)]
    check(found, f'no {role} named "{name_start}..." in "{window["name"]}" as a screen reader sees it')
    return found[0]


class Reader:
    def __init__(self, session):
        self.session = session
        self.python = os.environ.get("SKALDRA_E2E_ATSPI_PYTHON", "")
        launcher = os.environ.get("SKALDRA_E2E_ATSPI_LAUNCHER", "")
        check(os.access(self.python, os.X_OK) and os.access(launcher, os.X_OK),
              "SKALDRA_E2E_ATSPI_PYTHON and SKALDRA_E2E_ATSPI_LAUNCHER must name the AT-SPI tools")
        session.desktop.start_accessibility(launcher)

    def _ask(self, *arguments):
        result = subprocess.run([self.python, READER, *arguments], env=self.session.desktop.env,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=20)
        if result.returncode != 0:
            raise ScenarioFailure(f"the screen reader failed: {result.stderr.decode(errors='replace').strip()}")
        answer = json.loads(result.stdout)
        if isinstance(answer, dict) and "error" in answer:
            raise ScenarioFailure(f"the screen reader: {answer['error']}")
        return answer

    def window(self, title: str, timeout: float = 5.0) -> dict:
        def published():
            return next((window for window in self._ask("tree") if window["name"] == title), None)
        return wait_until(published, f'the screen reader to find the window "{title}"', timeout, interval=0.2)

    def act(self, title: str, role: str, name_start: str, action: str, seconds: float = 0.5) -> list:
        """Does the action as a screen reader's command does; the name and description changes and
        the objects shown that were heard."""
        answer = self._ask("act", title, role, name_start, action, str(seconds))
        check(answer["done"], f'"{name_start}" refused the action {action}')
        return answer["events"]

    def edit(self, title: str, role: str, name_start: str, text: str) -> dict:
        """Asks the object to take this text as its whole text, as an assistive program can: whether
        it offers editing, and its text after."""
        path = os.path.join(self.session.work_dir, "edit.txt")
        with open(path, "w", encoding="utf-8") as contents:
            contents.write(text)
        return self._ask("edit", title, role, name_start, path)


def check_extents(node, expected, what, tolerance=0):
    got = node.get("extents")
    check(got is not None and all(abs(a - b) <= tolerance for a, b in zip(got, (
        expected.left, expected.top, expected.width, expected.height))),
        f"{what}: the screen reader is told {got}, but it stands at "
        f"{[expected.left, expected.top, expected.width, expected.height]} on the screen")


def base_name(display_name: str) -> str:
    return display_name[:-len(" (R)")] if display_name.endswith(" (R)") else display_name


def check_describes(text: str, display_name: str, what: str) -> None:
    """The text opens with the rune's name, then "reversed" exactly when the DisplayName says (R)."""
    # The texts keep their own spacing around the dashes ("Algiz  - ", "Uruz -reversed - ").
    opening = re.match(re.escape(base_name(display_name)) + r"\s*-\s*(reversed\s*-)?", text)
    check(opening is not None and bool(opening.group(1)) == display_name.endswith(" (R)"),
          f'{what}: "{text[:60]}..." is not the description of {display_name}')


def screen_reader(s):
    dpi = s.layout_dpi
    reader = Reader(s)
    main = s.start_program()
    s.window(layout.ABOUT_TITLE)
    s.look(f"started at {dpi} dpi")

    # The windows are a frame and a dialog, and About reads as it is seen: the picture, the column
    # of four blocks beside it, OK, and the block below OK, each block as one text.
    form = reader.window(layout.MAIN_TITLE)
    about = reader.window(layout.ABOUT_TITLE)
    check(form["role"] == "frame", f'the main window is a "{form["role"]}" to a screen reader, not a frame')
    check(about["role"] == "dialog", f'the About window is a "{about["role"]}" to a screen reader, not a dialog')
    read = [(child["role"], child["name"]) for child in about["children"]]
    roles = [role for role, _ in read]
    check(roles == ["image"] + ["label"] * 4 + ["push button", "label"] and read[5][1] == "OK",
          f"the About window reads {read}")
    check(all(name for _, name in read), "an object of the About window has no name")

    # Where the reader says the controls are is where they are on the screen.
    check_extents(form, main.area, "the main window")
    for slot, place in enumerate(layout.PLACES):
        expected = layout.IMAGES[slot].at(dpi).offset(main.area.left, main.area.top)
        check_extents(find(form, "image", place), expected, f"the {place} rune")
    for caption in ("Cast Runes", "Print Casting"):
        expected = layout.BUTTONS[caption].at(dpi).offset(main.area.left, main.area.top)
        check_extents(find(form, "push button", caption), expected, f'"{caption}"')
    about_window = s.window(layout.ABOUT_TITLE)
    check_extents(about, about_window.area, "the About window")
    check_extents(find(about, "push button", "OK"), layout.ABOUT_OK.at(dpi).offset(about_window.area.left,
                                                                                 about_window.area.top), "About's OK")

    reader.act(layout.ABOUT_TITLE, "push button", "OK", "Press")
    s.desktop.wait_gone(layout.ABOUT_TITLE)

    # After a cast "Cast Runes" keeps the focus, and a notification shows with the whole reading.
    heard = reader.act(layout.MAIN_TITLE, "push button", "Cast Runes", "Press", 1.0)
    s.settle()
    s.look("cast by the screen reader")
    form = reader.window(layout.MAIN_TITLE)
    names = [find(form, "image", place + ": ")["name"] for place in layout.PLACES]
    runes = [name.split(": ", 1)[1].rsplit(", ", 1)[0] for name in names]
    announced = [event["name"] for event in heard
                 if event["role"] == "notification" and event["type"].endswith("showing") and event["detail"]]
    check(announced and all(name in announced[-1] for name in names),
          f"after the cast the screen reader heard {heard}, not the reading {names}")

    # Only the program writes the locked boxes: an assistive program's edit changes nothing.
    for box in ("Rune name, Future Situation", "Meaning, Present Situation"):
        before = find(form, "text", box).get("text")
        after = reader.edit(layout.MAIN_TITLE, "text", box, "Fehu")
        check(not after["editable"] and after["text"] == before,
              f'"{box}" took an edit from outside: {after}, it showed "{before}"')

    # Each rune's action opens its description window, which the reader reads as text.
    for slot, place in enumerate(layout.PLACES):
        reader.act(layout.MAIN_TITLE, "image", place, "Press")
        s.window(layout.DESC_TITLE)
        desc = reader.window(layout.DESC_TITLE)
        check(desc["role"] == "dialog", f'the description window is a "{desc["role"]}", not a dialog')
        check_extents(desc, s.window(layout.DESC_TITLE).area, "the description window")
        check_describes(find(desc, "text", "Rune description").get("text", ""), runes[slot],
                        f"the {place} rune's action")
        if slot == 0:
            after = reader.edit(layout.DESC_TITLE, "text", "Rune description", "r" * 600)
            check(not after["editable"] and after["text"] == find(desc, "text", "Rune description")["text"],
                  f"the description took an edit from outside: {after['text'][:80]}...")
        reader.act(layout.DESC_TITLE, "push button", "OK", "Press")
        s.desktop.wait_gone(layout.DESC_TITLE)

    # The other action gives the place's help, as a double-click does.
    reader.act(layout.MAIN_TITLE, "image", layout.PLACES[2], "showHelp")
    s.window(layout.PLACES[2])
    s.look("place help from the screen reader")
    s.dismiss_message(layout.PLACES[2])

    # The reader's own click, at the middle of the extents it was given, lands on the rune.
    x, y, width, height = find(form, "image", layout.PLACES[1])["extents"]
    s.desktop.click(x + width // 2, y + height // 2)
    s.window(layout.DESC_TITLE)
    check_describes(find(reader.window(layout.DESC_TITLE), "text", "Rune description").get("text", ""),
                    runes[1], "a click at the middle rune's reported place")
    reader.act(layout.DESC_TITLE, "push button", "OK", "Press")
    s.desktop.wait_gone(layout.DESC_TITLE)

    # The report's descriptions are read as text, Present Situation first.
    reader.act(layout.MAIN_TITLE, "push button", "Print Casting", "Press")
    s.window(layout.REPORT_TITLE)
    report = reader.window(layout.REPORT_TITLE)
    texts = [node["name"] for node in nodes(report) if node["role"] == "label" and " - " in node["name"]]
    check(len(texts) == 3, f"the screen reader finds {len(texts)} descriptions in the report, not three: {texts}")
    for text, rune, row in zip(texts, reversed(runes), ("top", "middle", "bottom")):
        check_describes(text, rune, f"the report's {row} row")
    s.look("report read")

    # An open box takes an edit from outside as from the keyboard: within its limit, and past it not
    # at all, with the one message that tells why.
    date = "Midsummer's Eve"
    after = reader.edit(layout.REPORT_TITLE, "text", "Date and time", date)
    check(after["editable"] and after["text"] == date, f"the date box did not take an edit within its limit: {after}")
    after = reader.edit(layout.REPORT_TITLE, "text", "Date and time", "r" * 32768)
    check(after["text"] == date, f"the date box took {len(after['text'])} characters from outside")
    s.dismiss_message(layout.PROGRAM_TITLE)

    # Behind a modal box the keyboard does not reach the report, and an edit from outside does not
    # either: within the limit or past it, without a second box on the first.
    reader.act(layout.MAIN_TITLE, "push button", "Rune Casting Instructions", "Press")
    s.window(layout.INSTRUCTIONS_TITLE)
    for text in ("Yule", "r" * 32768):
        after = reader.edit(layout.REPORT_TITLE, "text", "Date and time", text)
        check(after["text"] == date, f"behind the instructions the date box took {after['text'][:40]!r} from outside")
    s.settle()
    s.look("edits behind a modal box")
    check(s.count(layout.PROGRAM_TITLE) == 0, "an edit from outside stacked a message box on the instructions")
    s.dismiss_message(layout.INSTRUCTIONS_TITLE)

    # A minimised main window keeps its name (and shows About, as every change of its state does).
    main = s.window(layout.MAIN_TITLE)
    s.desktop.minimise(main)
    wait_until(lambda: s.desktop.state(main) == "Iconic", "the main window to be minimised")
    check(reader.window(layout.MAIN_TITLE)["role"] == "frame", "the minimised main window is not a frame")
    s.desktop.restore(main)


def screen_reader_during_a_print(s):
    """While a print waits on a scheduler that does not answer, a screen reader's commands do
    nothing, as the keyboard's and the mouse's do not reach the windows: Print twice and Back give
    no second print and leave the report open, and the one wait ends in its one message. The
    windows say they are busy meanwhile."""
    # A scheduler that takes the connection and never answers, as a stopped one does.
    silent = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    path = os.path.join(s.work_dir, "cups.sock")
    silent.bind(path)
    silent.listen(8)
    reader = Reader(s)
    s.start_program({"CUPS_SERVER": path})
    about = s.window(layout.ABOUT_TITLE)
    s.press_ok(about, layout.ABOUT_OK)
    s.desktop.wait_gone(layout.ABOUT_TITLE)
    reader.act(layout.MAIN_TITLE, "push button", "Cast Runes", "Press")
    reader.act(layout.MAIN_TITLE, "push button", "Print Casting", "Press")
    report = s.window(layout.REPORT_TITLE)
    s.desktop.activate(report)

    # File > Print from the keyboard (P moves from "&Printer SetUp" on to "&Print").
    s.desktop.key("alt+f", "p", "Return")
    wait_until(lambda: reader.window(layout.REPORT_TITLE)["busy"], "the report to say it is busy", timeout=3)
    check(reader.window(layout.MAIN_TITLE)["busy"], "the main window does not say it is busy during the print")
    reader.act(layout.REPORT_TITLE, "menu item", "Print", "Press", 0.2)
    reader.act(layout.REPORT_TITLE, "menu item", "Print", "Press", 0.2)
    reader.act(layout.REPORT_TITLE, "menu item", "Back", "Press", 0.2)
    s.look("commands during the wait")
    check(s.count(layout.REPORT_TITLE) == 1, "Back closed the report while it printed")

    # The scheduler's 5 s run out: the one message, and the report still there.
    s.window(layout.PROGRAM_TITLE, timeout=10)
    s.settle()
    s.look("the print's message")
    check(s.count(layout.PROGRAM_TITLE) == 1, f"{s.count(layout.PROGRAM_TITLE)} messages came up, not one")
    check(not reader.window(layout.REPORT_TITLE)["busy"], "the report still says it is busy")
    s.dismiss_message(layout.PROGRAM_TITLE)
    time.sleep(1)
    check(s.count(layout.PROGRAM_TITLE) == 0, "a second message came up after the first")
    check(s.count(layout.REPORT_TITLE) == 1, "the report went away")
    silent.close()
