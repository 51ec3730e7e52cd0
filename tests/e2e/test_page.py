"""The page as the app serves it, driven through WebDriver in the
automation build of the app."""
import hashlib
import os
import unittest

from harness.app_session import AppSession, AppTestCase
from harness.display import Display, Profile
from harness.environment import DIST_DIR
from harness.window import ORIGIN

FETCH = """
const [url, done] = arguments;
fetch(url).then(async (response) => {
  const body = await response.arrayBuffer();
  const digest = await crypto.subtle.digest('SHA-256', body);
  done({
    status: response.status,
    type: response.headers.get('content-type'),
    allowOrigin: response.headers.get('access-control-allow-origin'),
    policy: response.headers.get('content-security-policy'),
    sha256: [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, '0')).join(''),
  });
}, (error) => done({error: String(error)}));
"""


def dist_file(relative):
    return os.path.join(DIST_DIR, relative)


def sha256(relative):
    with open(dist_file(relative), "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def built_asset(suffix):
    names = [name for name in os.listdir(dist_file("assets")) if name.endswith(suffix)]
    assert len(names) == 1, names
    return "assets/" + names[0]


class PageTest(AppTestCase):
    def test_page_loads_from_the_application_origin(self):
        facts = self.page.execute("return [document.title, location.origin, isSecureContext,"
                                  " getComputedStyle(document.body).backgroundColor];")
        self.assertEqual(facts, ["pilotapp", ORIGIN, True, "rgb(18, 18, 18)"])

    def test_fetch_answers_every_path_from_the_embedded_table(self):
        script, stylesheet = built_asset(".js"), built_asset(".css")
        bundle_name = script.split("/")[1]
        cases = [
            # path, content type, file whose bytes answer
            ("/", "text/html", "index.html"),
            ("/index.html", "text/html", "index.html"),
            ("/index.html?lang=de#top", "text/html", "index.html"),
            ("/" + script, "text/javascript", script),
            ("/" + stylesheet, "text/css", stylesheet),
            ("/favicon.svg", "image/svg+xml", "favicon.svg"),
            ("/settings", "text/html", "index.html"),
            ("/assets/", "text/html", "index.html"),
            ("/missing.svg", "image/svg+xml", "index.html"),
            ("/FAVICON.SVG", "text/html", "index.html"),
            ("/assets//" + bundle_name, "text/javascript", script),
            ("/assets/./" + bundle_name, "text/javascript", script),
            ("/assets/../index.html", "text/html", "index.html"),
            ("/index%2Ehtml", "text/html", "index.html"),
        ]
        for path, content_type, answered_by in cases:
            with self.subTest(path=path):
                answer = self.page.execute_async(FETCH, ORIGIN + path)
                self.assertEqual(answer, {"status": 200, "type": content_type, "allowOrigin": ORIGIN,
                                          "policy": None, "sha256": sha256(answered_by)})


FIELD_VALUES = "return [...document.querySelectorAll('input')].map((box) => box.value);"


class CalculatorTest(AppTestCase):
    """Typing in the real window, as a user does."""

    def test_three_terms_give_the_fourth_and_clear_empties_them(self):
        self.page.wait_for("document.querySelectorAll('input').length === 4")
        for index, text in ((1, "2"), (2, "4"), (3, "3,5x")):
            self.page.type(f"input[tabindex='{index}']", text)
        self.page.wait_for("document.querySelectorAll('input')[3].value === '7'")
        self.assertEqual(self.page.execute(FIELD_VALUES), ["2", "4", "3.5", "7"])
        self.assertTrue(self.page.execute("return document.querySelectorAll('input')[3].readOnly;"))

        self.page.click("button[tabindex='5']")
        self.page.wait_for("[...document.querySelectorAll('input')].every((box) => box.value === '')")
        self.assertFalse(self.page.execute("return document.querySelectorAll('input')[3].readOnly;"))


class PersistenceTest(unittest.TestCase):
    def test_local_storage_outlives_a_restart(self):
        with Display() as display:
            profile = Profile()
            self.addCleanup(profile.cleanup)
            first = AppSession(display, profile)
            try:
                first.session.execute("localStorage.setItem('kavri-e2e', 'kept across runs');")
            finally:
                first.end()
            second = AppSession(display, profile)
            try:
                self.assertEqual(second.session.execute("return localStorage.getItem('kavri-e2e');"),
                                 "kept across runs")
            finally:
                second.end()

    def test_language_and_theme_are_remembered(self):
        outer_class = "return document.getElementById('root').firstElementChild.className;"
        first_label = "return document.querySelector('label').textContent;"
        with Display() as display:
            profile = Profile()
            self.addCleanup(profile.cleanup)
            first = AppSession(display, profile)
            try:
                first.session.wait_for("document.querySelector('select') !== null")
                self.assertEqual(first.session.execute(outer_class), "dark")
                first.session.click("button[title='Switch to Light Mode']")
                first.session.click("select option[value='de']")
                first.session.wait_for("document.querySelector('label').textContent === 'WENN (A)'")
                first.session.wait_for("localStorage.getItem('kavri-theme') === 'light'")
            finally:
                first.end()
            second = AppSession(display, profile)
            try:
                second.session.wait_for("document.querySelector('label') !== null")
                self.assertEqual(second.session.execute(outer_class), "")
                self.assertEqual(second.session.execute(first_label), "WENN (A)")
            finally:
                second.end()


if __name__ == "__main__":
    unittest.main()
