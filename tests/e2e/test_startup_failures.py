"""Every start-up failure ends the process with status 101 and its message
on the standard error stream, before any window stays open."""
import unittest

from environment import APP, FAULTS_APP
from harness import x11
from harness.display import DisplayTestCase, Profile
from harness.processes import ProcessGroup


class StartupFailureTest(DisplayTestCase):
    def run_app(self, argv, display):
        profile = Profile()
        self.addCleanup(profile.cleanup)
        with ProcessGroup(argv, profile.environment(display)) as app:
            return app.wait(timeout=60)

    def test_failures_exit_with_101_and_their_message(self):
        shown = self.display.name
        cases = [
            # argv, display, the message's last line
            ([FAULTS_APP, "thread"], shown, "unable to create thread with 8MiB stack: Resource temporarily unavailable"),
            ([FAULTS_APP, "build"], shown,
             "error while running the application: plugin broken failed to initialise: injected plugin fault"),
            ([FAULTS_APP, "web-view"], shown, "Failed to setup app: failed to create the web view: injected web view fault"),
            ([APP], None, "Failed to setup app: cannot open the display"),
        ]
        for argv, display, message in cases:
            with self.subTest(fault=argv[1:] or "no display"):
                status, stdout, stderr = self.run_app(argv, display)
                self.assertEqual(status, 101, stderr)
                self.assertEqual(stdout, "")
                lines = stderr.splitlines()
                self.assertEqual(lines[-1], message)
                self.assertRegex(lines[0], r"^thread 'main' failed at .+:\d+:$", "names the thread and place")
        self.assertEqual(x11.windows_titled(self.display.name, "naltoKAVRI"), [])

    def test_start_up_data_failure_writes_one_line_and_stops_at_once(self):
        status, stdout, stderr = self.run_app([FAULTS_APP, "startup-data"], self.display.name)
        self.assertEqual((status, stdout), (101, ""))
        self.assertEqual(stderr, "the generated start-up data failed during its creation\n")


if __name__ == "__main__":
    unittest.main()
