"""A small W3C WebDriver client for WebKitWebDriver driving our automation
build of the app. The driver starts the binary itself, in its own process
group, which we end as a whole afterwards."""
import base64
import json
import os
import socket
import urllib.error
import urllib.request

from .display import wait_until
from .processes import ProcessGroup


class WebDriverError(RuntimeError):
    pass


def _free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Driver:
    """One WebKitWebDriver process."""

    def __init__(self, env, cwd=None):
        """`cwd` is the driver's working folder, and so the app's."""
        # The port is free when it is chosen but closed again before the
        # driver binds it, so a suite running beside this one may take it
        # first; the driver then ends at once, and another port is tried.
        for _ in range(5):
            self.port = _free_port()
            self.group = ProcessGroup(["WebKitWebDriver", f"--port={self.port}"], env, cwd=cwd)
            wait_until(lambda: self._ended() or self._ready(), 30, "WebKitWebDriver to listen")
            if not self._ended():
                return
            self.group.end()
        raise WebDriverError("WebKitWebDriver ended at once on five free ports")

    def _ended(self):
        return self.group.process.poll() is not None

    def _ready(self):
        try:
            self.request("GET", "/status", timeout=5)
            return True
        except (OSError, WebDriverError):
            return False

    def request(self, method, path, body=None, timeout=60):
        data = None if body is None else json.dumps(body).encode()
        req = urllib.request.Request(f"http://127.0.0.1:{self.port}{path}", data=data, method=method,
                                     headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(req, timeout=timeout) as response:
                return json.load(response)["value"]
        except urllib.error.HTTPError as error:
            detail = error.read().decode(errors="replace")
            raise WebDriverError(f"{method} {path}: {error.code} {detail}") from None

    def session(self, binary):
        return Session(self, binary)

    def end(self):
        self.group.end()


class Session:
    """One browser session: the app started by the driver."""

    def __init__(self, driver, binary):
        self.driver = driver
        capabilities = {"capabilities": {"alwaysMatch": {
            "webkitgtk:browserOptions": {"binary": os.path.abspath(binary), "args": ["--automation"]}}}}
        self.id = driver.request("POST", "/session", capabilities)["sessionId"]

    def _call(self, method, path, body=None, timeout=60):
        return self.driver.request(method, f"/session/{self.id}{path}", body, timeout)

    def navigate(self, url):
        self._call("POST", "/url", {"url": url})

    def execute(self, script, *args):
        return self._call("POST", "/execute/sync", {"script": script, "args": list(args)})

    def execute_async(self, script, *args):
        """`script` receives the callback as its last argument."""
        return self._call("POST", "/execute/async", {"script": script, "args": list(args)})

    def find(self, css):
        """The id of the first element that matches `css`."""
        found = self._call("POST", "/element", {"using": "css selector", "value": css})
        return next(iter(found.values()))

    def click(self, css):
        self._call("POST", f"/element/{self.find(css)}/click", {})

    def type(self, css, text):
        self._call("POST", f"/element/{self.find(css)}/value", {"text": text})

    def wait_for(self, expression, timeout=30):
        return wait_until(lambda: self.execute(f"return {expression};"), timeout, expression, interval=0.1)

    def screenshot(self, path):
        # The compositor may still show the previous state: let two frames pass.
        self.execute_async("const done = arguments[0];"
                           "requestAnimationFrame(() => requestAnimationFrame(() => done(true)));")
        with open(path, "wb") as png:
            png.write(base64.b64decode(self._call("GET", "/screenshot")))

    def close(self):
        """Ends the session, which closes the app's window."""
        try:
            self._call("DELETE", "", timeout=30)
        except (OSError, WebDriverError):
            pass
