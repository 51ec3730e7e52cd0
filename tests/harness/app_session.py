"""The automation build of the app driven through WebDriver, on a display
and profile of the test's own."""
import unittest

from .display import Display, Profile, wait_until
from .environment import AUTOMATION_APP
from .webdriver import Driver
from .window import ORIGIN


class AppSession:
    """The automation build with one WebDriver session, on its own display and profile."""

    def __init__(self, display, profile, cwd=None):
        self.driver = Driver(profile.environment(display.name), cwd)
        try:
            self.session = self.driver.session(AUTOMATION_APP)
            self.session.navigate(f"{ORIGIN}/index.html")
            self.session.wait_for("document.readyState === 'complete'")
        except BaseException:
            self.driver.end()
            raise

    def end(self):
        """Closes the app and lets its web processes finish on their own (the
        network process writes local storage out as it ends), then ends the
        driver's whole process group."""
        self.session.close()
        try:
            wait_until(lambda: self.driver.group.members() == [self.driver.group.pid], 30,
                       "the app's processes to end")
        finally:
            self.driver.end()


class AppTestCase(unittest.TestCase):
    """Tests that share one running app, its page in `self.page`, with a
    profile of the kind `profile_kind` names."""

    profile_kind = Profile

    @classmethod
    def setUpClass(cls):
        cls.display = Display().__enter__()
        cls.profile = cls.profile_kind()
        cls.app = AppSession(cls.display, cls.profile)
        cls.page = cls.app.session

    @classmethod
    def tearDownClass(cls):
        cls.app.end()
        cls.profile.cleanup()
        cls.display.__exit__(None, None, None)
