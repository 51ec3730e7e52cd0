"""The calculator as a screen reader meets it: the shipped app under a
private session bus with the desktop's accessibility bus, its accessible
tree read the way Orca reads it (AT-SPI, through pyatspi), in English and
in German, while its web process runs in WebKit's sandbox."""
import json
import os
import unittest

from harness import x11
from harness.accessible_tree import dump_tree, nodes
from harness.display import DisplayTestCase, Profile, wait_until
from harness.environment import APP
from harness.processes import ProcessGroup, program_of
from harness.sandbox import bubblewrap_works
from harness.session_bus import SessionBus
from harness.window import FIELD_A, TITLE, TOP_BACKGROUND

# What a sandboxed helper process says when it cannot reach a bus.
BUS_WARNINGS = ("a11y bus", "Failed to connect to bus")
# The toggle's tooltip, English in every language, describes it.
TOGGLE_TOOLTIP = "Switch to Light Mode"

TEXTS = {
    "EN": {
        "captions": ["IF (A)", "IS (B)", "THEN (C)", "IS (D)"],
        "calculated": "IS (D), calculated result",
        "set as result": "Set as Result Field",
        "result marker": "Result Field",
        "clear": "Clear all",
        "theme": "Switch to Light Mode",
        "language": "Language",
    },
    "DE": {
        "captions": ["WENN (A)", "IST (B)", "DANN (C)", "IST (D)"],
        "calculated": "IST (D), berechnetes Ergebnis",
        "set as result": "Als Ergebnisfeld festlegen",
        "result marker": "Ergebnisfeld",
        "clear": "Alles l\u00f6schen",
        "theme": "Zum hellen Modus wechseln",
        "language": "Sprache",
    },
}
CONTROL_ROLES = {"entry", "push button", "link", "combo box"}


def controls(tree):
    return [node for node in nodes(tree) if node["role"] in CONTROL_ROLES]


def summary(node):
    return node["role"], node["name"], node["description"]


def expected_controls(texts, result=None):
    """The page's controls in document order, as (role, name, description);
    each result marker is described by its field's caption."""
    found = [("push button", texts["clear"], "")]
    for key, caption in zip("abcd", texts["captions"]):
        if key == result:
            found += [("entry", texts["calculated"], ""), ("push button", texts["result marker"], caption)]
        else:
            found += [("entry", caption, ""), ("push button", texts["set as result"], caption)]
    return found + [("push button", texts["theme"], TOGGLE_TOOLTIP), ("link", "nalto.ch", ""),
                    ("combo box", texts["language"], "")]


def live_region(tree):
    (region,) = [node for node in nodes(tree) if node["attributes"].get("live") == "polite"]
    return region


