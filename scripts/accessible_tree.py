#!/usr/bin/env python3
"""Prints the calculator's main screen as a screen reader such as Orca finds
it: the app under a private X display and session bus with the desktop's
accessibility bus, its accessible tree read through AT-SPI, one indented line
per object (role, "name", description, states), once per language chosen
through the language select as a screen reader user chooses it.

Objects without a name, text or control role that hold a single child are
left out, so the listing shows the structure a listener hears.
Usage: PYTHONPATH=tests scripts/accessible_tree.py PROGRAM [LANGUAGE ...]
e.g.   PYTHONPATH=tests scripts/accessible_tree.py build/release/host/naltokavri EN DE
"""
import json
import os
import sys

from harness import x11
from harness.accessible_tree import dump_tree, nodes
from harness.display import Display, Profile, wait_until
from harness.processes import ProcessGroup
from harness.session_bus import SessionBus
from harness.window import TITLE

CONTROL_ROLES = {"entry", "push button", "link", "combo box", "menu item", "status bar"}
# States every shown object has; the listing names the others.
USUAL_STATES = {"sensitive", "showing"}


def read_tree(pid, env, *activate):
    dump = dump_tree(pid, env, *activate)
    dump.check_returncode()
    return json.loads(dump.stdout)


def choose_language(pid, env, code):
    """Activates the language select's option `code` once the page is there,
    as a screen reader user does, and waits until the page's names follow."""
    def option_there():
        tree = read_tree(pid, env)
        return tree if tree and any(node["role"] == "menu item" and node["name"] == code for node in nodes(tree)) else None
    # Activating the option that is already chosen would choose none.
    if selected_language(wait_until(option_there, 90, f"the language option {code}", interval=0.5)) != code:
        read_tree(pid, env, "--activate", "menu item", code)
        wait_until(lambda: selected_language(read_tree(pid, env)) == code, 30, f"the page in {code}", interval=0.5)


def selected_language(tree):
    return next((node["name"] for node in nodes(tree) if node["role"] == "menu item" and "selected" in node["states"]),
                None)


def shown_text(node):
    """The object's text without the marks that stand for its children."""
    return " ".join((node["text"] or "").replace("\ufffc", " ").split())


def telling(node):
    return node["name"] or shown_text(node) or node["role"] in CONTROL_ROLES or len(node["children"]) != 1


def listing(node, depth=0):
    """The indented lines of `node` and its children."""
    if not telling(node):
        return listing(node["children"][0], depth)
    parts = [node["role"]]
    if node["name"]:
        parts.append(f'"{node["name"]}"')
    if node["description"]:
        parts.append(f'({node["description"]})')
    text = shown_text(node)
    if text and text != node["name"]:
        parts.append(f'text "{text}"')
    if node["attributes"].get("live"):
        parts.append(f'live={node["attributes"]["live"]}')
    states = [state for state in node["states"] if state not in USUAL_STATES]
    if states:
        parts.append("[" + ", ".join(states) + "]")
    lines = ["  " * depth + " ".join(parts)]
    for child in node["children"]:
        lines += listing(child, depth + 1)
    return lines


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    program, languages = os.path.abspath(sys.argv[1]), sys.argv[2:] or ["EN"]
    profile = Profile()
    with Display() as display:
        bus = SessionBus(profile.environment(display.name))
        try:
            bus.accessibility_bus_address()
            with ProcessGroup([program], bus.env) as app:
                wait_until(lambda: x11.find_window(display.name, TITLE), 60, "the window")
                for language in languages:
                    choose_language(app.pid, bus.env, language)
                    print(f"--- {language}")
                    print("\n".join(listing(read_tree(app.pid, bus.env))))
        finally:
            bus.end()
            profile.cleanup()


if __name__ == "__main__":
    main()
