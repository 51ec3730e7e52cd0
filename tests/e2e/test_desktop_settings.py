"""The shipped app under the desktop's own settings, as a desktop app must
meet them: a larger text size grows the window so that the whole card stays
in it (read from the accessible tree, as a screen reader finds the controls,
and followed while the app runs); the right-click menu is a text box's
editing menu and nothing else; the browser's keys for reload and print keep
the typed terms; a title bar that GTK draws follows the light or dark choice
of the desktop's settings portal; GTK's animations switch reaches the page."""
import json
import os
import subprocess
import sys
import unittest

from harness import x11
from harness.accessible_tree import dump_tree, nodes
from harness.app_session import AppSession
from harness.desktop_settings import DPI_UNIT, SettingsManager, set_resources
from harness.display import DisplayTestCase, Display, Profile, keeps_holding, wait_until
from harness.environment import APP, ARTIFACTS_DIR
from harness.processes import SYSTEM_PYTHON, ProcessGroup
from harness.session_bus import SessionBus
from harness.window import CARD_INSIDE, FIELD_A, SIZE, TITLE, TOP_BACKGROUND, settled_screenshot

CONTROL_ROLES = {"entry", "push button", "link", "combo box"}
# The screen's controls: the clear button, four boxes with their markers, the
# theme toggle, the maker's link, the language select.
CONTROL_COUNT = 12
MENU_ROLES = {"menu item", "check menu item", "radio menu item"}
LANGUAGE_OPTIONS = {"EN", "DE", "FR", "IT", "RM", "RO"}
# What a text box's own menu holds under Xvfb (no input method module there).
EDITING_MENU = ["Cut", "Copy", "Paste", "Delete", "Select All", "Insert Emoji"]


class RunningApp:
    """The shipped app on `display`, under a session bus with the desktop's
    accessibility bus, so its controls can be read where they are drawn."""

    def __init__(self, test, display, before_start=None, environment=None):
        """`before_start(bus)` runs once the bus is there (to put a service on it)."""
        self.display = display
        profile = Profile()
        test.addCleanup(profile.cleanup)
        self.bus = SessionBus(profile.environment(display.name))
        test.addCleanup(self.bus.end)
        self.bus.accessibility_bus_address()
        if before_start:
            before_start(self.bus)
        self.app = ProcessGroup([APP], {**self.bus.env, **(environment or {})})
        test.addCleanup(self.app.end)
        self.window = wait_until(lambda: x11.find_window(display.name, TITLE), 60, "the window")

    def tree(self):
        dump = dump_tree(self.app.pid, self.bus.env)
        return json.loads(dump.stdout) if dump.returncode == 0 else None

    def controls(self):
        """The screen's controls (the language select's options aside), once the page has drawn them all."""
        def drawn():
            tree = self.tree()
            found = [node for node in nodes(tree) if node["role"] in CONTROL_ROLES] if tree else []
            return found if len(found) == CONTROL_COUNT else None
        return wait_until(drawn, 90, "the page's controls", interval=0.5)

    def menu_items(self):
        """The names of the items of every menu that is open (the language
        select's own options, which are always in the tree, left out)."""
        tree = self.tree()
        return [node["name"] for node in nodes(tree)
                if node["role"] in MENU_ROLES and node["name"] not in LANGUAGE_OPTIONS and "showing" in node["states"]]

    def size(self):
        width, height, _ = x11.geometry(self.display.name, self.window)
        return width, height

    def move_to(self, point):
        x11.xdotool(self.display.name, "mousemove", "--window", int(self.window, 16), *point)


