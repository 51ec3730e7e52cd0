"""A private Xvfb display for one test class."""
import os
import subprocess
import tempfile
import time
import unittest


class Display:
    def __init__(self, screen="1280x1024x24"):
        """`screen`: the one screen's width x height x depth."""
        self.process = None
        self.name = None
        self.screen = screen

    def __enter__(self):
        read_end, write_end = os.pipe()
        # -noreset: an X server resets when its last client leaves and drops
        # whoever connects meanwhile; between two short-lived clients (a
        # window lookup and the app opening the display) that is a race.
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen, "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stderr=subprocess.DEVNULL, start_new_session=True)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            self.process.kill()
            raise RuntimeError("Xvfb did not report a display number")
        self.name = f":{number}"
        return self

    def __exit__(self, *exc):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


class DisplayTestCase(unittest.TestCase):
    """Test cases that share one private display, in `self.display`."""

    @classmethod
    def setUpClass(cls):
        cls.display = Display().__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.display.__exit__(None, None, None)


class Profile:
    """A throw-away home for the app: its web view profile lives here."""

    def __init__(self):
        self.dir = tempfile.TemporaryDirectory(prefix="kavri-e2e-")

    def environment(self, display):
        root = self.dir.name
        env = {key: value for key, value in os.environ.items() if not key.startswith(("XDG_", "WAYLAND"))}
        env.update(HOME=root, XDG_DATA_HOME=os.path.join(root, "data"), XDG_CACHE_HOME=os.path.join(root, "cache"),
                   XDG_CONFIG_HOME=os.path.join(root, "config"), XDG_RUNTIME_DIR=os.path.join(root, "run"))
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
        if display is None:
            env.pop("DISPLAY", None)
        else:
            env["DISPLAY"] = display
        return env

    def cleanup(self):
        self.dir.cleanup()


def keeps_holding(check, seconds, interval=0.1):
    """Runs `check` (which raises when what it watches has happened) every
    `interval` for `seconds`: a watch that something does not happen. The
    caller says why `seconds` is long enough to see it."""
    deadline = time.monotonic() + seconds
    while True:
        check()
        if time.monotonic() >= deadline:
            return
        time.sleep(interval)


def wait_until(condition, timeout, what, interval=0.05):
    """Polls `condition` until it returns a true value, which is returned."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TimeoutError(f"timed out after {timeout}s waiting for {what}")
        time.sleep(interval)
