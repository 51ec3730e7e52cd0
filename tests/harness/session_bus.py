"""A private D-Bus session bus for one test, with the desktop's accessibility
bus behind it, as a desktop session has them: the app, its sandboxed web
process and a screen reader meet on these two buses and on no other."""
import os
import signal
import subprocess

from .display import wait_until
from .processes import descendants, live_processes

SESSION_CONFIG = "/usr/share/dbus-1/session.conf"


class SessionBus:
    """dbus-daemon with the standard session configuration, so that it starts
    at-spi2-core's bus launcher on demand, as a desktop session does. The
    launcher in turn starts the accessibility bus (a dbus-daemon of its own)
    and the registry daemon: all of them are ended with the bus."""

    def __init__(self, env):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["dbus-daemon", f"--config-file={SESSION_CONFIG}", "--nofork", "--nopidfile",
             f"--print-address={write_end}"],
            env=env, pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            self.address = pipe.readline().strip()
        if not self.address:
            self.end()
            raise RuntimeError("dbus-daemon did not report its address")
        self.env = {**env, "DBUS_SESSION_BUS_ADDRESS": self.address}

    def accessibility_bus_address(self):
        """Starts the accessibility bus, as the first program that asks for it
        would, and returns its address."""
        reply = subprocess.run(["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                                "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                               env=self.env, capture_output=True, text=True, timeout=60, check=True)
        return reply.stdout.strip()

    def end(self):
        """Ends the bus daemon and everything it started. The launcher and its
        daemons may have left the bus's process group, so they are found as
        its descendants first."""
        below = descendants(self.process.pid)
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        for pid in below:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        self.process.wait(timeout=10)
        wait_until(lambda: not set(below) & set(live_processes()), 10, "the bus's daemons to end")
