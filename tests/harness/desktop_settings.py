"""The desktop's settings as a test display carries them: X resources read
when a program opens the display (xrdb), and an XSETTINGS manager
(xsettingsd) whose values programs follow while they run, as they follow
GNOME's settings daemon."""
import os
import signal
import subprocess
import tempfile

from .display import wait_until

# GTK's and the desktop's unit for the font resolution: 1024ths of a dot per inch.
DPI_UNIT = 1024


def set_resources(display, **resources):
    """Merges X resources (Xft.dpi and the like) into the display's resource
    database, which a program reads when it opens the display."""
    text = "".join(f"{name.replace('_', '.')}: {value}\n" for name, value in resources.items())
    subprocess.run(["xrdb", "-display", display, "-merge", "-"], input=text, text=True, check=True)


class SettingsManager:
    """xsettingsd on a display, announcing `settings` ({XSETTINGS name: int
    or str}); change() announces new values to the programs that run."""

    def __init__(self, display, settings):
        self.dir = tempfile.TemporaryDirectory(prefix="kavri-xsettings-")
        self.path = os.path.join(self.dir.name, "xsettingsd.conf")
        self.settings = dict(settings)
        self._write()
        self.process = subprocess.Popen(["xsettingsd", "-c", self.path], env={**os.environ, "DISPLAY": display},
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                                        start_new_session=True)
        # It says so once it owns the display's settings selection.
        for line in self.process.stderr:
            if "Took ownership of selection _XSETTINGS_S0" in line:
                break
        else:
            self.end()
            raise RuntimeError("xsettingsd did not take the settings selection")

    def _write(self):
        with open(self.path, "w") as conf:
            for name, value in self.settings.items():
                conf.write(f'{name} "{value}"\n' if isinstance(value, str) else f"{name} {value}\n")

    def change(self, settings):
        self.settings.update(settings)
        self._write()
        os.kill(self.process.pid, signal.SIGHUP)

    def end(self):
        self.process.kill()
        self.process.wait(timeout=10)
        self.process.stderr.close()
        self.dir.cleanup()
