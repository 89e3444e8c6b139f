"""What a person does with Skaldra and what they must then see, one scenario per function.

Each scenario gets a Session on a fresh desktop; it fails by raising ScenarioFailure with what went
wrong."""

import difflib
import os
import re
import subprocess
import time
from dataclasses import astuple

import layout
from harness import ScenarioFailure, ScenarioSkipped, check, wait_until
from orca_speech import hears_fast_casts, reads_whole, speaks
from screen import OCR_ENV, describe, fraction, is_wood, mean, near, rgb
from screen_reader import screen_reader, screen_reader_during_a_print

SCENARIOS = {}


def scenario(function):
    """Registers a scenario under its function's name."""
    SCENARIOS[function.__name__] = function
    return function


def at_dpi(name: str, dpi: int, function, scale_factor: int = 1, window_manager: str = "openbox"):
    """Registers a scenario that runs on a screen of the given resolution, under the given window
    manager, the program started with Qt's scale factor when one is given."""
    def run(s):
        function(s)
    run.dpi = dpi
    run.scale_factor = scale_factor
    run.window_manager = window_manager
    if hasattr(function, "time_limit"):
        run.time_limit = function.time_limit
    SCENARIOS[name] = run


TEAL = rgb(layout.MAIN_BACKGROUND)


def is_teal(colour) -> bool:
    return near(colour, TEAL, 6)


# --- steps shared by the scenarios -----------------------------------------------------------

def words(text):
    """A text's words in lower case, without punctuation: what is compared of text read by OCR."""
    return " ".join(re.findall(r"[a-z0-9]+", text.lower()))


def start(s, env: dict = None):
    """Starts the program and closes the About window it opens with OK, so that it covers nothing
    the scenario looks at."""
    main = s.start_program(env)
    about = s.window(layout.ABOUT_TITLE)
    s.press_ok(about, layout.ABOUT_OK)
    s.desktop.wait_gone(layout.ABOUT_TITLE)
    s.settle()
    return main


def image_area(main, slot: int):
    """The inside of a slot's image box on the screen, clear of its one-pixel border."""
    return layout.IMAGES[slot].pixels.offset(main.area.left, main.area.top).inset(2)


def tiles(s, main, step):
    shot = s.look(step)
    return [shot.region_bytes(*astuple(image_area(main, slot))) for slot in range(3)], shot


def check_tiles_shown(main, shot):
    for slot, place in enumerate(layout.PLACES):
        pixels = shot.region(*astuple(image_area(main, slot)))
        teal, wood = fraction(pixels, is_teal), fraction(pixels, is_wood)
        check(teal <= 0.15, f"the {place} image box is {teal:.0%} background after a cast: no tile fills it")
        check(wood >= 0.5, f"the {place} image box shows no wooden tile: only {wood:.0%} of it is wood-coloured"
                           f" (mean colour {describe(mean(pixels))})")


def cast(s, main, step):
    s.click_button(main, "Cast Runes")
    s.settle()
    return tiles(s, main, step)


def edge(shot, x, y, dx, dy, limit=400):
    """Walks from x, y in steps of dx, dy to the last pixel before the main window's background."""
    for _ in range(limit):
        if is_teal(shot.pixel(x + dx, y + dy)):
            return x, y
        x, y = x + dx, y + dy
    raise ScenarioFailure(f"no background found walking from {x},{y}")


# --- start-up --------------------------------------------------------------------------------

