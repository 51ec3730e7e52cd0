"""The shipped executable when its web process dies under it: the window loads
the page again, with the stored theme, at most three times a minute."""
import glob
import os
import signal
import sqlite3
import subprocess
import time
import unittest

from harness import x11
from harness.display import DisplayTestCase, Profile, keeps_holding, wait_until
from harness.environment import APP, ARTIFACTS_DIR
from harness.processes import ProcessGroup, descendants, program_of
from harness.window import CARD_INSIDE, CARD_LIGHT, CORNER, FIELD_A, SIZE, THEME_BUTTON, TITLE


def looks_alike(picture, other):
    """Two captures of the same drawing. A page drawn afresh can differ from
    the earlier drawing by one grey level along a smoothed edge (seen along a
    row at the card's lower edge), so exact equality fails now and then on the
    same picture; a typed digit or another theme changes many pixels by far
    more."""
    if picture is None or other is None or len(picture) != len(other):
        return False
    return picture == other or all(abs(a - b) <= 2 for a, b in zip(picture, other))


def web_processes(app_pid):
    """The app's own web processes: its descendants that run WebKitWebProcess
    (in the sandbox, under two bubblewrap processes)."""
    return [pid for pid in descendants(app_pid) if program_of(pid) == "WebKitWebProcess"]


def stored_theme(profile_dir):
    """The page's stored theme as the web view's profile holds it on disk."""
    for path in glob.glob(os.path.join(profile_dir, "data", "*", "localstorage", "*.localstorage")):
        try:
            with sqlite3.connect(f"file:{path}?mode=ro", uri=True, timeout=1) as db:
                row = db.execute("SELECT value FROM ItemTable WHERE key = 'kavri-theme'").fetchone()
        except sqlite3.Error:
            continue
        if row:
            value = row[0]
            return value.decode("utf-16-le") if isinstance(value, bytes) else value
    return None


class WebProcessRecoveryTest(DisplayTestCase):
    def setUp(self):
        self.profile = Profile()
        self.addCleanup(self.profile.cleanup)
        self.app = ProcessGroup([APP], self.profile.environment(self.display.name))
        self.addCleanup(self.app.end)
        self.window = wait_until(lambda: x11.find_window(self.display.name, TITLE), 60, "the window")
        wait_until(lambda: x11.geometry(self.display.name, self.window)[2], 30, "the window to be shown")
        self.point_at(CORNER)
        self.empty_page = self.settled_picture()

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], check=True, env={**os.environ, "DISPLAY": self.display.name})

    def point_at(self, point):
        self.xdotool("mousemove", "--window", str(int(self.window, 16)), str(point[0]), str(point[1]))

    def click(self, point):
        self.point_at(point)
        self.xdotool("click", "1")
        self.point_at(CORNER)

    def type_a_term(self, different_from):
        """Types a term into the first field and leaves it, so that no caret
        blinks; returns the settled picture."""
        self.click(FIELD_A)
        self.xdotool("type", "7")
        self.click(CORNER)
        return self.settled_picture(different_from=different_from)

    def picture(self):
        """The window's pixels, as raw RGB bytes."""
        path = os.path.join(ARTIFACTS_DIR, "e2e-recovery.png")
        x11.screenshot(self.display.name, self.window, path)
        return subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout

    def settled_picture(self, different_from=None):
        """The picture once the page shows (not only its background) and two
        captures in a row agree (the page fades in)."""
        previous = [None]
        def settled():
            current, earlier = self.picture(), previous[0]
            previous[0] = current
            if looks_alike(current, different_from) or len({current[i:i + 3] for i in range(0, len(current), 3 * 97)}) <= 8:
                return None
            return current if current == earlier else None
        # The card fades in for half a second and the version line until
        # 0.8 s; while either moves, two captures 0.3 s apart differ.
        return wait_until(settled, 60, "the picture to settle", interval=0.3)

    @staticmethod
    def colour_at(picture, point, width=SIZE[0]):
        at = 3 * (point[1] * width + point[0])
        return tuple(picture[at:at + 3])

    def kill_web_process(self):
        """SIGKILLs the app's one web process; returns its pid and the time."""
        current = wait_until(lambda: web_processes(self.app.pid), 30, "the app's web process")
        self.assertEqual(len(current), 1, current)
        os.kill(current[0], signal.SIGKILL)
        killed_at = time.monotonic()
        wait_until(lambda: current[0] not in web_processes(self.app.pid), 10, "the web process to go")
        return current[0], killed_at

    def close_and_expect_status_0(self):
        x11.request_close(self.display.name, self.window)
        status, _, stderr = self.app.wait(timeout=30)
        self.assertEqual(status, 0, stderr)

    def test_a_killed_web_process_comes_back_with_the_stored_theme(self):
        self.click(THEME_BUTTON)
        light_page = self.settled_picture(different_from=self.empty_page)
        self.assertEqual(self.colour_at(light_page, CARD_INSIDE), CARD_LIGHT)
        wait_until(lambda: stored_theme(self.profile.dir.name) == "light", 30, "the theme to be stored")

        # The term typed now is lost with the process, so a picture without it
        # is a new drawing, not the old one still on the screen.
        typed_page = self.type_a_term(different_from=light_page)
        old, killed_at = self.kill_web_process()
        wait_until(lambda: not looks_alike(self.picture(), typed_page), 30, "the new page to show", interval=0.02)
        first_change = time.monotonic() - killed_at
        wait_until(lambda: looks_alike(self.picture(), light_page), 30, "the light card drawn again", interval=0.02)
        print(f"\nweb process {old} killed; the new page showed after {first_change:.2f} s, "
              f"the card was drawn again in full after {time.monotonic() - killed_at:.2f} s", flush=True)
        self.assertEqual(len(web_processes(self.app.pid)), 1, "one new web process")

        # The new page works: typing reaches it.
        self.assertTrue(looks_alike(self.type_a_term(different_from=light_page), typed_page),
                        "the new page takes the typed term like the old one")
        self.close_and_expect_status_0()

    def test_the_window_is_left_as_it_is_after_three_reloads_within_a_minute(self):
        started = time.monotonic()
        for reload in range(3):
            typed_page = self.type_a_term(different_from=self.empty_page)
            self.kill_web_process()
            wait_until(lambda: looks_alike(self.picture(), self.empty_page), 30, f"reload {reload + 1}", interval=0.02)

        typed_page = self.type_a_term(different_from=self.empty_page)
        self.kill_web_process()
        # After the fourth death in a minute no reload comes, and the window
        # stays open with its last picture. A reload asks for a new web
        # process at once (each of the three above had one within about a
        # second, also on a loaded machine), so five seconds without one
        # would have shown it; the watch fails as soon as one appears.
        keeps_holding(lambda: self.assertEqual(web_processes(self.app.pid), [], "no fourth reload"), 5)
        self.assertLess(time.monotonic() - started, 60, "all four deaths within a minute")
        self.assertEqual(web_processes(self.app.pid), [])
        self.assertTrue(looks_alike(self.picture(), typed_page), "the window keeps its last picture")
        self.close_and_expect_status_0()


if __name__ == "__main__":
    unittest.main()