class TextSizeTest(unittest.TestCase):
    def check_whole_card_in_window(self, running):
        left, top = x11.position(running.display.name, running.window)
        width, height = running.size()
        for control in running.controls():
            x, y, w, h = control["extents"]
            with self.subTest(control=(control["role"], control["name"], control["description"])):
                self.assertTrue(left <= x and x + w <= left + width and top <= y and y + h <= top + height,
                                f"{control['extents']} not inside the window at {left},{top} {width}x{height}")

    def test_the_window_grows_with_the_font_resolution_and_holds_every_control(self):
        for dpi, size in ((96, SIZE), (120, (625, 600)), (144, (750, 720))):
            with self.subTest(dpi=dpi), Display() as display:
                set_resources(display.name, Xft_dpi=dpi)
                running = RunningApp(self, display)
                wait_until(lambda: running.size() == size, 30, f"a {size} window")
                self.check_whole_card_in_window(running)
                self.assertEqual(x11.size_hints(display.name, running.window), (size, size), "not resizable")
                x11.request_close(display.name, running.window)
                status, _, stderr = running.app.wait(timeout=30)
                self.assertEqual(status, 0, stderr)

    def test_beyond_the_work_area_the_page_is_zoomed_down_to_fit(self):
        # 750x720 would not fit a 800x600 screen: the window takes its full
        # height with the card's proportions, and the page is zoomed down.
        with Display(screen="800x600x24") as display:
            set_resources(display.name, Xft_dpi=144)
            running = RunningApp(self, display)
            wait_until(lambda: running.size() == (625, 600), 30, "a 625x600 window")
            self.check_whole_card_in_window(running)

    def test_a_change_of_the_text_size_while_running_resizes_the_window(self):
        with Display() as display:
            settings = SettingsManager(display.name, {"Xft/DPI": 96 * DPI_UNIT})
            self.addCleanup(settings.end)
            running = RunningApp(self, display)
            wait_until(lambda: running.size() == SIZE, 30, "the window at the default size")
            running.controls()
            for dpi, size in ((144, (750, 720)), (96, SIZE)):
                settings.change({"Xft/DPI": dpi * DPI_UNIT})
                wait_until(lambda: running.size() == size, 30, f"the window at {size} for {dpi} dpi")
                self.check_whole_card_in_window(running)


class MenusAndKeysTest(DisplayTestCase):
    def setUp(self):
        self.running = RunningApp(self, self.display)
        self.running.controls()

    def right_click(self, point):
        self.running.move_to(point)
        x11.xdotool(self.display.name, "click", "3")

    def close_menu(self):
        x11.xdotool(self.display.name, "key", "Escape")
        wait_until(lambda: self.running.menu_items() == [], 30, "the menu to close")

    def test_a_right_click_opens_the_editing_menu_in_a_box_and_nothing_elsewhere(self):
        windows = x11.shown_windows(self.display.name)
        self.right_click(FIELD_A)
        wait_until(lambda: self.running.menu_items() == EDITING_MENU, 30, "the editing menu")
        self.assertGreater(len(x11.shown_windows(self.display.name)), len(windows), "a menu window is shown")
        self.close_menu()
        wait_until(lambda: x11.shown_windows(self.display.name) == windows, 30, "the menu window to go")

        for point in (CARD_INSIDE, TOP_BACKGROUND):
            with self.subTest(point=point):
                self.right_click(point)
                # A menu opens within a frame or two of the click; two seconds
                # see it if WebKit's own one came.
                def no_menu():
                    self.assertEqual(x11.shown_windows(self.display.name), windows)
                    self.assertEqual(self.running.menu_items(), [])
                keeps_holding(no_menu, 2, interval=0.5)

    def test_reload_and_print_keys_keep_the_terms_and_open_nothing(self):
        self.running.move_to(FIELD_A)
        x11.xdotool(self.display.name, "click", "1")
        x11.xdotool(self.display.name, "type", "--delay", 100, "2")
        for text in ("4", "3"):
            x11.xdotool(self.display.name, "key", "Tab")
            x11.xdotool(self.display.name, "type", "--delay", 100, text)

        def terms():
            return [node["text"] for node in nodes(self.running.tree()) if node["role"] == "entry"]
        wait_until(lambda: terms() == ["2", "4", "3", "6"], 30, "the typed terms and the result")
        windows = x11.shown_windows(self.display.name)
        for key in ("F5", "ctrl+r", "ctrl+p", "ctrl+shift+r"):
            with self.subTest(key=key):
                x11.xdotool(self.display.name, "key", key)
                # A reload or a print dialog shows within a second here.
                def kept():
                    self.assertEqual(terms(), ["2", "4", "3", "6"])
                    self.assertEqual(x11.shown_windows(self.display.name), windows)
                keeps_holding(kept, 2, interval=0.5)


