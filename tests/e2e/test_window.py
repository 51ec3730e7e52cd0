"""The shipped executable, started the way a user starts it."""
import os
import signal
import subprocess
import unittest

from environment import APP, ARTIFACTS_DIR
from harness import x11
from harness.display import DisplayTestCase, Profile, wait_until
from harness.processes import ProcessGroup

TITLE = "naltoKAVRI"
CARD_DARK = (0x1E, 0x1E, 0x1E)


def distinct_colours(path):
    out = subprocess.run(["convert", path, "-format", "%k", "info:"], capture_output=True, text=True).stdout
    return int(out.strip() or 0)


class ShippedWindowTest(DisplayTestCase):
    def setUp(self):
        self.profile = Profile()
        self.addCleanup(self.profile.cleanup)

    def start(self, *args):
        app = ProcessGroup([APP, *args], self.profile.environment(self.display.name))
        self.addCleanup(app.end)
        return app

    def wait_for_page(self, window, name):
        """Waits until the page has drawn the card and the capture has settled."""
        path = os.path.join(ARTIFACTS_DIR, name)
        previous = None
        def settled():
            nonlocal previous
            x11.screenshot(self.display.name, window, path)
            with open(path, "rb") as png:
                current = png.read()
            done = current == previous and distinct_colours(path) > 16
            previous = current
            return done
        wait_until(settled, 60, "the page to draw", interval=0.3)
        return path

    def test_window_shows_the_page_and_closing_it_exits_with_status_0(self):
        # Command-line arguments are ignored.
        app = self.start("--unknown", "index.html")
        window = wait_until(lambda: x11.find_window(self.display.name, TITLE), 60, "the window")

        wait_until(lambda: x11.geometry(self.display.name, window)[2], 30, "the window to be shown")
        self.assertEqual(x11.geometry(self.display.name, window), (500, 480, True))
        self.assertEqual(x11.size_hints(self.display.name, window), ((500, 480), (500, 480)), "not resizable")
        self.assertIn((32, 32), x11.icon_sizes(self.display.name, window))

        screenshot = self.wait_for_page(window, "e2e-shipped-window.png")
        self.assertEqual(x11.pixel(screenshot, 250, 200), CARD_DARK, "the dark card fills the middle")

        x11.request_close(self.display.name, window)
        status, _, stderr = app.wait(timeout=30)
        self.assertEqual(status, 0, stderr)

    def test_a_quit_request_from_the_desktop_ends_with_status_0(self):
        for signal_number in (signal.SIGTERM, signal.SIGINT):
            with self.subTest(signal=signal_number.name):
                app = self.start()
                window = wait_until(lambda: x11.find_window(self.display.name, TITLE), 60, "the window")
                wait_until(lambda: x11.geometry(self.display.name, window)[2], 30, "the window to be shown")
                os.kill(app.pid, signal_number)
                status, _, stderr = app.wait(timeout=30)
                self.assertEqual(status, 0, stderr)
                app.end()

    def test_two_instances_run_independently(self):
        first, second = self.start(), self.start()
        windows = wait_until(lambda: len(x11.windows_titled(self.display.name, TITLE)) == 2 and
                             x11.windows_titled(self.display.name, TITLE), 60, "two windows")
        for window in windows:
            x11.request_close(self.display.name, window)
        for app in (first, second):
            status, _, stderr = app.wait(timeout=30)
            self.assertEqual(status, 0, stderr)


if __name__ == "__main__":
    unittest.main()
