#!/usr/bin/python3
"""A screen reader's view of the program through AT-SPI, run by Debian's own Python, for which
python3-pyatspi is built; the scenarios call it as a separate program and read its JSON answer.

    reader.py tree
        The program's windows as AT-SPI gives them: role, name, description, extents on the screen,
        actions, text and children of every object.
    reader.py act WINDOW ROLE NAME_START ACTION [SECONDS]
        Does the named action of the first object in WINDOW with that role whose name begins with
        NAME_START, and lists the name and description changes and the objects shown that AT-SPI
        reported in the SECONDS after, each with the object's name and description as they are when
        it is heard.
    reader.py edit WINDOW ROLE NAME_START TEXT_FILE
        Asks the first such object to take the contents of TEXT_FILE as its whole text, through
        AT-SPI's editable text, as an assistive program can; answers whether it offers editing at all
        and the object's text after.
"""

import json
import sys

import pyatspi
from gi.repository import GLib

PROGRAM = "Skaldra"


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name == PROGRAM:
            return app
    return None


def describe(node):
    entry = {"role": node.getRoleName(), "name": node.name or "", "description": node.description or "",
             "busy": node.getState().contains(pyatspi.STATE_BUSY), "children": []}
    try:
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        entry["extents"] = [box.x, box.y, box.width, box.height]
    except NotImplementedError:
        pass
    try:
        action = node.queryAction()
        entry["actions"] = [action.getName(i) for i in range(action.nActions)]
    except NotImplementedError:
        entry["actions"] = []
    try:
        text = node.queryText()
        entry["text"] = text.getText(0, text.characterCount)
    except NotImplementedError:
        pass
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            entry["children"].append(describe(child))
    return entry


def windows():
    app = application()
    if app is None:
        return []
    return [describe(app.getChildAtIndex(i)) for i in range(app.childCount) if app.getChildAtIndex(i) is not None]


def find(node, role, name_start):
    """The first object of the role named exactly so, else the first whose name begins so."""
    return _find(node, role, lambda name: name == name_start) or _find(node, role, lambda name: name.startswith(name_start))


def _find(node, role, named):
    if node.getRoleName() == role and named(node.name or ""):
        return node
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        found = child is not None and _find(child, role, named)
        if found:
            return found
    return None


def target_in(window_name, role, name_start):
    """The control a command works on, and None; or None and what was missing."""
    app = application()
    window = next((app.getChildAtIndex(i) for i in range(app.childCount)
                   if app.getChildAtIndex(i).name == window_name), None) if app else None
    if window is None:
        return None, {"error": f'no window "{window_name}"'}
    target = find(window, role, name_start)
    if target is None:
        return None, {"error": f'no {role} named "{name_start}..." in "{window_name}"'}
    return target, None


def act(window_name, role, name_start, action_name, seconds):
    target, missing = target_in(window_name, role, name_start)
    if missing:
        return missing
    action = target.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if action_name not in names:
        return {"error": f'"{target.name}" offers {names}, not {action_name}'}

    events = []

    def heard(event):
        events.append({"type": event.type, "role": event.source.getRoleName(), "name": event.source.name or "",
                       "description": event.source.description or "", "detail": event.detail1})

    kinds = ["object:property-change:accessible-name", "object:property-change:accessible-description",
             "object:state-changed:showing"]
    pyatspi.Registry.registerEventListener(heard, *kinds)
    done = {}

    def go():
        done["result"] = bool(action.doAction(names.index(action_name)))
        return False

    GLib.idle_add(go)
    GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop() or False)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(heard, *kinds)
    return {"done": done.get("result", False), "events": events}


def edit(window_name, role, name_start, text_file):
    target, missing = target_in(window_name, role, name_start)
    if missing:
        return missing
    with open(text_file, encoding="utf-8") as contents:
        wanted = contents.read()
    try:
        target.queryEditableText().setTextContents(wanted)
        editable = True
    except NotImplementedError:
        editable = False
    text = target.queryText()
    return {"editable": editable, "text": text.getText(0, text.characterCount)}


def main(argv):
    if argv[1:2] == ["tree"]:
        answer = windows()
    elif argv[1:2] == ["act"] and len(argv) in (6, 7):
        answer = act(argv[2], argv[3], argv[4], argv[5], float(argv[6]) if len(argv) == 7 else 0.5)
    elif argv[1:2] == ["edit"] and len(argv) == 6:
        answer = edit(argv[2], argv[3], argv[4], argv[5])
    else:
        print(__doc__, file=sys.stderr)
        return 2
    json.dump(answer, sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
