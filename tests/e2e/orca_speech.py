"""The real screen reader: Orca on the scenario's own desktop, speaking through speech-dispatcher
and espeak-ng to a null audio output, with its debug log, in which the scenario reads what it said.

Orca runs on the private D-Bus session and AT-SPI bus that the scenario's desktop starts; its own
settings and speech-dispatcher's live in the scenario's home. The build names the programs in
SKALDRA_E2E_ORCA (Orca) and, as for the AT-SPI scenarios, SKALDRA_E2E_ATSPI_PYTHON and
SKALDRA_E2E_ATSPI_LAUNCHER. Orca refuses to start while another Orca of the same user runs, so
a scenario waits for a lock that every build tree on the machine shares before it starts one."""

import fcntl
import json
import os
import re
import signal
import socket
import tempfile
import threading
import time
import tty

import layout
from harness import ScenarioFailure, check, wait_until
from screen_reader import Reader, find

# Each utterance, as Orca logs it: the text in quotes, then the voice it was spoken in. A long text
# runs on over indented lines.
_UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*?)'\s*\[?\{'established'", re.S)
# What Orca logs when it is sent what it cannot speak, an object in place of a text.
_NOT_SPEAKABLE = "bad content sent to speak()"
# What Qt prints when the screen reader has not taken a key within the time Qt waits for it, and
# when its answer comes after all.
_LATE_KEY = ("QSpiApplication::keyEventError", "QSpiApplication::notifyKeyboardListenerCallback with no queued key")


class Orca:
    def __init__(self, session):
        self.session = session
        self.program = os.environ.get("SKALDRA_E2E_ORCA", "")
        check(os.access(self.program, os.X_OK), "SKALDRA_E2E_ORCA must name Orca")
        # Held until the scenario's process ends; CTest's own lock covers only the tests of one run,
        # and the plain and sanitized suites, or two checkouts, may run at once.
        # The wait for it is no part of the scenario: its time limit stands still meanwhile.
        self._one_orca = open(os.path.join(tempfile.gettempdir(), "skaldra-orca.lock"), "a")
        time_left = signal.alarm(0)
        fcntl.flock(self._one_orca, fcntl.LOCK_EX)
        if time_left:
            signal.alarm(time_left)
        # Orca reads the accessibility bus as the program publishes on it.
        self.reader = Reader(session)
        self.log = os.path.join(session.work_dir, "orca-debug.log")
        self._configure()
        # Orca's and speech-dispatcher's sockets go in a folder of their own whose path is short
        # enough for a socket's name; it goes when the scenario ends.
        self._sockets = tempfile.TemporaryDirectory(prefix="skaldra-orca-")
        session.desktop.launch("orca", [self.program, f"--debug-file={self._terminal_into(self.log)}"],
                               {"XDG_RUNTIME_DIR": self._sockets.name})
        wait_until(lambda: self.said(), "Orca to say that it is on", timeout=20, interval=0.1)
        self.heard = len(self.said())

    @staticmethod
    def _terminal_into(path: str) -> str:
        """A terminal whose output goes into the file, line by line, as written: Orca buffers its
        debug log in blocks, and would keep the last of what it said to itself, but writes a
        terminal a line at a time. Its name is returned."""
        writer, terminal = os.openpty()
        tty.setraw(terminal)  # the lines as they are, without a terminal's carriage returns

        def copy():
            with open(path, "ab") as log:
                while True:
                    try:
                        data = os.read(writer, 65536)
                    except OSError:
                        return
                    if not data:
                        return
                    log.write(data)
                    log.flush()

        threading.Thread(target=copy, daemon=True).start()
        return os.ttyname(terminal)

    def _configure(self) -> None:
        env = self.session.desktop.env
        speechd = os.path.join(env["XDG_CONFIG_HOME"], "speech-dispatcher")
        os.makedirs(speechd, exist_ok=True)
        with open(os.path.join(speechd, "speechd.conf"), "w") as conf:
            conf.write(f'LogDir "{self.session.work_dir}"\n'
                       'AudioOutputMethod "libao"\n'
                       'DefaultModule espeak-ng\n'
                       'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                       # The server ends by itself a moment after Orca, its one client, has gone.
                       'Timeout 2\n')
        with open(os.path.join(env["HOME"], ".libao"), "w") as libao:
            libao.write("default_driver=null\n")
        data = os.path.join(env["HOME"], "data")
        env["XDG_DATA_HOME"] = data
        os.makedirs(os.path.join(data, "orca"), exist_ok=True)
        settings = {"general": {}, "pronunciations": {}, "keybindings": {},
                    "profiles": {"default": {"profile": ["Default", "default"]}}}
        with open(os.path.join(data, "orca", "user-settings.conf"), "w") as conf:
            json.dump(settings, conf)

    def log_text(self) -> str:
        try:
            with open(self.log, encoding="utf-8", errors="replace") as log:
                return log.read()
        except FileNotFoundError:
            return ""

    def said(self) -> list:
        """Everything Orca has said, each utterance's spaces made single."""
        return [" ".join(text.split()) for text in _UTTERANCE.findall(self.log_text())]

    def hear(self, what: str, until, timeout: float = 10.0) -> list:
        """Waits until what Orca said since the last time it was heard satisfies until(utterances),
        and returns those utterances."""
        def spoken():
            new = self.said()[self.heard:]
            return new if until(new) else None
        try:
            new = wait_until(spoken, what, timeout, interval=0.1)
        except ScenarioFailure:
            raise ScenarioFailure(f"timed out waiting for Orca to say {what}; it said "
                                  f"{self.said()[self.heard:]}")
        self.heard += len(new)
        return new

    def quiet(self, seconds: float = 0.5) -> list:
        """What Orca says until it has said nothing more for a while."""
        new = []
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            time.sleep(0.1)
            more = self.said()[self.heard:]
            if more:
                new += more
                self.heard += len(more)
                deadline = time.monotonic() + seconds
        return new

    def read_through(self, length: int) -> bool:
        """Whether say-all has read a text up to this offset, its end."""
        ends = re.findall(r"DEFAULT SAY ALL: .*? \(\d+-(\d+), current", self.log_text())
        return str(length) in ends

    def check_all_spoken(self) -> None:
        check(_NOT_SPEAKABLE not in self.log_text(),
              "the program sent Orca something it cannot speak (orca-debug.log: " + _NOT_SPEAKABLE + ")")


