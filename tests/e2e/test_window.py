"""The shipped executable, started the way a user starts it."""
import os
import re
import signal
import unittest

from harness import ico, x11
from harness.display import DisplayTestCase, Profile, wait_until
from harness.environment import APP, ARTIFACTS_DIR, AUTOMATION_APP
from harness.processes import ProcessGroup, program_of
from harness.window import CARD_DARK, CARD_MIDDLE, IDENTIFIER, SIZE, TITLE, TITLE_AREA, settled_screenshot

# Makes the toolkit speak in every process that starts it (GTK cannot find the
# module), prefixes every GLib line with its process ("(name:pid): "), and asks
# for debug lines too.
CHATTY_TOOLKIT = {"GTK_MODULES": "kavri-no-such-module", "G_MESSAGES_PREFIXED": "all", "G_MESSAGES_DEBUG": "all"}
# GLib names the process at the start of each line, after "** " for warnings
# and worse (which it also precedes with an empty line).
PREFIX = re.compile(r"^(?:\*\* )?\(([^:()]+):(\d+)\): ")


def lines_by_process(text):
    """{pid: [line, ...]} for every GLib line of the text that names its process."""
    found = {}
    for line in text.splitlines():
        match = PREFIX.match(line)
        if match:
            found.setdefault(int(match.group(2)), []).append(line)
    return found


ICON_FILE = os.path.join(os.path.dirname(__file__), "..", "..", "host", "icons", "icon.ico")


class ShippedWindowTest(DisplayTestCase):
    def setUp(self):
        self.profile = Profile()
        self.addCleanup(self.profile.cleanup)

    def start(self, *args, environment=None):
        app = ProcessGroup([APP, *args], {**self.profile.environment(self.display.name), **(environment or {})})
        self.addCleanup(app.end)
        return app

    def wait_for_page(self, name):
        """Waits until the page has drawn and the capture has settled; returns the PNG's path."""
        path = os.path.join(ARTIFACTS_DIR, name)
        shot = settled_screenshot(self.display.name, path)
        self.assertEqual(shot.returncode, 0, shot.stderr)
        return path

    def test_window_shows_the_page_and_closing_it_exits_with_status_0(self):
        # Command-line arguments are ignored.
        app = self.start("--unknown", "index.html")
        window = wait_until(lambda: x11.find_window(self.display.name, TITLE), 60, "the window")

        wait_until(lambda: x11.geometry(self.display.name, window)[2], 30, "the window to be shown")
        self.assertEqual(x11.geometry(self.display.name, window), (*SIZE, True))
        self.assertEqual(x11.size_hints(self.display.name, window), (SIZE, SIZE), "not resizable")
        width, height, pixels = ico.first_image(ICON_FILE)
        self.assertEqual(x11.icon_images(self.display.name, window).get((width, height)), pixels,
                         "the window icon is the first image of icon.ico")
        self.assertEqual(x11.wm_class(self.display.name, window), (IDENTIFIER, IDENTIFIER))

        screenshot = self.wait_for_page("e2e-shipped-window.png")
        self.assertEqual(x11.pixel(screenshot, *CARD_MIDDLE), CARD_DARK, "the dark card fills the middle")

        x11.request_close(self.display.name, window)
        status, _, stderr = app.wait(timeout=30)
        self.assertEqual(status, 0, stderr)

    def test_at_scale_2_the_page_is_drawn_sharp_at_twice_the_pixels(self):
        # GDK_SCALE is the desktop's scale factor, given to this run only.
        app = self.start(environment={"GDK_SCALE": "2"})
        window = wait_until(lambda: x11.find_window(self.display.name, TITLE), 60, "the window")
        wait_until(lambda: x11.geometry(self.display.name, window)[2], 30, "the window to be shown")
        self.assertEqual(x11.geometry(self.display.name, window), (2 * SIZE[0], 2 * SIZE[1], True))

        screenshot = self.wait_for_page("e2e-window-scale-2.png")
        self.assertEqual(x11.pixel(screenshot, 2 * CARD_MIDDLE[0], 2 * CARD_MIDDLE[1]), CARD_DARK,
                         "the card fills the middle")
        # Sharp means drawn at the device's pixels, not a 500x480 picture
        # blown up: in a blown-up picture every aligned 2x2 block is one
        # colour. Around the title's letters most blocks are not.
        width, _, data = x11.rgb_pixels(screenshot)
        def colour(x, y):
            return data[(y * width + x) * 3:(y * width + x) * 3 + 3]
        columns, rows = TITLE_AREA
        title_area = [(2 * x, 2 * y) for y in rows for x in columns]
        mixed = sum(1 for x, y in title_area
                    if len({colour(x, y), colour(x + 1, y), colour(x, y + 1), colour(x + 1, y + 1)}) > 1)
        self.assertGreater(mixed, len(title_area) // 10, "the title is drawn at twice the detail")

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

    def test_a_normal_run_writes_none_of_the_toolkits_diagnostics(self):
        """Start, page load and close with a toolkit made to talk: the host
        process writes none of it, on either stream. The web processes share
        the streams and keep their own lines; they are shown, not hidden."""
        env = {**self.profile.environment(self.display.name), **CHATTY_TOOLKIT}
        app = ProcessGroup([APP], env)
        self.addCleanup(app.end)
        window = wait_until(lambda: x11.find_window(self.display.name, TITLE), 60, "the window")
        self.wait_for_page("e2e-quiet-window.png")
        x11.request_close(self.display.name, window)
        status, stdout, stderr = app.wait(timeout=30)
        self.assertEqual(status, 0, stderr)
        self.assertNotIn(app.pid, lines_by_process(stdout + stderr), "the host's own lines")
        unattributed = [line for line in (stdout + stderr).splitlines() if line and not PREFIX.match(line)]
        self.assertEqual(unattributed, [], "every line names its process")
        others = sorted({re.sub(r"\d+[):]", "", re.sub(r" [\d:.]+: ", " ", line))
                         for line in stdout.splitlines() + stderr.splitlines()})
        print("\nlines of the web view's own processes:", *others, sep="\n  ", flush=True)

        # The same set-up makes a host that keeps its diagnostics (the
        # automation build) write its own lines: the test can see them.
        control = ProcessGroup([AUTOMATION_APP], env)
        self.addCleanup(control.end)
        wait_until(lambda: len(x11.windows_titled(self.display.name, TITLE)) == 1, 60, "the automation window")
        os.kill(control.pid, signal.SIGTERM)
        status, stdout, stderr = control.wait(timeout=30)
        self.assertEqual(status, 0, stderr)
        self.assertIn(control.pid, lines_by_process(stderr), stderr)

    def test_the_host_leaves_egl_to_the_web_process(self):
        """The card is drawn by the CPU, so the host has no use for EGL: it
        must not load Mesa's EGL driver (and LLVM with it) to choose a GPU.
        The web process, which cannot start without an EGL display, does
        load it: that shows the check sees the library where it is."""
        app = self.start()
        self.wait_for_page("e2e-window-egl.png")

        def maps(pid):
            with open(f"/proc/{pid}/maps") as mapping:
                return mapping.read()

        web = [pid for pid in app.members() if program_of(pid).endswith("WebKitWebProcess")]
        self.assertTrue(web, "a web process runs")
        self.assertTrue(any("libEGL_mesa" in maps(pid) for pid in web), "the web process has Mesa's EGL")
        self.assertNotIn("libEGL_mesa", maps(app.pid), "the host has not loaded Mesa's EGL")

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