@scenario
def startup_main_window(s):
    """The main window opens at its fixed place and size with its six buttons where they belong."""
    main = s.start_program()
    shot = s.look("after start-up")
    check(s.desktop.state(main) == "Normal", f"the main window is {s.desktop.state(main)}, not shown normally")
    s.check_client_area(main, layout.MAIN_CLIENT.pixels, "main window")

    # The strip between the left and middle columns of buttons holds nothing but background.
    background = shot.region(main.area.left + 150, main.area.top + 10, 40, 130)
    check(fraction(background, is_teal) >= 0.95,
          f"the main window's background is {describe(mean(background))}, not #{layout.MAIN_BACKGROUND}")

    for caption, box in layout.BUTTONS.items():
        want = box.pixels.offset(main.area.left, main.area.top)
        x, y = want.centre
        check(not is_teal(shot.pixel(x, y)), f'no "{caption}" button at {x},{y}')
        left, _ = edge(shot, x, y, -1, 0)
        right, _ = edge(shot, x, y, 1, 0)
        _, top = edge(shot, x, y, 0, -1)
        _, bottom = edge(shot, x, y, 0, 1)
        got = (left, top, right + 1 - left, bottom + 1 - top)
        check(all(abs(a - b) <= 1 for a, b in zip(got, astuple(want))),
              f'the "{caption}" button stands at {got[0]},{got[1]} size {got[2]}x{got[3]}, '
              f"expected {want.left},{want.top} size {want.width}x{want.height}")
        shown = shot.read_text(*astuple(want.inset(3)), lines=2)
        check(difflib.SequenceMatcher(None, words(shown), words(caption)).ratio() >= 0.85,
              f'the button at {want.left},{want.top} reads "{" ".join(shown.split())}", not "{caption}"')


@scenario
def startup_about_window(s):
    """The About window opens centred on the screen together with the main window, in front of it."""
    main = s.start_program()
    about = s.window(layout.ABOUT_TITLE)
    s.settle()
    s.look("after start-up")
    check(main.viewable and s.window(layout.MAIN_TITLE).viewable, "the main window is not mapped")
    s.check_centred(about, layout.ABOUT_CLIENT_SIZE.pixels, "About window")
    check(s.on_top_of(about, main), "the About window is behind the main window")
    check(s.count(layout.ABOUT_TITLE) == 1, "more than one About window")


# --- casting ---------------------------------------------------------------------------------

@scenario
def cast_with_mouse(s):
    """The image boxes are empty at start; "Cast Runes" fills them with three different wooden
    tiles; casting again changes them."""
    main = start(s)
    _, shot = tiles(s, main, "before the cast")
    for slot, place in enumerate(layout.PLACES):
        pixels = shot.region(*astuple(image_area(main, slot)))
        check(fraction(pixels, is_teal) >= 0.98, f"the {place} image box is not empty before any cast")

    first, shot = cast(s, main, "after the first cast")
    check_tiles_shown(main, shot)
    check(len(set(first)) == 3, "two places show the same tile: a casting draws three different runes")

    # A new casting repeats the last one exactly only once in many thousand times; a third cast
    # keeps that chance from failing the test.
    for attempt in ("after the second cast", "after the third cast"):
        second, shot = cast(s, main, attempt)
        check_tiles_shown(main, shot)
        if second != first:
            break
    else:
        raise ScenarioFailure("casting again leaves all three tiles unchanged")


# --- rune panels -----------------------------------------------------------------------------

def read_names(main, shot):
    """The DisplayNames in the three name boxes, as read off the screen."""
    return [shot.read_text(*astuple(box.pixels.offset(main.area.left, main.area.top).inset(2)))
            for box in layout.NAMES]


def check_describes(shot, desc, name, place):
    """The description window's text is that of the named rune: it opens with the rune's name, and
    with " - reversed - " exactly when the DisplayName carries " (R)"."""
    text = shot.read_text(*astuple(layout.DESC_TEXT.pixels.offset(desc.area.left, desc.area.top).inset(3)), lines=3)
    # OCR confuses i and l, and may read the text cursor before the first letter as one of them.
    rune, reversed_name = words(name).split(" ")[0].replace("l", "i"), "(R)" in name
    opening = words(text).split(" ")[:3]
    first = opening[0].replace("l", "i") if opening else ""
    likeness = max(difflib.SequenceMatcher(None, rune, candidate).ratio() for candidate in (first, first[1:]))
    check(rune in first or likeness >= 0.8,
          f'the description window shows "{text[:80]}", not the description of "{name}" in the {place} place')
    check(("reversed" in opening) == reversed_name,
          f'the description window shows "{text[:80]}" for "{name}": upright and reversed are mixed up')