def said_in_order(utterances: list, *parts: str) -> bool:
    """Whether the utterances, read on end, hold each part after the one before."""
    text = " ".join(utterances)
    at = 0
    for part in parts:
        at = text.find(part, at)
        if at < 0:
            return False
        at += len(part)
    return True


def speaks(s):
    """What a blind user hears from Orca: About whole as it opens, each cast whether Space or Return
    pressed Cast Runes, every box once and whole as Tab reaches it, a description read whole and
    closed with Escape, and Clear Reading confirmed."""
    orca = Orca(s)
    s.start_program()
    s.window(layout.ABOUT_TITLE)

    # Every line of About, the maker's name and the e-mail address among them, as it opens.
    about = orca.hear("the About window", lambda said: said_in_order(said, layout.ABOUT_TITLE + " dialog"))
    about += orca.quiet()
    maker = os.environ.get("SKALDRA_E2E_MAKER", "")
    check(maker, "SKALDRA_E2E_MAKER must name the program's maker")
    lines = [layout.ABOUT_OPENING, maker, *layout.ABOUT_ADDRESS, *layout.ABOUT_COMMENTS]
    check(said_in_order(about, *lines), f"Orca read the About window as {about}, not with the lines {lines}")

    # OK has the focus; Return closes About and leaves the focus on Cast Runes.
    s.desktop.key("Return")
    orca.hear('"Cast Runes"', lambda said: said_in_order(said, "Cast Runes push button"))
    orca.quiet()

    # Space and Return on Cast Runes each cast, and Orca speaks the reading: each place with its
    # rune's name and keyword, as the boxes show them.
    reading = None
    for key in ("space", "Return"):
        s.desktop.key(key)
        heard = orca.hear(f"the reading after {key}", lambda said: said_in_order(said, *layout.PLACES))
        heard += orca.quiet()
        form = orca.reader.window(layout.MAIN_TITLE)
        reading = [(find(form, "text", "Rune name, " + place)["text"], find(form, "text", "Meaning, " + place)["text"])
                   for place in layout.PLACES]
        expected = [f"{place}: {name}, {keyword}" for place, (name, keyword) in zip(layout.PLACES, reading)]
        check(said_in_order(heard, *expected), f"after {key} on Cast Runes Orca said {heard}, not {expected}")

    # Tab past the other five commands to the boxes: each is spoken once, whole, and nothing of it
    # is said to be selected, or unselected when the focus moves on.
    for _ in range(5):
        s.desktop.key("Tab")
        orca.hear("a command", lambda said: said_in_order(said, "push button"))
    orca.quiet()
    for place, (name, keyword) in zip(layout.PLACES, reading):
        for label, text in (("Rune name, ", name), ("Meaning, ", keyword)):
            s.desktop.key("Tab")
            heard = orca.hear(f'the box "{label + place}"', lambda said: said_in_order(said, label + place))
            heard += orca.quiet()
            spoken = " ".join(heard)
            whole = [said for said in heard if said in (text, text + ".")]
            check(spoken.count(text) == 1 and len(whole) == 1 and said_in_order(heard, label + place, text),
                  f'Orca spoke the box "{label + place}", which holds "{text}", as {heard}')
            check("selected" not in spoken.lower(), f"Orca spoke of a selection: {heard}")

    # The left rune's description, read whole by say-all, then closed with Escape.
    s.desktop.key("Tab")
    orca.hear("the left rune", lambda said: said_in_order(said, f"{layout.PLACES[0]}: {reading[0][0]}"))
    s.desktop.key("Return")
    s.window(layout.DESC_TITLE)
    orca.hear("the description window", lambda said: said_in_order(said, layout.DESC_TITLE, "Rune description"))
    orca.quiet()
    description = find(orca.reader.window(layout.DESC_TITLE), "text", "Rune description")["text"]
    s.desktop.key("KP_Add")
    wait_until(lambda: orca.read_through(len(description)), "Orca to read the whole description", 10)
    orca.quiet()
    s.desktop.key("Escape")
    s.desktop.wait_gone(layout.DESC_TITLE)
    orca.hear("the main window again", lambda said: said_in_order(said, layout.MAIN_TITLE))
    orca.quiet()

    # Back past the boxes and Instructions to Clear Reading, whose press Orca confirms.
    s.desktop.key(*["shift+Tab"] * 8)
    orca.hear('"Clear Reading"', lambda said: said_in_order(said, "Clear Reading push button"))
    orca.quiet()
    s.desktop.key("Return")
    heard = orca.hear("Clear Reading's confirmation", lambda said: said_in_order(said, layout.READING_CLEARED))
    form = orca.reader.window(layout.MAIN_TITLE)
    check(find(form, "text", "Rune name, " + layout.PLACES[0]).get("text") == "",
          f"Orca said {heard}, but the places are not empty")
    orca.check_all_spoken()
    s.look("after Clear Reading")
    # Nor did the program warn of anything on the way (Qt's own interface of the description warned
    # when say-all left the caret past its end). Qt waits 100 ms for the screen reader to take each
    # key and says so when a loaded machine's Orca takes it later, and again when the late answer
    # comes; the key goes on all the same.
    with open(os.path.join(s.work_dir, "skaldra.log"), errors="replace") as log:
        printed = [line for line in log if line.strip() and not line.startswith(_LATE_KEY)]
    check(not printed, f"the program printed: {printed[:5]}")


