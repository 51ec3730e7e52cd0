"""Link opening in the real app: the page's HostBridge, the permission check,
the open command's refusals and the desktop's default handler, reached
through GIO. The handler is a test program registered for https addresses in
the app's own temporary XDG folders; it records what it was given and when
it started."""
import os
import statistics
import sys
import tempfile
import time
import unittest

from harness import x11
from harness.app_session import AppSession
from harness.display import Display, DisplayTestCase, wait_until
from harness.host_bridge import INVOKE, MAKER_ADDRESS, MAKER_LINK
from harness.link_handler import HandlerProfile, record_environment_command, recorded_environment
from harness.window import ORIGIN

DEFAULT_PATTERN = r"^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+"
# The host lets 3 opens go at once, then 1 a second; every test starts its
# own app, so each starts with the full burst.
RATE_INTERVAL = 1.0


class LinkOpeningTest(DisplayTestCase):
    """Each test has an app of its own, with a fresh profile and handler log
    and the host's full burst of opens."""

    def setUp(self):
        self.profile = HandlerProfile()
        self.addCleanup(self.profile.cleanup)
        app = AppSession(self.display, self.profile)
        self.addCleanup(app.end)
        self.page = app.session
        self.page.wait_for(f"document.querySelector(\"{MAKER_LINK}\") !== null")

    def invoke(self, command, args):
        return self.page.execute_async(INVOKE, command, args)

    def test_the_maker_link_opens_the_makers_address_and_the_page_stays(self):
        before = len(self.profile.opened())
        self.page.execute("window.kavriClicks = [];"
                          "document.addEventListener('click', () => "
                          "kavriClicks.push(performance.timeOrigin + performance.now()), true);")
        delays = []
        last_click = 0.0
        for round_number in range(1, 6):
            # A user's pace of one click a second, which never meets the host's
            # rate limit: the pace is what this test gives the app, not a wait
            # for the app.
            time.sleep(max(0.0, RATE_INTERVAL - (time.monotonic() - last_click)))
            last_click = time.monotonic()
            self.page.click(MAKER_LINK)
            opened = self.profile.wait_for_opens(before + round_number)
            clicked_at = self.page.execute("return kavriClicks[kavriClicks.length - 1];") / 1000
            delays.append((opened[-1][0] - clicked_at) * 1000)
        self.assertEqual([address for _, address in self.profile.opened()[before:]], [MAKER_ADDRESS] * 5)
        self.assertEqual(self.page.execute("return location.href;"), f"{ORIGIN}/index.html")
        print(f"\nclick to handler start: median {statistics.median(delays):.0f} ms "
              f"(rounds: {', '.join(f'{d:.0f}' for d in delays)})", file=sys.stderr)

    def test_two_quick_clicks_open_twice(self):
        before = len(self.profile.opened())
        self.page.execute(f"const link = document.querySelector(\"{MAKER_LINK}\"); link.click(); link.click();")
        opened = self.profile.wait_for_opens(before + 2)
        self.assertEqual([address for _, address in opened[before:]], [MAKER_ADDRESS] * 2)

    def test_refusals_reach_the_page_as_their_texts(self):
        frame = "invalid args `{}` for command `open`: "
        cases = [
            ("plugin:shell|open", {}, frame.format("path") + "command open missing required key path"),
            ("plugin:shell|open", {"path": 5},
             frame.format("path") + "[json.exception.type_error.302] type must be string, but is number"),
            ("plugin:shell|open", {"path": 5, "with": "Lynx"},
             frame.format("path") + "[json.exception.type_error.302] type must be string, but is number"),
            ("plugin:shell|open", {"path": "https://ab", "with": "Lynx"}, frame.format("with") + "unknown program Lynx"),
            ("plugin:shell|open", {"path": "https://ab", "with": 7},
             frame.format("with") + "[json.exception.type_error.302] type must be string, but is number"),
            ("plugin:shell|open", {"bytes": [1, 2, 3]}, frame.format("path") +
             "command open expected a value for key path but the IPC call used a bytes payload"),
            ("plugin:shell|open", {"path": "ftp://files.example/x"},
             "Scoped command argument at position 0 was found, but failed regex validation " + DEFAULT_PATTERN),
            ("plugin:shell|open", {"path": "https://a"},
             "Scoped command argument at position 0 was found, but failed regex validation " + DEFAULT_PATTERN),
            ("plugin:shell|execute", {"program": "sh", "args": ["-c", "true"]},
             "Command plugin:shell|execute not allowed by ACL"),
            ("plugin:shell|open", {"path": "tel:0441234567"},
             "Scoped shell IO error: Operation not supported (os error 95)"),
            ("plugin:shell|open", {"path": "https://ab", "with": "Safari"},
             "Scoped shell IO error: No such file or directory (os error 2)"),
            # A C string would end at the NUL and open a different address.
            ("plugin:shell|open", {"path": "https://ab\u0000.evil.example"},
             "Scoped shell IO error: Invalid argument (os error 22)"),
        ]
        for command, args, refusal in cases:
            with self.subTest(command=command, args=args):
                self.assertEqual(self.invoke(command, args), {"refusal": refusal, "type": "string"})

    def test_an_open_that_succeeds_answers_null(self):
        before = len(self.profile.opened())
        self.assertEqual(self.invoke("plugin:shell|open", {"path": "https://ab", "with": None}), {"answer": None})
        self.assertEqual(self.profile.wait_for_opens(before + 1)[-1][1], "https://ab")
        # The page's own call: `with` undefined is dropped on the way.
        answer = self.page.execute_async(
            "const done = arguments[0];"
            "window.HostBridge.invoke('plugin:shell|open', {path: 'https://cd', with: undefined})"
            ".then((answer) => done({answer}), (refusal) => done({refusal}));")
        self.assertEqual(answer, {"answer": None})
        self.assertEqual(self.profile.wait_for_opens(before + 2)[-1][1], "https://cd")

    def test_a_blank_target_link_opens_through_the_host_in_no_new_window(self):
        before = len(self.profile.opened())
        windows = x11.shown_windows(self.display.name)
        self.page.execute("const link = document.createElement('a');"
                          "link.href = 'https://example.org/from-a-blank-link'; link.target = '_blank';"
                          "link.id = 'blank-link'; link.textContent = 'out';"
                          "document.body.append(link);")
        self.page.click("#blank-link")
        opened = self.profile.wait_for_opens(before + 1)
        self.assertEqual(opened[-1][1], "https://example.org/from-a-blank-link")
        self.assertEqual(x11.shown_windows(self.display.name), windows)
        self.assertEqual(self.page.execute("return location.href;"), f"{ORIGIN}/index.html")

    def test_a_reply_after_a_reload_is_harmless(self):
        before = len(self.profile.opened())
        self.page.execute("window.HostBridge.invoke('plugin:shell|open', {path: 'https://ef'}); location.reload();")
        self.assertEqual(self.profile.wait_for_opens(before + 1)[-1][1], "https://ef")
        self.page.wait_for(f"document.readyState === 'complete' && document.querySelector(\"{MAKER_LINK}\") !== null")
        self.assertEqual(self.invoke("plugin:shell|open", {"path": "https://a"})["type"], "string")

    def test_an_open_followed_at_once_by_closing_the_window_still_reaches_the_handler(self):
        before = len(self.profile.opened())
        # The click's script has run (and its message left for the host) when
        # execute returns; the close request follows at once.
        self.page.execute(f"document.querySelector(\"{MAKER_LINK}\").click();")
        self.page.close()
        opened = self.profile.wait_for_opens(before + 1)
        self.assertEqual(opened[-1][1], MAKER_ADDRESS)

    def test_window_open_is_refused(self):
        windows = x11.shown_windows(self.display.name)
        opened = self.page.execute("return window.open('https://example.org/popup') === null;")
        self.assertTrue(opened)
        self.assertEqual(x11.shown_windows(self.display.name), windows)


