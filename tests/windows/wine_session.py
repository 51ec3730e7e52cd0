"""Runs Windows executables under wine64 on a private Xvfb display, with a
wine prefix of the build's own (created once, kept under build/) and a
wineserver that this session starts and ends itself."""

import os
import shutil
import subprocess
import time

from harness.display import Display
from harness.processes import ProcessGroup


def wine_loader():
    for candidate in ("/usr/lib/wine/wine64", shutil.which("wine64") or "", shutil.which("wine") or ""):
        if candidate and os.access(candidate, os.X_OK):
            return candidate
    raise RuntimeError("wine64 is not installed (run scripts/setup.sh)")


def wineserver():
    for candidate in ("/usr/lib/wine/wineserver64", "/usr/lib/wine/wineserver", shutil.which("wineserver") or ""):
        if candidate and os.access(candidate, os.X_OK):
            return candidate
    raise RuntimeError("wineserver is not installed (run scripts/setup.sh)")


def windows_path(path):
    """The path under which wine's programs see a file of this machine."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def prefix_path(prefix, path):
    """The file of this machine behind a C:\\ path of the prefix."""
    assert path.startswith("C:\\")
    return os.path.join(prefix, "drive_c", *path[3:].split("\\"))


def left_behind(group, grace=15):
    """The pids still in a run's process group after a generous wait: wine's
    processes of the run, and programs that the run started, may still be
    ending when the loader has exited; only one that outlives the wait is
    left behind."""
    deadline = time.monotonic() + grace
    left = group.members()
    while left and time.monotonic() < deadline:
        time.sleep(0.1)
        left = group.members()
    return left


class WineSession:
    def __init__(self, prefix):
        self.prefix = os.path.abspath(prefix)
        self.display = None
        self.server = None

    def environment(self):
        env = {key: value for key, value in os.environ.items() if not key.startswith(("WINE", "XDG_", "WAYLAND"))}
        env.update(WINEPREFIX=self.prefix, WINEDEBUG="-all", DISPLAY=self.display.name,
                   # No Mono or Gecko installer dialogs while the prefix is made,
                   # and no menu entries of this build machine's own for the
                   # shortcuts that installers create in the prefix.
                   WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")
        return env

    def __enter__(self):
        self.display = Display().__enter__()
        os.makedirs(self.prefix, exist_ok=True)
        # Kept running for the whole session, so each start measures the
        # program and not wine's own start-up.
        self.server = subprocess.Popen([wineserver(), "--foreground", "--persistent"], env=self.environment(),
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        if not os.path.exists(os.path.join(self.prefix, "system.reg")):
            subprocess.run([wine_loader(), "wineboot", "--init"], env=self.environment(), check=True, timeout=600,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Wait for the prefix's own boot work to settle before timing anything.
        subprocess.run([wine_loader(), "cmd", "/c", "exit"], env=self.environment(), timeout=300,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return self

    def run(self, executable, *arguments, timeout=120, wine_debug=None):
        """Runs one executable to its end; returns (status, stdout, stderr,
        seconds from start to exit, pids left in its process group).
        `wine_debug`: wine's WINEDEBUG channels for this run (none by default)."""
        started = time.monotonic()
        env = self.environment()
        if wine_debug is not None:
            env["WINEDEBUG"] = wine_debug
        with ProcessGroup([wine_loader(), executable, *arguments], env) as group:
            status, out, err = group.wait(timeout)
            seconds = time.monotonic() - started
            left = left_behind(group)
        return status, out, err, seconds, left

    def processes_of_prefix(self):
        """Pids of live processes that run in this session's wine prefix
        (wine's own services start outside our process groups)."""
        pids = []
        marker = f"WINEPREFIX={self.prefix}".encode()
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open(f"/proc/{entry}/environ", "rb") as environ:
                    if marker not in environ.read().split(b"\0"):
                        continue
                with open(f"/proc/{entry}/stat") as stat:
                    if stat.read().rsplit(")", 1)[1].split()[0] == "Z":
                        continue
            except OSError:
                continue
            pids.append(int(entry))
        return pids

    def __exit__(self, *exc):
        if self.server is not None:
            # Asks this prefix's server to end its clients (wine's services
            # among them) and itself; then whatever is left goes by pid.
            subprocess.run([wineserver(), "--kill"], env=self.environment(), timeout=60,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                self.server.wait(timeout=30)
            except subprocess.TimeoutExpired:
                os.killpg(self.server.pid, 9)
                self.server.wait(timeout=30)
            for pid in self.processes_of_prefix():
                try:
                    os.kill(pid, 9)
                except ProcessLookupError:
                    pass
        if self.display is not None:
            self.display.__exit__(None, None, None)


class SetupFailureAssertions:
    """What a start of the executable on a machine without WebView2 must
    give; the installer's checks start the installed copy the same way."""

    def assert_setup_failure(self, status, err):
        self.assertEqual(status, 101, err)
        lines = err.splitlines()
        self.assertEqual(len(lines), 2, err)
        self.assertRegex(lines[0], r"^thread 'main' failed at host/app/run_host\.cpp:\d+:$")
        self.assertTrue(lines[1].startswith("Failed to setup app: "), err)
        self.assertIn("WebView2 Runtime is not installed", lines[1])
