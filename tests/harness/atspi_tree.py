"""Prints, as JSON, the accessible tree of the application whose process id
is given, as a screen reader finds it on the desktop's accessibility bus:
role, name, description, states, object attributes, the text and the place
on the screen of each object. Prints null while no such application is registered.

With --activate ROLE NAME it first performs the default action of the first
object with that role and name, as a screen reader does when the user
activates it, and prints the tree as it was before.

Runs under Debian's python3 (pyatspi), in the environment of the session bus
whose accessibility bus it should read.
Usage: atspi_tree.py PID [--activate ROLE NAME]"""
import json
import sys

import pyatspi

# The states a screen reader tells about the controls of this page.
STATES = ("editable", "focusable", "focused", "read-only", "selected", "sensitive", "showing")


def text_of(accessible):
    try:
        text = accessible.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, text.characterCount)


def extents_of(accessible):
    """(x, y, width, height) on the screen, or None for an object without a place."""
    try:
        box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    except NotImplementedError:
        return None
    return [box.x, box.y, box.width, box.height]


def describe(accessible):
    states = {pyatspi.stateToString(state) for state in accessible.getState().getStates()}
    return {
        "role": accessible.getRoleName(),
        "name": accessible.name,
        "description": accessible.description,
        "states": [name for name in STATES if name in states],
        "attributes": dict(pair.split(":", 1) for pair in accessible.getAttributes() if ":" in pair),
        "text": text_of(accessible),
        "extents": extents_of(accessible),
        "children": [describe(child) for child in accessible if child is not None],
    }


def find(accessible, role, name):
    if accessible.getRoleName() == role and accessible.name == name:
        return accessible
    for child in accessible:
        found = child is not None and find(child, role, name)
        if found:
            return found
    return None


def main():
    pid = int(sys.argv[1])
    desktop = pyatspi.Registry.getDesktop(0)
    application = next((app for app in desktop if app is not None and app.get_process_id() == pid), None)
    tree = None if application is None else describe(application)
    if application is not None and sys.argv[2:3] == ["--activate"]:
        target = find(application, sys.argv[3], sys.argv[4])
        if target is None or not target.queryAction().doAction(0):
            sys.exit(f"could not activate the {sys.argv[3]} {sys.argv[4]!r}")
    print(json.dumps(tree))


if __name__ == "__main__":
    main()