@scenario
def rune_click_before_and_after_cast(s):
    """A click on a rune warns before a cast, and after it opens the one description window with
    that rune's description."""
    main = start(s)
    s.desktop.click_at(main, layout.IMAGES[0].pixels)
    warning = s.window(layout.NOT_CAST_TITLE)
    s.settle()
    shot = s.look("click before the cast")
    check(s.count(layout.DESC_TITLE) == 0, "a description window opened although no runes are cast")
    # The box is as wide as its title needs: the window manager shows the title whole. (The title
    # bar is read above the client area, clear of the frame's edges, which OCR takes for letters.)
    _, _, top, _ = s.desktop.frame_extents(warning)
    title = shot.read_text(warning.area.left, warning.area.top - top, warning.area.width, top)
    check(words(layout.NOT_CAST_TITLE) in words(title), f'the warning\'s title bar reads "{title.strip()}"')
    s.dismiss_message(layout.NOT_CAST_TITLE)

    _, shot = cast(s, main, "after the cast")
    names = read_names(main, shot)
    s.desktop.click_at(main, layout.IMAGES[0].pixels)
    desc = s.window(layout.DESC_TITLE)
    s.settle()
    shot = s.look("description of the left rune")
    check(s.count(layout.NOT_CAST_TITLE) == 0, "the warning came although runes are cast")
    s.check_client_area(desc, layout.DESC_CLIENT.pixels, "description window")
    check_describes(shot, desc, names[0], layout.PLACES[0])

    s.desktop.click_at(main, layout.IMAGES[2].pixels)
    s.settle()
    shot = s.look("description of the right rune")
    again = s.window(layout.DESC_TITLE)
    check(again.id == desc.id, "the second click built a new description window instead of reusing the open one")
    s.check_client_area(again, layout.DESC_CLIENT.pixels, "description window after the second click")
    check(s.on_top_of(again, main), "the description window was not brought in front of the main window")
    check_describes(shot, again, names[2], layout.PLACES[2])

    s.press_ok(again, layout.DESC_OK)
    s.desktop.wait_gone(layout.DESC_TITLE)


@scenario
def double_click_explains_place(s):
    """A double-click on a rune opens its description and shows the help box titled with its
    place's name."""
    main = start(s)
    cast(s, main, "after the cast")
    for slot, place in enumerate(layout.PLACES):
        s.desktop.activate(main)
        s.desktop.click_at(main, layout.IMAGES[slot].pixels, repeat=2)
        s.window(place)
        s.look(f"double-click on {place}")
        # The first click of the two is a click of its own: it opened the description window, which
        # the second click, landing on the main window, put behind it.
        check(s.count(layout.DESC_TITLE) == 1, f"the first click of the double-click on the {place} rune "
                                               "opened no description window")
        for other in layout.PLACES:
            check(other == place or s.count(other) == 0, f'a help box "{other}" came for the {place} rune')
        s.dismiss_message(place)


def changed(s, region, before):
    """A screenshot in which the region no longer shows these pixels, or None."""
    shot = s.desktop.screenshot()
    return shot if shot.region_bytes(*region) != before else None