def reading_of(orca) -> str:
    """The reading the main window shows, as its notification tells it."""
    form = orca.reader.window(layout.MAIN_TITLE)
    return ". ".join(find(form, "image", place + ": ")["name"] for place in layout.PLACES) + "."


def hears_fast_casts(s):
    """Ten casts 0.15 s apart, ten times in a row: each time the last reading is the last thing Orca
    says of the casting, however many of the others it drops."""
    orca = Orca(s)
    s.start_program()
    s.window(layout.ABOUT_TITLE)
    orca.hear("the About window", lambda said: said_in_order(said, layout.ABOUT_TITLE + " dialog"))
    orca.quiet()
    s.desktop.key("Return")
    orca.hear('"Cast Runes"', lambda said: said_in_order(said, "Cast Runes push button"))
    orca.quiet()
    for attempt in range(1, 11):
        s.desktop.run(["xdotool", "key", "--delay", "150"] + ["space"] * 10)
        reading = reading_of(orca)
        heard = orca.hear(f"the last reading of try {attempt}",
                          lambda said: any(reading in line for line in said), timeout=15)
        heard += orca.quiet(1.0)
        readings = [line for line in heard if line.startswith("notification ")]
        check(readings and reading in readings[-1],
              f"in try {attempt} of ten fast casts Orca last said {readings[-1:]} of the casting, not {reading}")
    orca.check_all_spoken()


