"""The shipped app's web processes run in WebKit's bubblewrap sandbox; where
the sandbox cannot start, the calculator opens all the same."""
import os
import shutil
import sys
import tempfile
import unittest

from harness import x11
from harness.display import DisplayTestCase, Profile, wait_until
from harness.environment import APP, ARTIFACTS_DIR
from harness.processes import ProcessGroup, program_of
from harness.sandbox import CONFINE, NOTICE, bubblewrap_works
from harness.window import CARD_DARK, CARD_MIDDLE, settled_screenshot


def namespace(pid, kind):
    return os.readlink(f"/proc/{pid}/ns/{kind}")


class SandboxTest(DisplayTestCase):
    def start(self, argv, owner=None, extra=None):
        profile = Profile()
        self.addCleanup(profile.cleanup)
        env = profile.environment(self.display.name)
        env.update(extra or {})
        if owner is not None:
            for folder, _, files in os.walk(profile.dir.name):
                for path in [folder, *(os.path.join(folder, name) for name in files)]:
                    os.chown(path, owner, owner)
        app = ProcessGroup(argv, env)
        self.addCleanup(app.end)
        return app

    def program_for(self, owner):
        """APP, copied where `owner` can run it: the checkout may lie in a
        folder closed to other users (a clone in /root, mode 700). The program
        carries its page, so the copy alone runs the whole calculator."""
        folder = tempfile.mkdtemp(prefix="kavri-e2e-program-")
        self.addCleanup(shutil.rmtree, folder)
        os.chmod(folder, 0o755)
        program = shutil.copy(APP, folder)
        os.chown(program, owner, owner)
        return program

    def assert_calculator_shown(self, name):
        path = os.path.join(ARTIFACTS_DIR, name)
        shot = settled_screenshot(self.display.name, path)
        self.assertEqual(shot.returncode, 0, shot.stderr)
        self.assertEqual(x11.pixel(path, *CARD_MIDDLE), CARD_DARK, "the calculator's card is drawn")

    def web_processes(self, app):
        return wait_until(lambda: [pid for pid in app.members() if program_of(pid) == "WebKitWebProcess"], 30,
                          "a web process")

    def host_pid(self, app):
        return next(pid for pid in app.members() if program_of(pid) == os.path.basename(APP))

    def test_the_web_process_runs_inside_bubblewrap(self):
        if not bubblewrap_works():
            self.skipTest("bubblewrap cannot start on this machine")
        app = self.start([APP])
        self.assert_calculator_shown("e2e-sandboxed.png")
        (web,) = self.web_processes(app)
        host = self.host_pid(app)
        self.assertIn("bwrap", [program_of(pid) for pid in app.members()])
        for kind in ("pid", "net", "mnt", "uts"):
            self.assertNotEqual(namespace(web, kind), namespace(host, kind), f"a {kind} namespace of its own")
        app.end()
        self.assertNotIn(NOTICE, app.stderr)

    def test_variables_of_a_snap_do_not_switch_the_sandbox_off(self):
        # What a snap-packaged terminal passes on to the programs started
        # from it; WebKit alone would take them to mean it runs in a snap.
        snap = {"SNAP": "/snap/terminal/12", "SNAP_NAME": "terminal", "SNAP_REVISION": "12"}
        app = self.start([APP], extra=snap)
        self.assert_calculator_shown("e2e-sandboxed-from-a-snap.png")
        (web,) = self.web_processes(app)
        host = self.host_pid(app)
        if bubblewrap_works():
            for kind in ("pid", "net", "mnt", "uts"):
                self.assertNotEqual(namespace(web, kind), namespace(host, kind), f"a {kind} namespace of its own")
            app.end()
            self.assertNotIn(NOTICE, app.stderr)
        else:
            app.end()
            self.assertEqual(app.stderr.splitlines().count(NOTICE), 1, app.stderr)

    def test_where_the_sandbox_cannot_start_the_calculator_still_opens(self):
        if os.geteuid() != 0:
            self.skipTest("making a machine without a working sandbox needs root")
        for mode, owner in (("no-user-namespaces", 65534), ("broken-bubblewrap", None)):
            with self.subTest(machine=mode):
                program = APP if owner is None else self.program_for(owner)
                app = self.start([sys.executable, CONFINE, mode, program], owner)
                self.assert_calculator_shown(f"e2e-unsandboxed-{mode}.png")
                self.assertIsNone(app.process.poll(), "the app still runs")
                (web,) = self.web_processes(app)
                self.assertEqual(namespace(web, "pid"), namespace(self.host_pid(app), "pid"), "no sandbox")
                app.end()
                # Said once, where a packager running the program sees it.
                self.assertEqual(app.stderr.splitlines().count(NOTICE), 1, app.stderr)


if __name__ == "__main__":
    unittest.main()
