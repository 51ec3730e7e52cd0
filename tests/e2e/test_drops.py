"""Files and addresses dropped onto the shipped app's window: the calculator
stays as it was. Dropped with a real drag from another window (xdotool and a
small GTK drag source), so WebKit's own drop handling is what is tested."""
import os
import unittest

from harness import x11
from harness.display import DisplayTestCase, Profile, wait_until
from harness.drag_and_drop import DragSource
from harness.environment import APP, ARTIFACTS_DIR
from harness.processes import ProcessGroup
from harness.window import CARD_DARK, CARD_MIDDLE, FIELD_A, HEADING, TITLE, settled_screenshot

# On the card's heading (nothing there reacts to a hover) and on the first
# value field (which would take the address as typed text).
DROP_POINTS = {"heading": HEADING, "field": FIELD_A}


class DropTest(DisplayTestCase):
    def setUp(self):
        self.profile = Profile()
        self.addCleanup(self.profile.cleanup)
        self.env = self.profile.environment(self.display.name)

    def settled_screenshot(self, name):
        path = os.path.join(ARTIFACTS_DIR, name)
        shot = settled_screenshot(self.display.name, path)
        self.assertEqual(shot.returncode, 0, shot.stderr)
        return path

    def test_a_dropped_file_or_address_leaves_the_calculator_as_it_was(self):
        text_file = os.path.join(self.profile.dir.name, "notes.txt")
        with open(text_file, "w") as notes:
            notes.write("These notes must not replace the calculator.\n")
        app = ProcessGroup([APP], self.env)
        self.addCleanup(app.end)
        window = wait_until(lambda: x11.find_window(self.display.name, TITLE), 60, "the window")
        before = self.settled_screenshot("e2e-drop-before.png")
        left, top = x11.position(self.display.name, window)

        for name, uri in (("file", "file://" + text_file), ("address", "https://example.com/2")):
            source = DragSource(self.display.name, uri, self.env)
            self.addCleanup(source.end)
            for place, (x, y) in DROP_POINTS.items():
                with self.subTest(dropped=name, on=place):
                    reached, taken = source.drop_on((left + x, top + y), window)
                    self.assertTrue(reached, "no drag reached the window")
                    self.assertFalse(taken, "the window took the drop")
                    after = self.settled_screenshot(f"e2e-drop-{name}-{place}.png")
                    self.assertEqual(x11.pixel(after, *CARD_MIDDLE), CARD_DARK, "the card is still drawn")
                    self.assertEqual(x11.differing_pixels(before, after), 0, "nothing visible changed")
            source.end()
        self.assertEqual(app.process.poll(), None, "the app still runs")


if __name__ == "__main__":
    unittest.main()