class ReducedMotionTest(unittest.TestCase):
    """GTK's animations switch reaches the page as prefers-reduced-motion, and
    the page's transitions follow it."""

    def test_gtk_animations_off_reach_the_page_as_reduced_motion(self):
        marker = "getComputedStyle(document.querySelector('button.absolute.rounded-full')).transitionDuration"
        for animations, reduce, duration in ((True, False, "0.3s"), (False, True, "0s")):
            with self.subTest(animations=animations), Display() as display:
                profile = Profile()
                self.addCleanup(profile.cleanup)
                settings = os.path.join(profile.dir.name, "config", "gtk-3.0")
                os.makedirs(settings)
                with open(os.path.join(settings, "settings.ini"), "w") as ini:
                    ini.write(f"[Settings]\ngtk-enable-animations={int(animations)}\n")
                app = AppSession(display, profile)
                try:
                    page = app.session
                    page.wait_for("document.querySelector('button.absolute.rounded-full') !== null")
                    self.assertEqual(page.execute("return matchMedia('(prefers-reduced-motion: reduce)').matches;"),
                                     reduce)
                    self.assertEqual(page.execute(f"return {marker};"), duration)
                finally:
                    app.end()


HARNESS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness")
# The desktop settings portal's color-scheme values.
PREFER_DARK, PREFER_LIGHT, NO_PREFERENCE = 1, 2, 0
# A point on the title bar that GTK draws (GTK_CSD=1), away from its text and
# buttons: below the shadow's margin, left of the centred title.
TITLE_BAR_POINT = (80, 40)


def brightness(rgb):
    return sum(rgb) / 3


class Helper:
    """A helper program of the harness, ended with the test."""

    def __init__(self, test, python, script, *args, env):
        self.process = subprocess.Popen([python, os.path.join(HARNESS, script), *map(str, args)], env=env,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        test.addCleanup(self.end)
        if self.process.stdout.readline().strip() != "ready":
            raise RuntimeError(f"{script} did not start")

    def say(self, line, answer):
        self.process.stdin.write(f"{line}\n")
        self.process.stdin.flush()
        if self.process.stdout.readline().strip() != answer:
            raise RuntimeError(f"no {answer!r} after {line!r}")

    def end(self):
        self.process.kill()
        self.process.wait(timeout=10)
        self.process.stdin.close()
        self.process.stdout.close()


class FrameThemeTest(DisplayTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        # A display on which GTK draws its own title bar, as under GNOME.
        cls.hints = subprocess.Popen([sys.executable, os.path.join(HARNESS, "compositing_hints.py")],
                                     env={**os.environ, "DISPLAY": cls.display.name}, stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, text=True)
        assert cls.hints.stdout.readline().strip() == "ready"

    @classmethod
    def tearDownClass(cls):
        cls.hints.kill()
        cls.hints.wait(timeout=10)
        cls.hints.stdin.close()
        cls.hints.stdout.close()
        super().tearDownClass()

    def title_bar(self, running, name):
        path = os.path.join(ARTIFACTS_DIR, name)
        x11.screenshot(self.display.name, running.window, path)
        return brightness(x11.pixel(path, *TITLE_BAR_POINT))

    def test_the_title_bar_follows_the_portals_light_or_dark_choice_and_its_changes(self):
        # (value at start, the portal offers ReadOne, value after a change)
        cases = ((PREFER_DARK, True, PREFER_LIGHT), (PREFER_LIGHT, False, PREFER_DARK),
                 (NO_PREFERENCE, True, PREFER_DARK))
        for start, read_one, changed in cases:
            with self.subTest(start=start, read_one=read_one, changed=changed):
                portal = []
                def start_portal(bus):
                    flags = [] if read_one else ["--without-read-one"]
                    portal.append(Helper(self, SYSTEM_PYTHON, "settings_portal.py", start, *flags, env=bus.env))
                running = RunningApp(self, self.display, start_portal, {"GTK_CSD": "1"})
                shot = settled_screenshot(self.display.name, os.path.join(ARTIFACTS_DIR, f"e2e-frame-{start}.png"))
                self.assertEqual(shot.returncode, 0, shot.stderr)
                dark = lambda: self.title_bar(running, f"e2e-frame-{start}.png") < 100
                light = lambda: self.title_bar(running, f"e2e-frame-{start}.png") > 180
                # No preference: GTK's own theme, which is Adwaita's light one here.
                wait_until(dark if start == PREFER_DARK else light, 30, f"the title bar for {start}")
                portal[0].say(changed, "changed")
                wait_until(dark if changed == PREFER_DARK else light, 30, f"the title bar after {changed}")
                x11.request_close(self.display.name, running.window)
                status, _, stderr = running.app.wait(timeout=30)
                self.assertEqual(status, 0, stderr)


if __name__ == "__main__":
    unittest.main()