def keyword_reads_whole(s):
    """Dagaz's keyword, the widest of the 25, reads whole in its box after a cast, and again once Tab
    has passed through the boxes: "Breakthrough", not "Breakthroug" with half an h. The program casts by chance, so it is cast until Dagaz falls:
    each cast shows it with a chance of 3 in 25, and the time allowed holds a hundred casts and more
    even on a busy machine."""
    main = start(s)
    names = [box.at(s.layout_dpi).offset(main.area.left, main.area.top).inset(2) for box in layout.NAMES]
    keywords = [box.at(s.layout_dpi).offset(main.area.left, main.area.top).inset(2) for box in layout.KEYWORDS]
    # The three name boxes and the background between them, read as one line.
    strip = (names[0].left, names[0].top, names[2].right - names[0].left, names[0].height)
    deadline = time.monotonic() + keyword_reads_whole.time_limit - 15
    shot = s.desktop.screenshot()
    casts = 0
    while time.monotonic() < deadline:
        before = shot.region_bytes(*strip)
        s.click_button(main, "Cast Runes")
        casts += 1
        try:
            shot = wait_until(lambda: changed(s, strip, before), "the names of a new cast", timeout=2)
        except ScenarioFailure:
            continue  # the same three names again
        if "dagaz" not in words(shot.read_text(*strip)):
            continue
        s.settle()
        shot = s.look(f"Dagaz cast at {s.layout_dpi} dpi")
        read = [words(shot.read_text(*astuple(box))) for box in names]
        check("dagaz" in read, f"the name boxes read {read}, none of them Dagaz alone")
        slot = read.index("dagaz")
        keyword = shot.read_text(*astuple(keywords[slot]))
        check(words(keyword) == "breakthrough",
              f'at {s.layout_dpi} dpi Dagaz\'s keyword box in the {layout.PLACES[slot]} place reads "{keyword}", '
              f'not "Breakthrough"')
        # Tab from Cast Runes past the five other commands and the six boxes, onto the first rune:
        # a box the focus has left shows its text from the first character again.
        for _ in range(12):
            s.desktop.key("Tab")
        s.settle()
        shot = s.look(f"Tab passed through the boxes at {s.layout_dpi} dpi")
        keyword = shot.read_text(*astuple(keywords[slot]))
        check(words(keyword) == "breakthrough",
              f'at {s.layout_dpi} dpi after Tab Dagaz\'s keyword box reads "{keyword}", not "Breakthrough"')
        return
    raise ScenarioFailure(f"Dagaz did not fall in {casts} casts")


keyword_reads_whole.time_limit = 110


# --- the About window's life -----------------------------------------------------------------

@scenario
def minimise_and_restore(s):
    """Minimising and restoring the main window shows the About window, again after OK, never twice."""
    main = s.start_program()
    about = s.window(layout.ABOUT_TITLE)
    s.press_ok(about, layout.ABOUT_OK)
    s.desktop.wait_gone(layout.ABOUT_TITLE)

    for round_trip in (1, 2):
        s.desktop.minimise(main)
        wait_until(lambda: s.desktop.state(main) == "Iconic", "the main window to be minimised")
        about = s.window(layout.ABOUT_TITLE)
        s.settle()
        s.look(f"minimised, round {round_trip}")
        s.check_centred(about, layout.ABOUT_CLIENT_SIZE.pixels, "About window after minimising")

        s.desktop.restore(main)
        s.settle()
        s.look(f"restored, round {round_trip}")
        about = s.window(layout.ABOUT_TITLE)
        check(s.on_top_of(about, main), "after restoring, the About window is behind the main window")
        s.check_client_area(s.window(layout.MAIN_TITLE), layout.MAIN_CLIENT.pixels, "restored main window")

        s.press_ok(about, layout.ABOUT_OK)
        s.desktop.wait_gone(layout.ABOUT_TITLE)


def minimise_and_see_it_back(s, window, what: str):
    """Asks the window manager to minimise a fixed dialog, as its minimise button does; the window
    must be back on the screen at its place once all has settled."""
    s.desktop.run(["xdotool", "windowminimize", str(window.id)])
    s.settle()
    s.look(f"{what} after minimising")
    again = s.desktop.window(window.id)
    check(s.desktop.state(window) == "Normal" and again is not None and again.viewable,
          f"the {what} stayed minimised (state {s.desktop.state(window)})")
    check(again.area == window.area, f"the {what} came back at {again.area}, not at {window.area}")


