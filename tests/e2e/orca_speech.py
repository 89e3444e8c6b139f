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
        self._one_orca = open(os.path.join(tempfile.gettempdir(), "skaldra-orca.lock"), "a")
        fcntl.flock(self._one_orca, fcntl.LOCK_EX)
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


# Ten tries with Orca's answers take half a minute on a quiet machine.
hears_fast_casts.time_limit = 150
