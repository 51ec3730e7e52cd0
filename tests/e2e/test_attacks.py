"""What a script inside the page, or the program's surroundings, can try
against the one door to the desktop, and what must happen. The page attacks
run in the automation build, through WebDriver; the environment attacks
start the shipped program itself, since only it removes the variables.

  attack                                    must happen
  400 valid opens from a script at once     3 open, then 1 a second; the rest
                                            get the rate refusal; two quick
                                            clicks on the maker's link a moment
                                            later open twice
  1,000 messages over 64 KiB                each refused as too long
  a message nested 30,000 deep (60 KB)      refused as too deep
  "https://ab" with a folder https:/ab in   the address goes to the https
  the working folder (and ab/../../etc)     handler; no folder is shown
  `with` and PATH holding ".", "" and       the program in the working folder
  a relative folder                         is not started; one in an absolute
                                            PATH folder is
  the shipped program with the remote       no inspector listens; the web
  inspector and sandbox-off variables       process inherits none of them and
                                            is sandboxed as without them
"""
import json
import os
import socket
import sys
import tempfile
import time
import unittest

from harness.app_session import AppSession, AppTestCase
from harness.display import Display, DisplayTestCase, Profile, wait_until
from harness.environment import APP, AUTOMATION_APP
from harness.host_bridge import INVOKE, MAKER_ADDRESS, MAKER_LINK
from harness.link_handler import HandlerProfile, without_session_bus
from harness.processes import ProcessGroup, program_of

RATE_REFUSAL = "Too many requests: at most 3 at once, then 1 per second"
TOO_LONG = "host command message longer than 65536 bytes"
TOO_DEEP = "host command message nested deeper than 8 levels"
NOT_FOUND = "Scoped shell IO error: No such file or directory (os error 2)"

# Posts `count` messages of start + fill * repeat + end straight to the
# handler, as a script that skips HostBridge would; resolves with the
# distinct replies.
POST_RAW = """
const [start, fill, repeat, end, count, done] = arguments;
const text = start + fill.repeat(repeat) + end;
const post = (message) => window.webkit.messageHandlers.kavriHost.postMessage(message);
Promise.all(Array.from({length: count}, () => post(text))).then(
  (replies) => done([...new Set(replies)]), (error) => done({error: String(error)}));
"""


