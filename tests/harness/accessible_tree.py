"""The app's accessible tree as a screen reader reads it: atspi_tree.py,
run under Debian's python3 (where pyatspi lives), dumps it as JSON; these
read that dump, for the accessibility checks and scripts/accessible_tree.py."""
import os
import subprocess

from harness.processes import SYSTEM_PYTHON

ATSPI_TREE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "atspi_tree.py")


def dump_tree(pid, env, *activate):
    """The finished run of atspi_tree.py for the app `pid` (its JSON tree on
    standard output); `activate` names an object to activate first."""
    return subprocess.run([SYSTEM_PYTHON, ATSPI_TREE, str(pid), *activate], env=env, capture_output=True, text=True,
                          timeout=60)


def nodes(tree):
    """Every object of the tree, in document order."""
    yield tree
    for child in tree["children"]:
        yield from nodes(child)