# The choices the app makes for its own web engine through its environment.
ENGINE_CHOICES = ("JSC_useJIT", "WEBKIT_DISABLE_DMABUF_RENDERER", "WEBKIT_WEB_RENDER_DEVICE_FILE", "GLIBC_TUNABLES")


class LaunchedEnvironmentTest(DisplayTestCase):
    """What the page opens, through the desktop's handler or by a program's
    name, runs with the environment the app was started with: none of the
    engine choices the app made for itself, the caller's own value where the
    caller had set one, and the caller's other variables."""

    def setUp(self):
        programs = tempfile.TemporaryDirectory(prefix="kavri-e2e-programs-")
        self.addCleanup(programs.cleanup)
        self.program_environment = os.path.join(programs.name, "safari.environment")
        safari = os.path.join(programs.name, "safari")
        with open(safari, "w") as f:
            f.write(f"#!/bin/sh\n{record_environment_command(self.program_environment)}\n")
        os.chmod(safari, 0o755)
        self.profile = HandlerProfile({"PATH": f"/usr/bin:/bin:{programs.name}", "KAVRI_E2E_CALLERS_OWN": "kept",
                                       "WEBKIT_DISABLE_DMABUF_RENDERER": "the caller's choice"})
        self.addCleanup(self.profile.cleanup)
        self.callers = self.profile.environment(self.display.name)
        app = AppSession(self.display, self.profile)
        self.addCleanup(app.end)
        self.page = app.session
        self.page.wait_for(f"document.querySelector(\"{MAKER_LINK}\") !== null")

    def test_programs_started_get_the_callers_environment(self):
        cases = [
            ("the maker's link, through the desktop's handler", lambda: self.page.click(MAKER_LINK),
             self.profile.environment_log),
            ("a program named by `with`", lambda: self.page.execute_async(
                INVOKE, "plugin:shell|open", {"path": "https://ab", "with": "Safari"}), self.program_environment),
        ]
        names = (*ENGINE_CHOICES, "KAVRI_E2E_CALLERS_OWN", "PATH")
        expected = {name: self.callers.get(name) for name in names}
        for what, start, log in cases:
            with self.subTest(what):
                start()
                environment = wait_until(lambda: os.path.exists(log) and recorded_environment(log), 60,
                                         "the started program's environment")
                self.assertEqual({name: environment.get(name) for name in names}, expected)


FOREIGN_PAGE = "data:text/html,foreign-document"


class ForeignDocumentTest(unittest.TestCase):
    """The navigation policy keeps foreign documents out of the view. The
    test build lets exactly one through, to show that the bridge refuses such
    a document on its own."""

    def test_a_document_of_another_origin_is_refused_by_the_acl(self):
        with Display() as display:
            profile = HandlerProfile({"KAVRI_E2E_LET_THROUGH": FOREIGN_PAGE})
            self.addCleanup(profile.cleanup)
            app = AppSession(display, profile)
            try:
                page = app.session
                page.navigate(FOREIGN_PAGE)
                page.wait_for("document.body !== null && document.body.textContent === 'foreign-document'")
                self.assertEqual(page.execute("return typeof window.HostBridge;"), "object")
                for args in ({"path": "https://ab"}, {}, {"bytes": [1]}):
                    with self.subTest(args=args):
                        self.assertEqual(page.execute_async(INVOKE, "plugin:shell|open", args),
                                         {"refusal": "Command plugin:shell|open not allowed by ACL", "type": "string"})
                self.assertEqual(profile.opened(), [])
            finally:
                app.end()


if __name__ == "__main__":
    unittest.main()