@scenario
def fixed_dialogs_come_back_when_minimised(s):
    """Openbox offers a minimise button on the fixed dialogs all the same. Neither has a task bar
    entry to come back from, so each comes back at once; closing the main window then leaves the
    description window on the screen, never a program running with nothing to show."""
    main = s.start_program()
    minimise_and_see_it_back(s, s.window(layout.ABOUT_TITLE), "About window")
    s.press_ok(s.window(layout.ABOUT_TITLE), layout.ABOUT_OK)
    s.desktop.wait_gone(layout.ABOUT_TITLE)

    cast(s, main, "after the cast")
    s.desktop.click_at(main, layout.IMAGES[0].pixels)
    desc = s.window(layout.DESC_TITLE)
    s.settle()
    minimise_and_see_it_back(s, desc, "description window")

    s.desktop.click_close_button(main)
    s.desktop.wait_gone(layout.MAIN_TITLE)
    s.settle()
    s.look("main window closed")
    check(s.running(), f"the program ended (code {s.process.returncode}) while the description window was open")
    s.press_ok(s.window(layout.DESC_TITLE), layout.DESC_OK)
    code = s.exit_code(5)
    check(code == 0, f"the program ended with code {code}, not 0")


@scenario
def close_main_with_about_open(s):
    """Closing the main window leaves the About window up and the program running until OK."""
    main = s.start_program()
    s.window(layout.ABOUT_TITLE)
    s.desktop.click_close_button(main)
    s.desktop.wait_gone(layout.MAIN_TITLE)
    s.settle()
    s.look("main window closed")
    check(s.running(), f"the program ended (code {s.process.returncode}) while the About window was open")
    about = s.window(layout.ABOUT_TITLE)
    s.press_ok(about, layout.ABOUT_OK)
    code = s.exit_code(5)
    check(code == 0, f"the program ended with code {code}, not 0")


# --- the report and the printer --------------------------------------------------------------

def new_pdfs(folder, since):
    """PDFs the printer wrote into folder since the given time."""
    if not os.path.isdir(folder):
        return []
    paths = (os.path.join(folder, name) for name in os.listdir(folder) if name.endswith(".pdf"))
    return sorted(p for p in paths if os.path.getmtime(p) >= since)


