"""A profile whose desktop opens https addresses and folders with a
recording handler, registered in the profile's own XDG folders: it records
what it was given and when it started, and the environment it was started
with."""
import os
import textwrap

from .display import Profile, wait_until


def without_session_bus(profile_root):
    """No D-Bus session bus: with none, GLib starts one for the display
    (dbus-launch, where installed) that outlives the app, and GIO then asks
    the desktop portal instead of answering from mimeapps.list."""
    return {"DBUS_SESSION_BUS_ADDRESS": f"unix:path={os.path.join(profile_root, 'no-bus')}"}


def record_environment_command(path):
    """A shell command that writes its environment to `path`, in full, before
    the line that says it started: NUL-separated, so any value survives."""
    return f"env -0 > '{path}.new' && mv '{path}.new' '{path}'"


def recorded_environment(path):
    """{name: value} as record_environment_command wrote it."""
    with open(path, "rb") as f:
        entries = f.read().decode().split("\0")
    return dict(entry.split("=", 1) for entry in entries if entry)


class HandlerProfile(Profile):
    """A profile whose desktop opens https addresses, and folders, with a
    recording handler."""

    def __init__(self, extra_environment=None):
        super().__init__()
        self.extra = extra_environment or {}
        root = self.dir.name
        self.log = os.path.join(root, "opened.log")
        self.environment_log = os.path.join(root, "opened.environment")
        handler = os.path.join(root, "record-open.sh")
        with open(handler, "w") as f:
            f.write(textwrap.dedent(f"""\
                #!/bin/sh
                {record_environment_command(self.environment_log)}
                printf '%s %s\\n' "$(date +%s.%N)" "$1" >> '{self.log}'
                """))
        os.chmod(handler, 0o755)
        applications = os.path.join(root, "data", "applications")
        os.makedirs(applications)
        with open(os.path.join(applications, "kavri-record-open.desktop"), "w") as f:
            f.write(textwrap.dedent(f"""\
                [Desktop Entry]
                Type=Application
                Name=Record open
                Exec={handler} %u
                MimeType=x-scheme-handler/https;inode/directory;
                NoDisplay=true
                """))
        os.makedirs(os.path.join(root, "config"))
        with open(os.path.join(root, "config", "mimeapps.list"), "w") as f:
            f.write("[Default Applications]\nx-scheme-handler/https=kavri-record-open.desktop\n"
                    "inode/directory=kavri-record-open.desktop\n")

    def environment(self, display):
        env = super().environment(display)
        env.update(without_session_bus(self.dir.name))
        env.update(self.extra)
        return env

    def opened(self):
        """(start time, address) of every start of the handler so far."""
        try:
            with open(self.log) as f:
                lines = f.read().splitlines()
        except FileNotFoundError:
            return []
        return [(float(stamp), address) for stamp, address in (line.split(" ", 1) for line in lines)]

    def handler_environment(self):
        """The environment of the handler's latest start."""
        return recorded_environment(self.environment_log)

    def wait_for_opens(self, count):
        return wait_until(lambda: len(self.opened()) >= count and self.opened(), 60, f"{count} opens")
