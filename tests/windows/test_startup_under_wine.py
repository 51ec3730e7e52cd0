"""The Windows executable under wine64, which has no WebView2 runtime: the
start-up ends in the set-up failure of the main window, exit status 101, the
"Failed to setup app: " report on standard error, and no window left open.
And the main window itself, through a probe build that skips the web view.

Environment: KAVRI_WINDOWS_EXE, KAVRI_WINDOW_PROBE_EXE, KAVRI_WINE_PREFIX.
"""

import json
import os
import statistics
import subprocess
import unittest

from harness.window import SIZE, TITLE
from wine_session import SetupFailureAssertions, WineSession, wine_loader


class StartupWithoutRuntime(SetupFailureAssertions, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.session = WineSession(os.environ["KAVRI_WINE_PREFIX"]).__enter__()
        cls.exe = os.environ["KAVRI_WINDOWS_EXE"]

    @classmethod
    def tearDownClass(cls):
        cls.session.__exit__(None, None, None)

    def visible_windows_named(self, title):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                               env={**os.environ, "DISPLAY": self.session.display.name},
                               capture_output=True, text=True)
        return found.stdout.split()

    def test_ends_with_status_101_and_the_setup_failure_on_standard_error(self):
        times = []
        for _ in range(3):
            status, out, err, seconds, left = self.session.run(self.exe)
            self.assert_setup_failure(status, err)
            self.assertEqual(out, "")
            self.assertEqual(left, [], "processes of the run stayed behind")
            times.append(seconds)
        self.assertEqual(self.visible_windows_named(TITLE), [], "a window stayed open")
        print(f"\nwine start-to-exit of the failure path: median {statistics.median(times):.2f} s "
              f"of {', '.join(f'{t:.2f}' for t in times)} s")

    def test_ignores_its_arguments(self):
        plain = self.session.run(self.exe)
        with_arguments = self.session.run(self.exe, "--help", "/?", "https://example.org", "two words")
        self.assert_setup_failure(with_arguments[0], with_arguments[2])
        self.assertEqual(with_arguments[:3], plain[:3])


    def test_main_window_is_the_configured_fixed_size_window_and_closing_it_ends_with_0(self):
        status, out, err, _, left = self.session.run(os.environ["KAVRI_WINDOW_PROBE_EXE"])
        self.assertEqual(status, 0, err)
        self.assertEqual(err, "")
        self.assertEqual(left, [])
        reported = dict(line.split("=", 1) for line in out.splitlines())
        # Wine's display runs at 96 DPI, so logical and physical pixels agree.
        self.assertEqual(reported, {
            "title": TITLE, "client": f"{SIZE[0]}x{SIZE[1]}", "resizable": "0", "maximizable": "1",
            "minimizable": "1", "visible": "1", "icon": "1", "focused": "1",
            # Per monitor, not system-wide: wine reports that for a process
            # that never asks too, so this cannot show that the call is made.
            "awareness": "2",
        })

    def test_the_app_user_model_id_is_the_identifier_and_is_set_before_the_first_window(self):
        # Wine implements the call as a stub that keeps nothing (so the
        # matching Get reports none), but names its argument in its trace;
        # window creation traces on the same thread show the order.
        with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "product.json"),
                  encoding="utf-8") as f:
            identifier = json.load(f)["identifier"]
        status, _, err, _, _ = self.session.run(os.environ["KAVRI_WINDOW_PROBE_EXE"],
                                                wine_debug="-all,fixme+shcore,trace+win")
        self.assertEqual(status, 0, err)
        lines = err.splitlines()
        set_at = [i for i, line in enumerate(lines) if "SetCurrentProcessExplicitAppUserModelID" in line]
        self.assertEqual(len(set_at), 1, "the AppUserModelID was not set once")
        self.assertIn(f'L"{identifier}"', lines[set_at[0]])
        thread = lines[set_at[0]].split(":", 1)[0]
        windows_before = [line for line in lines[:set_at[0]]
                          if line.startswith(thread + ":") and "WIN_CreateWindowEx" in line]
        self.assertEqual(windows_before, [], "a window of the process existed before the AppUserModelID was set")
        self.assertTrue([line for line in lines[set_at[0]:] if 'L"naltoKAVRI.window"' in line],
                        "the main window's creation was not traced")

    def test_main_window_keeps_its_logical_size_at_other_scales(self):
        # The process is DPI aware before its first window, so the client
        # area is 500x480 logical pixels at every scale wine is set to.
        try:
            for dpi, client in ((120, "625x600"), (144, "750x720"), (192, "1000x960")):
                self.set_dpi(dpi)
                status, out, err, _, _ = self.session.run(os.environ["KAVRI_WINDOW_PROBE_EXE"])
                self.assertEqual(status, 0, err)
                reported = dict(line.split("=", 1) for line in out.splitlines())
                self.assertEqual(reported["client"], client, f"at {dpi} DPI")
        finally:
            self.set_dpi(96)

    def set_dpi(self, dpi):
        subprocess.run([wine_loader(), "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t",
                        "REG_DWORD", "/d", str(dpi), "/f"], env=self.session.environment(), check=True,
                       capture_output=True, timeout=120)


if __name__ == "__main__":
    unittest.main()