class PageAttackTest(AppTestCase):
    profile_kind = HandlerProfile

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.page.wait_for(f"document.querySelector(\"{MAKER_LINK}\") !== null")

    def test_a_flood_of_opens_gets_the_burst_then_one_a_second(self):
        before = len(self.profile.opened())
        started = time.monotonic()
        outcomes = self.page.execute_async(
            "const done = arguments[0];"
            "const opens = Array.from({length: 400}, (_, i) =>"
            "  window.HostBridge.invoke('plugin:shell|open', {path: 'https://flood.example/' + i})"
            "    .then(() => 'opened', (refusal) => refusal));"
            "Promise.all(opens).then(done);")
        elapsed = time.monotonic() - started
        opened = [outcome for outcome in outcomes if outcome == "opened"]
        self.assertEqual(set(outcomes) - {"opened"}, {RATE_REFUSAL})
        # The whole flood is answered within `elapsed` seconds, so no more
        # than the burst and one for each second of it went out.
        self.assertGreaterEqual(len(opened), 3)
        self.assertLessEqual(len(opened), 3 + int(elapsed) + 1, f"{len(opened)} opens in {elapsed:.1f} s")
        self.assertEqual(len(self.profile.wait_for_opens(before + len(opened))), before + len(opened))

        # A person clicking the maker's link twice, a moment later. The pause
        # is the person's, part of what is tried: the flood used up the burst
        # (three seconds of the rate), and 2.2 s later two opens fit again.
        time.sleep(2.2)
        before = len(self.profile.opened())
        self.page.execute(f"const link = document.querySelector(\"{MAKER_LINK}\"); link.click(); link.click();")
        opened = self.profile.wait_for_opens(before + 2)
        self.assertEqual([address for _, address in opened[before:]], [MAKER_ADDRESS] * 2)

    def test_long_and_deep_messages_are_refused(self):
        open_start = '{"command":"plugin:shell|open","args":{"path":"https://ab","pad":"'
        cases = [
            # name, start, fill, repeat, end, count: the replies
            ("1,000 messages of 128 KiB", open_start, "x", 128 * 1024, '"}}', 1000, [{"refusal": TOO_LONG}]),
            ("one of 64 MiB", "", "x", 64 * 1024 * 1024, "", 1, [{"refusal": TOO_LONG}]),
            ("one of 64 KiB and a byte", open_start, "x", 64 * 1024 - len(open_start) - 3 + 1, '"}}', 1,
             [{"refusal": TOO_LONG}]),
            # Deep but short: 30,000 levels in 60 KB.
            ("nested 30,000 deep", '{"command":"plugin:shell|open","args":', "[", 30_000, "]" * 30_000 + "}", 1,
             [{"refusal": TOO_DEEP}]),
        ]
        before = len(self.profile.opened())
        for name, start, fill, repeat, end, count, replies in cases:
            with self.subTest(name):
                got = self.page.execute_async(POST_RAW, start, fill, repeat, end, count)
                self.assertEqual([json.loads(reply) for reply in got], replies)
        with self.subTest("through HostBridge, nested 9 deep"):
            self.assertEqual(self.page.execute_async(INVOKE, "plugin:shell|open",
                                                     {"path": "https://ab", "n": [[[[[[[[]]]]]]]]}),
                             {"refusal": TOO_DEEP, "type": "string"})
        self.assertEqual(len(self.profile.opened()), before, "nothing opened")


class WorkingFolderTest(unittest.TestCase):
    """The app started from a folder that holds a folder named like an
    address and programs named like browsers."""

    def setUp(self):
        self.work = tempfile.TemporaryDirectory(prefix="kavri-e2e-work-")
        self.addCleanup(self.work.cleanup)
        root = self.work.name
        os.makedirs(os.path.join(root, "https:", "ab"))
        self.started = os.path.join(root, "started.log")
        absolute = os.path.join(root, "absolute-bin")
        for folder, program in ((root, "firefox"), (os.path.join(root, "tools"), "firefox"), (absolute, "safari")):
            os.makedirs(folder, exist_ok=True)
            path = os.path.join(folder, program)
            with open(path, "w") as f:
                f.write(f"#!/bin/sh\necho '{path}' >> '{self.started}'\n")
            os.chmod(path, 0o755)
        # ".", an empty entry and a relative folder, around the system's own
        # folders (which hold no firefox here) and one absolute folder.
        path = f".::tools:/usr/bin:/bin:{absolute}"
        self.display = Display().__enter__()
        self.addCleanup(self.display.__exit__, None, None, None)
        self.profile = HandlerProfile({"PATH": path})
        self.addCleanup(self.profile.cleanup)
        self.assertFalse(os.path.exists("/usr/bin/firefox") or os.path.exists("/bin/firefox"),
                         "this machine has a firefox of its own")
        self.app = AppSession(self.display, self.profile, cwd=root)
        self.addCleanup(self.app.end)
        self.page = self.app.session
        self.page.wait_for(f"document.querySelector(\"{MAKER_LINK}\") !== null")

    def invoke(self, args):
        return self.page.execute_async(INVOKE, "plugin:shell|open", args)

    def started_programs(self):
        try:
            with open(self.started) as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    def test_addresses_are_never_folders_and_programs_never_come_from_it(self):
        cases = [
            ({"path": "https://ab"}, {"answer": None}, "https://ab"),
            ({"path": "https://ab/../../../../etc"}, {"answer": None}, "https://ab/../../../../etc"),
            ({"path": "https://ab", "with": "firefox"}, {"refusal": NOT_FOUND, "type": "string"}, None),
        ]
        for args, reply, handed_to_handler in cases:
            with self.subTest(args=args):
                before = len(self.profile.opened())
                self.assertEqual(self.invoke(args), reply)
                if handed_to_handler is not None:
                    self.assertEqual(self.profile.wait_for_opens(before + 1)[-1][1], handed_to_handler)
        self.assertEqual(self.started_programs(), [])
        # The same request finds a program in an absolute PATH folder, so the
        # refusal above is the search's doing, not a broken set-up.
        # The opens above used the host's burst; a request held back by the
        # rate is refused without counting, so it is asked again until let through.
        rate_refused = {"refusal": RATE_REFUSAL, "type": "string"}
        reply = wait_until(lambda: (answer := self.invoke({"path": "https://ab", "with": "Safari"})) != rate_refused
                           and answer, 30, "the rate limit to let the request through", interval=0.2)
        self.assertEqual(reply, {"answer": None})
        started = wait_until(self.started_programs, 30, "safari to start")
        self.assertEqual(started, [os.path.join(self.work.name, "absolute-bin", "safari")])
        self.assertTrue(all(address.startswith("https://") for _, address in self.profile.opened()))


