"""Where the windows and controls stand, in twips as they were drawn, and their pixels on a screen of
120 dots per inch (12 twips to the pixel), the reference scale, or of any other resolution."""

import math
import os
import re
from dataclasses import dataclass

SCREEN_WIDTH, SCREEN_HEIGHT = 1280, 1024


REFERENCE_DPI = 120


def px(twips: int, dpi: int = REFERENCE_DPI) -> int:
    """The screen pixel of a twips value: the program lays out in the screen's own pixels, rounding
    halves up (Python's round() would take them to the even neighbour)."""
    return math.floor(twips * dpi / 1440 + 0.5)


@dataclass(frozen=True)
class Box:
    left: int
    top: int
    width: int
    height: int

    @property
    def pixels(self) -> "PixelBox":
        return self.at(REFERENCE_DPI)

    def at(self, dpi: int) -> "PixelBox":
        return PixelBox(px(self.left, dpi), px(self.top, dpi), px(self.width, dpi), px(self.height, dpi))


@dataclass(frozen=True)
class PixelBox:
    left: int
    top: int
    width: int
    height: int

    @property
    def right(self) -> int:
        return self.left + self.width

    @property
    def bottom(self) -> int:
        return self.top + self.height

    @property
    def centre(self) -> tuple:
        return self.left + self.width // 2, self.top + self.height // 2

    def offset(self, x: int, y: int) -> "PixelBox":
        return PixelBox(self.left + x, self.top + y, self.width, self.height)

    def inset(self, by: int) -> "PixelBox":
        return PixelBox(self.left + by, self.top + by, self.width - 2 * by, self.height - 2 * by)


# Main window: client area at a fixed place on the screen.
MAIN_TITLE = "Skaldra 1.10"
MAIN_CLIENT = Box(960, 1272, 7068, 4632)
MAIN_BACKGROUND = "008080"
def _main_window_controls() -> dict:
    """The main window's commands and boxes by name, with each command's caption, from the one
    table that the C++ tests and the screen meter read too (tests/support/ExpectedLayout.h)."""
    header = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "ExpectedLayout.h")
    with open(header, encoding="ascii") as table:
        rows = re.findall(r'\{"(\w+)", "([^"]*)", (\d+), (\d+), (\d+), (\d+)\},', table.read())
    if not rows:
        raise RuntimeError(f"no controls in {header}")
    return {name: (caption, Box(*map(int, box))) for name, caption, *box in rows}


_CONTROLS = _main_window_controls()
BUTTONS = {caption: box for caption, box in _CONTROLS.values() if caption}
IMAGES = [_CONTROLS[f"Image{slot}"][1] for slot in (1, 2, 3)]
NAMES = [_CONTROLS[f"Name{slot}"][1] for slot in (1, 2, 3)]
KEYWORDS = [_CONTROLS[f"Meaning{slot}"][1] for slot in (1, 2, 3)]
PLACES = ["Future Situation", "Action to Take", "Present Situation"]

# The rune description window: client area at a fixed place.
DESC_TITLE = "Skaldra - Rune Description"
DESC_CLIENT = Box(1140, 1512, 6696, 2448)
DESC_TEXT = Box(240, 240, 6135, 1095)
DESC_OK = Box(2400, 1800, 1695, 495)

# The About window: client area centred on the screen each time it is built.
ABOUT_TITLE = "About Skaldra 1.10"
ABOUT_CLIENT_SIZE = Box(0, 0, 6252, 4308)
ABOUT_OK = Box(600, 3000, 1815, 615)
# The About window's first lines, in reading order, with the maker's name (which the build names)
# after the first; a screen reader reads them with the rest.
ABOUT_OPENING = "Skaldra is written, carved and published by"
ABOUT_ADDRESS = ["7 Nowhere Yard, Wyrdwell Lane", "Hollow Ash, Midgard 0000"]
ABOUT_COMMENTS = ["Send comments and suggestions to:", "runes@ulmvale.invalid"]

# What a screen reader is told once Clear Reading has emptied the places.
READING_CLEARED = "Reading cleared."

# The report window and its editable boxes.
REPORT_TITLE = "Skaldra Output"
REPORT_CLIENT = Box(72, 504, 7572, 6108)
REPORT_CASTER = Box(2400, 720, 3855, 285)

# Qt's printer dialog, as Printer SetUp opens it.
PRINTER_SETUP_TITLE = "Printer Setup"

NOT_CAST_TITLE = "Runes not yet cast"
INSTRUCTIONS_TITLE = "How to cast the Runes"
# A message box without a title of its own carries the program's name.
PROGRAM_TITLE = "Skaldra"