class AccessibleTreeTest(DisplayTestCase):
    def setUp(self):
        profile = Profile()
        self.addCleanup(profile.cleanup)
        self.bus = SessionBus(profile.environment(self.display.name))
        self.addCleanup(self.bus.end)
        self.assertTrue(self.bus.accessibility_bus_address().startswith("unix:"))
        self.app = ProcessGroup([APP], self.bus.env)
        self.addCleanup(self.app.end)
        self.window = wait_until(lambda: x11.find_window(self.display.name, TITLE), 60, "the window")

    def tree(self, *activate):
        dump = dump_tree(self.app.pid, self.bus.env, *activate)
        self.assertEqual(dump.returncode, 0, dump.stderr)
        return json.loads(dump.stdout)

    def tree_once(self, condition, what):
        """The tree once `condition` holds for it: the page draws after it
        loads, and changes reach the bus a moment after they are drawn."""
        def ready():
            tree = self.tree()
            return tree if tree is not None and condition(tree) else None
        return wait_until(ready, 90, what, interval=0.5)

    def controls_once(self, expected, what):
        return self.tree_once(lambda tree: [summary(node) for node in controls(tree)] == expected, what)

    def press(self, *keys):
        # Without a window manager the keyboard goes to the window under the pointer.
        x11.xdotool(self.display.name, "mousemove", "--window", int(self.window, 16), *TOP_BACKGROUND)
        x11.xdotool(self.display.name, "key", "--delay", 100, *keys)

    def focused(self):
        """The one focused control, as (role, name), once there is one."""
        def one():
            found = [node for node in controls(self.tree()) if "focused" in node["states"]]
            return found[0] if len(found) == 1 else None
        return summary(wait_until(one, 30, "a focused control", interval=0.3))[:2]

    def choose_language(self, code, result=None):
        """Chooses an option of the language select as a screen reader user
        does, by activating the option's object; waits for the new names."""
        self.tree("--activate", "menu item", code)
        return self.controls_once(expected_controls(TEXTS[code], result), f"the names in {code}")

    def test_names_roles_states_and_focus_order_in_english_and_german(self):
        english, german = TEXTS["EN"], TEXTS["DE"]
        tree = self.controls_once(expected_controls(english), "the page's named controls")
        self.assertEqual([node["role"] for node in nodes(tree)][:3], ["application", "frame", "filler"])
        document = next(node for node in nodes(tree) if node["role"] == "document web")
        self.assertEqual(document["name"], "pilotapp")
        for box in [node for node in controls(document) if node["role"] == "entry"]:
            self.assertEqual(box["states"], ["editable", "focusable", "sensitive", "showing"], box["name"])
        region = live_region(document)
        self.assertEqual((region["role"], region["text"]), ("status bar", ""))

        with self.subTest("the keyboard order: a, b, c, d, the clear button, the link"):
            order = []
            for _ in range(6):
                self.press("Tab")
                order.append(self.focused())
            self.assertEqual(order, [("entry", caption) for caption in english["captions"]]
                             + [("push button", english["clear"]), ("link", "nalto.ch")])

        self.choose_language("DE")

        with self.subTest("three terms make d the result: named so, read-only, passed over by Tab"):
            x11.xdotool(self.display.name, "mousemove", "--window", int(self.window, 16), *FIELD_A)
            x11.xdotool(self.display.name, "click", "1")
            self.assertEqual(self.focused(), ("entry", german["captions"][0]))
            for text in ("2", "4"):
                x11.xdotool(self.display.name, "type", "--delay", 100, text)
                self.press("Tab")
            x11.xdotool(self.display.name, "type", "--delay", 100, "3")
            tree = self.controls_once(expected_controls(german, result="d"), "the result in German")
            (result,) = [node for node in controls(tree) if node["name"] == german["calculated"]]
            self.assertEqual(result["text"], "6")
            # WebKit shows a read-only box as one that is not editable (it sets
            # no read-only state on text boxes, aria-readonly or not).
            self.assertEqual(result["states"], ["focusable", "sensitive", "showing"])
            self.press("Tab")
            self.assertEqual(self.focused(), ("push button", german["clear"]))
            # Once typing has paused, the polite region holds the result to read out.
            self.tree_once(lambda tree: live_region(tree)["text"] == "IST (D) = 6", "the announcement")

        with self.subTest("back in English, the result keeps its state under English names"):
            self.choose_language("EN", result="d")

        self.check_sandbox_and_quiet_bus()

    def check_sandbox_and_quiet_bus(self):
        """The page's objects came from a web process inside bubblewrap, and
        it reached the accessibility bus through WebKit's proxy without a
        word on standard error."""
        # Where bubblewrap cannot start, the app runs without the sandbox
        # (see test_sandbox); the bus must stay quiet all the same.
        with self.subTest("the web process runs in the sandbox"):
            if not bubblewrap_works():
                self.skipTest("bubblewrap cannot start on this machine")
            if os.path.exists("/.flatpak-info"):
                self.skipTest("inside Flatpak (/.flatpak-info) WebKit sandboxes through flatpak-spawn, not bubblewrap")
            members = self.app.members()
            web = [pid for pid in members if program_of(pid) == "WebKitWebProcess"]
            self.assertEqual(len(web), 1, members)
            self.assertIn("bwrap", [program_of(pid) for pid in members])
            host = next(pid for pid in members if program_of(pid) == os.path.basename(APP))
            self.assertNotEqual(os.readlink(f"/proc/{web[0]}/ns/pid"), os.readlink(f"/proc/{host}/ns/pid"))
        x11.request_close(self.display.name, self.window)
        status, _, stderr = self.app.wait(timeout=30)
        self.assertEqual(status, 0, stderr)
        for warning in BUS_WARNINGS:
            self.assertNotIn(warning, stderr)


if __name__ == "__main__":
    unittest.main()
