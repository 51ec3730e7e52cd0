"""The table of which backend honours which window setting
(host/shell/window_setting_support.h) says what the code does: every member
of the window record has one row, and a backend that reads a setting is
listed as honouring it, one that does not as ignoring it. A backend that
starts or stops reading a setting fails this check until the table says so.

A setting counts as read by a part when its sources name it as a member of
a window record (`settings.NAME`, or `window.NAME` for the core's loop over
the configured windows)."""

import glob
import os
import re
import unittest

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SHELL = os.path.join(REPO, "host", "shell")


def read(path):
    with open(path, encoding="utf-8") as file:
        return file.read()


def record_members():
    source = read(os.path.join(REPO, "host", "config", "window_settings.h"))
    body = source[source.index("struct WindowSettings {"):]
    body = body[:body.index("};")]
    return re.findall(r"^\s+[\w:<>]+\s+(\w+)(?:\s*=[^;]*)?;", body, re.M)


def members_read(paths, members):
    named = set()
    for path in paths:
        named |= set(re.findall(r"\b(?:settings|window)\.(\w+)\b", read(path)))
    return named & set(members)


def table():
    rows = re.findall(r'\{"(\w+)", HonouredBy::(\w+), "[^"]*"\}', read(os.path.join(SHELL, "window_setting_support.h")))
    return dict(rows), [name for name, _ in rows]


class WindowSettingSupportTest(unittest.TestCase):
    def setUp(self):
        self.members = record_members()
        self.honoured_by, self.order = table()
        self.assertGreater(len(self.members), 40, "the window record as read from its header")

    def test_every_member_of_the_record_has_one_row(self):
        self.assertEqual(self.order, self.members)

    def test_the_table_says_which_backend_reads_which_setting(self):
        sources = lambda folder: glob.glob(os.path.join(folder, "*.cpp")) + glob.glob(os.path.join(folder, "*.h"))
        core = members_read([path for path in sources(SHELL) if not path.endswith("window_setting_support.h")],
                            self.members)
        gtk = members_read(sources(os.path.join(SHELL, "gtk")), self.members)
        win = members_read(sources(os.path.join(SHELL, "win32")), self.members)
        for member in self.members:
            with self.subTest(setting=member):
                if member in core:
                    found = "core"
                else:
                    found = {(True, True): "both", (True, False): "gtk_only", (False, True): "win32_only",
                             (False, False): "neither"}[(member in gtk, member in win)]
                self.assertEqual(self.honoured_by[member], found)


if __name__ == "__main__":
    unittest.main()