def spoken_text(text: str) -> str:
    """A text as the utterances give it, its spaces made single."""
    return " ".join(text.split())


def opens_and_speaks(orca, s, key: str, title: str, what: str) -> list:
    """Presses the key, waits for the window with this title and returns what Orca says from then
    until it rests."""
    s.desktop.key(key)
    s.window(title)
    heard = orca.hear(what, lambda said: said_in_order(said, title))
    return heard + orca.quiet()


def reads_whole(s):
    """A blind user hears each description whole as its window opens; the report's reading as it
    opens, and each row's rune with its description by Tab; the focus again after Back and after OK
    in Printer SetUp; that a print waits on a scheduler that does not answer, and that a print to a
    file went there."""
    # A scheduler that takes the connection and never answers, as a stopped one does.
    silent = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    scheduler = os.path.join(s.work_dir, "cups.sock")
    silent.bind(scheduler)
    silent.listen(8)
    orca = Orca(s)
    s.start_program({"CUPS_SERVER": scheduler})
    s.window(layout.ABOUT_TITLE)
    orca.hear("the About window", lambda said: said_in_order(said, layout.ABOUT_TITLE + " dialog"))
    orca.quiet()
    s.desktop.key("Return")
    orca.hear('"Cast Runes"', lambda said: said_in_order(said, "Cast Runes push button"))
    orca.quiet()
    s.desktop.key("space")
    orca.hear("the reading", lambda said: said_in_order(said, *layout.PLACES))
    orca.quiet()
    form = orca.reader.window(layout.MAIN_TITLE)
    runes = [find(form, "text", "Rune name, " + place)["text"] for place in layout.PLACES]

    # Past the five other commands and the six boxes to the runes; each rune's description, spoken
    # on opening down to its last sentence, where the box itself is spoken by its first line.
    s.desktop.key(*["Tab"] * 11)
    orca.quiet()
    wrapped = 0
    for place in layout.PLACES:
        s.desktop.key("Tab")
        orca.hear(f"the {place} rune", lambda said: said_in_order(said, place + ": "))
        heard = opens_and_speaks(orca, s, "Return", layout.DESC_TITLE, f"the {place} rune's description")
        text = spoken_text(find(orca.reader.window(layout.DESC_TITLE), "text", "Rune description")["text"])
        last_sentence = re.split(r"(?<=\.) ", text.rstrip("."))[-1]
        check(said_in_order(heard, layout.DESC_TITLE, last_sentence),
              f'the {place} rune\'s description opened as {heard}, without its last sentence "{last_sentence}"')
        box_line = heard[heard.index("Rune description read only text.") + 1:][:1]
        wrapped += bool(box_line) and len(box_line[0]) < len(text)
        s.desktop.key("Escape")
        s.desktop.wait_gone(layout.DESC_TITLE)
        orca.hear("the main window again", lambda said: said_in_order(said, layout.MAIN_TITLE))
        orca.quiet()
    check(wrapped, "no description took more than one line, so none was heard beyond its first")

    # On to Print Casting (Tab wraps round to Cast Runes): the report speaks the reading as it opens,
    # the right-hand place first, and Tab reaches each row's rune and description.
    s.desktop.key(*["Tab"] * 4)
    orca.hear('"Print Casting"', lambda said: said_in_order(said, "Print Casting push button"))
    reading = [f"{place}: {rune}" for place, rune in zip(reversed(layout.PLACES), reversed(runes))]
    for attempt in (1, 2):
        heard = opens_and_speaks(orca, s, "Return", layout.REPORT_TITLE, "the report")
        check(said_in_order(heard, layout.REPORT_TITLE, *reading),
              f"the report opened as {heard}, not with the reading {reading}")
        if attempt == 1:
            s.desktop.key(*["Tab"] * 3)
            orca.quiet()
            report = orca.reader.window(layout.REPORT_TITLE)
            for row in reading:
                s.desktop.key("Tab")
                heard = orca.hear(f'the picture "{row}"', lambda said: said_in_order(said, row))
                heard += orca.quiet()
                description = spoken_text(find(report, "image", row)["description"])
                check(description and said_in_order(heard, row, description),
                      f'Tab reached the picture "{row}" as {heard}, without its description "{description}"')
        # Back to the main window, whose focus is spoken again.
        s.desktop.key("alt+b")
        s.desktop.wait_gone(layout.REPORT_TITLE)
        heard = orca.hear("the main window after Back", lambda said: said_in_order(said, layout.MAIN_TITLE))
        heard += orca.quiet()
        check(said_in_order(heard, layout.MAIN_TITLE, "Print Casting push button"),
              f"after Back Orca said {heard}, not the focused command")
    heard = opens_and_speaks(orca, s, "Return", layout.REPORT_TITLE, "the report")

    # Print waits for the scheduler's 5 s, which is told: Qt sends no screen reader the busy state.
    s.desktop.key("alt+f", "p", "Return")
    heard = orca.hear("the print's failure", lambda said: said_in_order(said, "The form can't be printed."),
                      timeout=15)
    check(said_in_order(heard, "Printing", "The form can't be printed."), f"the print was spoken as {heard}")
    s.dismiss_message(layout.PROGRAM_TITLE)
    orca.quiet()

    # Printer SetUp, after the same wait: the file, then OK; the report's focus is spoken again. (Qt's
    # dialog gives Orca its printer list without a text it can speak; everything before is the program's.)
    orca.check_all_spoken()
    s.desktop.key("alt+f")
    orca.hear('"Printer SetUp"', lambda said: said_in_order(said, "Printer SetUp"))
    s.desktop.key("Return")
    s.window(layout.PRINTER_SETUP_TITLE, timeout=15)
    orca.hear("Printer SetUp", lambda said: said_in_order(said, layout.PRINTER_SETUP_TITLE))
    orca.quiet()
    # The file comes last among the printers; Orca does not speak a closed list's choice.
    s.desktop.key("End")
    orca.quiet()
    s.desktop.key("Return")
    s.desktop.wait_gone(layout.PRINTER_SETUP_TITLE)
    heard = orca.hear("the report after OK", lambda said: said_in_order(said, layout.REPORT_TITLE))
    heard += orca.quiet()
    check(said_in_order(heard, layout.REPORT_TITLE, "Name of Rora Vudure text."),
          f"after OK in Printer SetUp Orca said {heard}, not the focused box")

    # Print: where the page went.
    page = os.path.join(s.desktop.env["HOME"], "print.pdf")
    s.desktop.key("alt+f", "p", "Return")
    went = "The page went to the file print.pdf."
    orca.hear("where the page went", lambda said: said_in_order(said, went), timeout=15)
    check(os.path.isfile(page) and os.path.getsize(page) > 0, f"Orca said {went!r}, but {page} holds no page")
    silent.close()


reads_whole.time_limit = 200


# Ten tries with Orca's answers take half a minute on a quiet machine.
hears_fast_casts.time_limit = 150