def listening(port):
    with socket.socket() as probe:
        probe.settimeout(2)
        return probe.connect_ex(("127.0.0.1", port)) == 0


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def namespace(pid, kind):
    return os.readlink(f"/proc/{pid}/ns/{kind}")


class EnvironmentAttackTest(DisplayTestCase):
    def start(self, program, extra):
        profile = Profile()
        self.addCleanup(profile.cleanup)
        app = ProcessGroup([program],
                           {**profile.environment(self.display.name), **without_session_bus(profile.dir.name), **extra})
        self.addCleanup(app.end)
        return app

    def web_process(self, app):
        return wait_until(lambda: [pid for pid in app.members() if program_of(pid) == "WebKitWebProcess"], 60,
                          "a web process")[0]

    def sandboxed(self, app):
        """Whether the run's web process lives in a PID namespace of its own."""
        web = self.web_process(app)
        return namespace(web, "pid") != namespace(app.pid, "pid")

    def test_the_shipped_program_ignores_remote_inspector_and_sandbox_variables(self):
        inspector, http_inspector = free_port(), free_port()
        variables = {"WEBKIT_INSPECTOR_SERVER": f"127.0.0.1:{inspector}",
                     "WEBKIT_INSPECTOR_HTTP_SERVER": f"127.0.0.1:{http_inspector}",
                     "WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS": "1"}

        # The same variables do open the inspector of a build that keeps
        # them (the automation build), so their absence below is the
        # shipped program's doing.
        control = self.start(AUTOMATION_APP, variables)
        wait_until(lambda: listening(http_inspector), 60, "the automation build's inspector to listen")
        control.end()
        wait_until(lambda: not listening(http_inspector), 30, "the automation build's inspector to close")

        # Whether the sandbox is on is the program's own decision (made by
        # trying bubblewrap), the same with the variables as without.
        plain = self.start(APP, {})
        sandboxed_as_shipped = self.sandboxed(plain)
        plain.end()

        app = self.start(APP, variables)
        web = self.web_process(app)
        self.assertEqual([listening(port) for port in (inspector, http_inspector)], [False, False])
        with open(f"/proc/{web}/environ", "rb") as environ:
            names = {entry.split(b"=", 1)[0].decode() for entry in environ.read().split(b"\0") if entry}
        self.assertFalse(names & set(variables), "the web process inherits none of them")
        self.assertEqual(self.sandboxed(app), sandboxed_as_shipped)
        self.assertIsNone(app.process.poll(), "the app still runs")
        print(f"\nweb process sandboxed on this machine: {sandboxed_as_shipped}", file=sys.stderr)


if __name__ == "__main__":
    unittest.main()