def read_page(pdf, work_dir):
    """The words on the printed page as a person reads them: the page is rendered and read by OCR,
    since the print path turns text into glyph outlines that carry no text of their own."""
    image = os.path.join(work_dir, "page")
    render = subprocess.run(["pdftoppm", "-r", "600", "-gray", "-png", "-singlefile", "-f", "1", "-l", "1", pdf, image],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if render.returncode != 0:
        return None  # still being written
    ocr = subprocess.run(["tesseract", image + ".png", "-"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                         env=OCR_ENV)
    return words(ocr.stdout.decode(errors="replace")) if ocr.returncode == 0 else None


def shows(page, entry):
    """Whether the page's words hold the entry, allowing a reading slip in one letter of ten."""
    wanted = words(entry)
    if wanted in page:
        return True
    size = len(wanted)
    return any(difflib.SequenceMatcher(None, wanted, page[at:at + size]).ratio() >= 0.9
               for at in range(0, max(1, len(page) - size + 1)))


def report_page_at_its_place(s, env: dict = None):
    """The report's client area, the white page below the menu bar, opens at its place: its first
    row on the screen's row of 504 twips, as wide and as high as the layout, the window ending with
    it; the menu bar has whatever height the window's layout gives it. Where the window manager's
    title bar is taller than the room above the menu bar, the window comes down just as far as
    puts the title bar's top on the screen's first row."""
    main = start(s, env)
    cast(s, main, "after the cast")
    s.click_button(main, "Print Casting")
    report = s.window(layout.REPORT_TITLE)
    s.settle()
    shot = s.look("report open")
    want = layout.REPORT_CLIENT.at(s.layout_dpi)
    # Left of the date box and of every row label the page shows its own white from top to bottom.
    x = report.area.left + 5
    white = [y for y in range(report.area.top, report.area.bottom) if shot.pixel(x, y) == (255, 255, 255)]
    check(bool(white), "the report shows no white page")
    # The frame as it stands on the screen: twm names no frame extents.
    frame_top = s.desktop.frame(report).top
    check(frame_top >= 0, f"the report's frame starts at row {frame_top}, above the screen: its title bar is cut off")
    lowered = white[0] - want.top if frame_top == 0 else 0
    got = (report.area.left, white[0], report.area.width, white[-1] + 1 - white[0])
    check(got == (want.left, want.top + lowered, want.width, want.height)
          and white == list(range(white[0], white[-1] + 1)),
          f"the report's page stands at {got[0]},{got[1]} size {got[2]}x{got[3]}, "
          f"expected {want.left},{want.top} size {want.width}x{want.height}, lowered only as far as its "
          f"title bar needs (the frame starts at row {frame_top})")
    check(lowered >= 0, f"the report's page stands {-lowered} rows above its place")
    check(report.area.bottom == want.bottom + lowered,
          f"the report window ends at row {report.area.bottom}, its page at {want.bottom + lowered}")


@scenario
def report_page(s):
    report_page_at_its_place(s)


@scenario
def report_page_windows_style(s):
    """Under Qt's Windows style, whose menu bar the layout makes a pixel taller than its size hint."""
    report_page_at_its_place(s, {"QT_STYLE_OVERRIDE": "windows"})


@scenario
def print_casting_from_keyboard(s):
    """The report is typed into and printed from the keyboard; the test printer's page has the text."""
    out = os.environ.get("SKALDRA_TEST_PDF_DIR", "")
    if not out or not os.environ.get("CUPS_SERVER"):
        # scripts/test starts the test printer, and fails the run as root when it cannot.
        raise ScenarioSkipped("no test printer: CUPS_SERVER and SKALDRA_TEST_PDF_DIR are not set")
    since = time.time() - 1

    main = start(s)
    cast(s, main, "after the cast")
    s.click_button(main, "Print Casting")
    report = s.window(layout.REPORT_TITLE)
    s.desktop.activate(report)
    s.settle()

    # The number tells this run's page apart from those the other printing tests deliver meanwhile.
    stamp = str(os.getpid())
    typed = [f"Ingrid Tallowmere {stamp}", "Oskar Fenwhistle", "Will the ferry sail by midsummer?"]
    s.desktop.type(typed[0])
    s.desktop.key("Tab")
    s.desktop.type(typed[1])
    s.desktop.key("Tab")
    s.desktop.type(typed[2])
    s.settle()
    s.look("report typed into")

    # Alt+F opens File with its first entry, "&Printer SetUp", selected. Both entries carry P, so P
    # only moves the selection on to the next of them, "&Print", and Return chooses it.
    s.desktop.key("alt+f")
    s.settle()
    s.desktop.key("p")
    s.settle()
    s.look("File menu on Print")
    s.desktop.key("Return")

    pages = {}

    def our_page():
        for pdf in new_pdfs(out, since):
            if pages.get(pdf) is None:
                pages[pdf] = read_page(pdf, s.work_dir)
            if pages[pdf] and shows(pages[pdf], typed[0]):
                return pdf
        return None

    try:
        pdf = wait_until(our_page, "the test printer to deliver a page with the typed caster's name",
                         timeout=25, interval=0.5)
    except ScenarioFailure:
        s.look("no page printed")
        check(s.count("Skaldra") == 0, 'printing failed: the message box "Skaldra" came up')
        seen = {os.path.basename(p): (text or "")[:200] for p, text in pages.items()}
        raise ScenarioFailure(f"no printed page with the typed texts arrived in {out}; new pages there: {seen}")
    for entry in typed[1:]:
        check(shows(pages[pdf], entry), f'the printed page lacks the typed "{entry}"; it reads: {pages[pdf][:300]!r}')
    for printed in ("Skaldra 1.0", "Name of Wisdom Seeker", "Present Situation", "Action to Take", "Future Situation"):
        check(shows(pages[pdf], printed), f'the printed page lacks the report\'s "{printed}"; it reads: {pages[pdf][:300]!r}')
    s.settle()
    s.look("after printing")
    check(s.running(), f"the program ended (code {s.process.returncode}) after printing")
    check(s.count("Skaldra") == 0, 'a message box "Skaldra" came up although the page printed')
    check(s.window(layout.REPORT_TITLE).id == report.id, "the report window changed while printing")


# --- ending ----------------------------------------------------------------------------------

@scenario
def exit_with_all_windows_open(s):
    """"Exit Program" with all four windows up closes every one and ends the program at once."""
    main = s.start_program()
    s.window(layout.ABOUT_TITLE)
    cast(s, main, "after the cast")
    s.click_button(main, "Print Casting")
    s.window(layout.REPORT_TITLE)
    s.desktop.activate(main)
    s.desktop.click_at(main, layout.IMAGES[0].pixels)
    s.window(layout.DESC_TITLE)
    s.settle()
    s.look("all four windows open")
    for title in (layout.MAIN_TITLE, layout.ABOUT_TITLE, layout.DESC_TITLE, layout.REPORT_TITLE):
        check(s.count(title) == 1, f'the window "{title}" is not open before "Exit Program"')

    s.desktop.activate(main)
    pressed = time.monotonic()
    s.click_button(main, "Exit Program")
    code = s.exit_code(3)
    took = time.monotonic() - pressed
    check(code == 0, f"the program ended with code {code}, not 0")
    check(took < 2, f"the program took {took:.1f} s to end")
    for title in (layout.MAIN_TITLE, layout.ABOUT_TITLE, layout.DESC_TITLE, layout.REPORT_TITLE):
        check(s.count(title) == 0, f'the window "{title}" is still on the screen after "Exit Program"')


# --- message boxes at every scale --------------------------------------------------------------

def ink_rows(shot, left, top, width, height):
    """The runs of rows, as (top, height), that hold dark pixels: the lines of text in a region."""
    runs, start_row = [], None
    for y in range(top, top + height + 1):
        dark = y < top + height and any(sum(shot.pixel(x, y)) < 330 for x in range(left, left + width))
        if dark and start_row is None:
            start_row = y
        elif not dark and start_row is not None:
            runs.append((start_row, y - start_row))
            start_row = None
    return runs


def icon_size(shot, area):
    """The side of the stop icon's coloured disc, in the left third of a message box."""
    xs, ys = [], []
    for y in range(area.top, area.bottom):
        for x in range(area.left, area.left + area.width // 3):
            red, green, blue = shot.pixel(x, y)
            if red > 150 and red - max(green, blue) > 60:
                xs.append(x)
                ys.append(y)
    return max(max(xs) - min(xs), max(ys) - min(ys)) + 1 if xs else 0


def read_message_box(s, title: str, step: str) -> dict:
    """What a message box shows: its title bar read by OCR, its icon's size and its prompt's lines
    (the rows of text above the OK button's caption, which is the last)."""
    def framed():
        box = s.window(title)
        frame = s.desktop.frame(box)
        return (box, frame) if frame.top >= 0 and box.area.top > frame.top else None

    # A window manager on a busy machine may take a moment to frame and place the box.
    wait_until(framed, f'the "{title}" box to stand on the screen with its title bar')
    s.settle()
    shot = s.look(step)
    box, frame = framed() or (s.window(title), s.desktop.frame(s.window(title)))
    bar = box.area.top - frame.top
    icon = icon_size(shot, box.area)
    text_left = box.area.left + box.area.width // 5 if icon else box.area.left + 4
    rows = [run for run in ink_rows(shot, text_left, box.area.top, box.area.right - 4 - text_left, box.area.height)
            if run[1] >= 4]
    seen = {"title": shot.read_text(frame.left, frame.top + 1, frame.width, bar - 1), "icon": icon,
            "lines": len(rows) - 1, "frame": frame}
    s.dismiss_message(title)
    return seen


def message_boxes_at(program: str, work_dir: str, dpi: int, shots: list) -> dict:
    """Opens the warning of Print Casting before a cast and the casting instructions on a desktop of
    this resolution and reads both."""
    from session import Session
    os.makedirs(work_dir, exist_ok=True)
    session = Session(program, work_dir, dpi)
    try:
        with session:
            main = start(session)
            session.click_button(main, "Print Casting")
            warning = read_message_box(session, layout.NOT_CAST_TITLE, f"warning at {dpi} dpi")
            session.click_button(main, "Rune Casting Instructions")
            instructions = read_message_box(session, layout.INSTRUCTIONS_TITLE, f"instructions at {dpi} dpi")
            return {"warning": warning, "instructions": instructions}
    finally:
        shots.extend(session.shots)
        # The desktop's logs go with the scenario's own, named by their resolution.
        for log in os.listdir(work_dir):
            if log.endswith(".log"):
                os.replace(os.path.join(work_dir, log), os.path.join(os.path.dirname(work_dir), f"{dpi}-dpi-{log}"))


@scenario
def message_boxes_scale_with_the_screen(s):
    """At 96, 120, 144 and 192 dpi a message box shows its title whole, an icon the screen's size
    (Qt's 32 pixels at 96 dpi, grown with the dpi) and its prompt on as many lines as at 120 dpi,
    the reference scale; and it fits the screen with its frame."""
    seen = {dpi: message_boxes_at(s.program, os.path.join(s.work_dir, f"at-{dpi}"), dpi, s.shots)
            for dpi in (120, 96, 144, 192)}
    for dpi, boxes in seen.items():
        for name, box in boxes.items():
            title = layout.NOT_CAST_TITLE if name == "warning" else layout.INSTRUCTIONS_TITLE
            # OCR may run the title bar's words together.
            check(words(title).replace(" ", "") in words(box["title"]).replace(" ", ""), f'at {dpi} dpi the {name}\'s title bar reads "{box["title"]}"')
            frame = box["frame"]
            check(frame.left >= 0 and frame.top >= 0 and frame.right <= layout.SCREEN_WIDTH
                  and frame.bottom <= layout.SCREEN_HEIGHT, f"at {dpi} dpi the {name} box ({frame}) leaves the screen")
            check(box["lines"] == seen[120][name]["lines"],
                  f'at {dpi} dpi the {name}\'s prompt takes {box["lines"]} lines, at 120 dpi {seen[120][name]["lines"]}')
        # Qt's stop icon is a disc that fills its 32 pixels but for a pixel's rim.
        wanted = 32 * dpi / 96
        check(abs(boxes["warning"]["icon"] - wanted) <= 3,
              f'at {dpi} dpi the stop icon is {boxes["warning"]["icon"]} pixels across, not about {wanted:g}')
    check(seen[120]["warning"]["lines"] == 1, "at 120 dpi the warning takes more than one line")


message_boxes_scale_with_the_screen.time_limit = 110


for dpi in (96, 120, 144, 192):
    at_dpi(f"keyword_reads_whole_at_{dpi}_dpi", dpi, keyword_reads_whole)
# Openbox's title bar at 96 dpi is taller than the room the report leaves above its menu bar.
at_dpi("report_page_at_96_dpi", 96, report_page_at_its_place)
# twm names no frame extents, and fluxbox names none for a window it has not yet mapped: the report
# is framed as the main window is, its title bar on the screen and its page where it belongs.
at_dpi("report_page_under_twm_at_96_dpi", 96, report_page_at_its_place, window_manager="twm")
at_dpi("report_page_under_twm_at_144_dpi", 144, report_page_at_its_place, window_manager="twm")
at_dpi("report_page_under_fluxbox_at_96_dpi", 96, report_page_at_its_place, window_manager="fluxbox")
at_dpi("screen_reader_at_96_dpi", 96, screen_reader)
at_dpi("screen_reader_at_120_dpi", 120, screen_reader)
at_dpi("screen_reader_at_144_dpi", 144, screen_reader)
at_dpi("screen_reader_at_192_dpi", 192, screen_reader)
at_dpi("screen_reader_at_96_dpi_scaled_by_2", 96, screen_reader, scale_factor=2)
# icewm tells a fixed dialog it stands lower than it does as it first frames it.
at_dpi("screen_reader_under_icewm", 120, screen_reader, window_manager="icewm")
at_dpi("screen_reader_during_a_print", 120, screen_reader_during_a_print)
at_dpi("orca_speaks_at_120_dpi", 120, speaks)
at_dpi("orca_speaks_at_192_dpi", 192, speaks)
at_dpi("orca_hears_fast_casts", 120, hears_fast_casts)
at_dpi("orca_reads_whole", 120, reads_whole)
