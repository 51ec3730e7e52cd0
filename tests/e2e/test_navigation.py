"""The page never leaves the application origin, whatever a script asks; it
may still load its own documents and reload. Driven through WebDriver in the
automation build of the app, which keeps the shipped navigation rules."""
import unittest

from harness.app_session import AppTestCase
from harness.display import keeps_holding
from harness.window import ORIGIN

MARK = "window.kavriStillHere = true;"
STILL_HERE = "return [location.href, window.kavriStillHere === true];"

FOREIGN_NAVIGATIONS = [
    # what, script run in the page
    ("an https address", "location.href = 'https://example.com/';"),
    ("a local file", "location.assign('file:///etc/hostname');"),
    ("a data document", "location.replace('data:text/html,<h1>elsewhere</h1>');"),
    ("another port of the host", "location.href = 'http://localhost:8080/';"),
    ("a form", "const form = document.createElement('form');"
               "form.method = 'post'; form.action = 'https://example.com/submit';"
               "document.body.append(form); form.submit();"),
]

# A refused navigation leaves no trace in the page, so the test watches for
# one that got through: an unreachable address or a file loads in well under
# this on the slowest machine seen.
WATCH_SECONDS = 4.0


class ScriptNavigationTest(AppTestCase):
    def setUp(self):
        self.page.execute(MARK)
        self.start = self.page.execute("return location.href;")

    def assert_stays(self, seconds):
        """The page keeps its address and its script state for `seconds`."""
        keeps_holding(lambda: self.assertEqual(self.page.execute(STILL_HERE), [self.start, True]), seconds)

    def test_a_script_cannot_take_the_page_to_another_origin(self):
        for what, script in FOREIGN_NAVIGATIONS:
            with self.subTest(to=what):
                self.page.execute(script)
                self.assert_stays(WATCH_SECONDS)
        self.assertEqual(self.page.execute("return location.origin;"), ORIGIN)

    def test_the_page_may_reload_and_load_its_own_documents(self):
        for what, script, address in (
                ("reload", "location.reload();", self.start),
                ("own document", f"location.href = '{ORIGIN}/index.html?again';", f"{ORIGIN}/index.html?again")):
            with self.subTest(navigation=what):
                self.page.execute(MARK)
                self.page.execute(script)
                # A new document has no mark.
                self.page.wait_for(f"location.href === '{address}' && window.kavriStillHere === undefined"
                                   " && document.readyState === 'complete'")


if __name__ == "__main__":
    unittest.main()
