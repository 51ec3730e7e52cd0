"""Every start-up failure ends the process with status 101 and its message
on the standard error stream, before any window stays open."""
import os
import subprocess
import unittest

from harness import x11
from harness.display import DisplayTestCase, Profile, wait_until
from harness.environment import APP, FAULTS_APP
from harness.processes import ProcessGroup
from harness.window import TITLE

EIGHT_MIB = 8 * 1024 * 1024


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
            # The address space is capped, so the system itself refuses the 8 MiB stack.
            ([FAULTS_APP, "thread"], shown, "unable to create thread with 8MiB stack: Resource temporarily unavailable"),
            ([FAULTS_APP, "build"], shown,
             "error while running the application: plugin broken failed to initialise: injected plugin fault"),
            # No display at all: the event loop cannot be created, so the build fails.
            ([APP], None, "error while running the application: cannot open the display"),
            ([FAULTS_APP, "web-view"], shown, "Failed to setup app: failed to create the web view: injected web view fault"),
        ]
        for argv, display, message in cases:
            with self.subTest(fault=argv[1:] or "no display"):
                status, stdout, stderr = self.run_app(argv, display)
                self.assertEqual(status, 101, stderr)
                self.assertEqual(stdout, "")
                lines = stderr.splitlines()
                self.assertEqual(lines, [lines[0], message], "the report and nothing else")
                # The place is named relative to the tree, never by this machine's path.
                self.assertRegex(lines[0], r"^thread 'main' failed at host/app/run_host\.cpp:\d+:$", "names the thread and place")
        self.assertEqual(x11.windows_titled(self.display.name, TITLE), [])

    def test_start_up_data_failure_writes_one_line_and_stops_at_once(self):
        # An error result, and a thrown value that is not a std::exception
        # (which would otherwise end the process through std::terminate, 134).
        for fault in ("startup-data", "startup-data-throws"):
            with self.subTest(fault=fault):
                status, stdout, stderr = self.run_app([FAULTS_APP, fault], self.display.name)
                self.assertEqual((status, stdout), (101, ""))
                self.assertEqual(stderr, "the generated start-up data failed during its creation\n")


def mappings(pid):
    """(start, end, permissions) of each mapping of the process."""
    with open(f"/proc/{pid}/maps") as maps:
        for line in maps:
            fields = line.split()
            start, end = (int(part, 16) for part in fields[0].split("-"))
            yield start, end, fields[1]


class ConfigurationThreadTest(DisplayTestCase):
    def test_the_running_thread_is_named_and_has_an_8_mib_stack_behind_a_guard_page(self):
        profile = Profile()
        self.addCleanup(profile.cleanup)
        group = ProcessGroup([FAULTS_APP, "hold-startup-data"], profile.environment(self.display.name),
                             stdin=subprocess.PIPE)
        self.addCleanup(group.end)
        app = group.process
        report = app.stdout.readline().decode().split()
        self.assertEqual(report[0], "ready", report)
        tid, stack, stack_size, name = int(report[1]), int(report[2], 16), int(report[3]), report[4]

        # The kernel's view of the threads, read while the thread waits.
        threads = {}
        for task in os.listdir(f"/proc/{app.pid}/task"):
            with open(f"/proc/{app.pid}/task/{task}/comm") as comm:
                threads[int(task)] = comm.read().strip()
        self.assertEqual([t for t, n in threads.items() if n == "gen-startupdata"], [tid])
        self.assertNotEqual(tid, app.pid, "not the main thread")
        self.assertEqual(name, "gen-startupdata")

        # The stack that the C library reports is 8 MiB, lies in one writable
        # mapping right above an inaccessible guard page, and holds the stack
        # pointer at which the thread sleeps in its read.
        self.assertEqual(stack_size, EIGHT_MIB)
        maps = list(mappings(app.pid))
        holding = [m for m in maps if m[0] <= stack and stack + stack_size <= m[1]]
        self.assertEqual(len(holding), 1, "one mapping holds the whole stack")
        self.assertTrue(holding[0][2].startswith("rw"), holding)
        guard = [m for m in maps if m[1] == holding[0][0]]
        self.assertTrue(guard and guard[0][2] == "---p", "a guard page lies right below the stack")
        def blocked_in_a_system_call():
            # "running" until the thread has gone to sleep in its read.
            with open(f"/proc/{app.pid}/task/{tid}/syscall") as syscall:
                fields = syscall.read().split()
            return fields if len(fields) >= 3 else None
        stack_pointer = int(wait_until(blocked_in_a_system_call, 30, "the thread to wait")[-2], 16)
        self.assertTrue(stack <= stack_pointer < stack + stack_size, hex(stack_pointer))

        # Let it go on: the start-up data it then creates opens the window.
        app.stdin.write(b"\n")
        app.stdin.flush()
        wait_until(lambda: x11.find_window(self.display.name, TITLE), 60, "the window")


if __name__ == "__main__":
    unittest.main()
