"""Dropping an address onto a window the way a user does: press on a drag
source, move over in steps, hover on the target until the drag is over it and
release, all with xdotool on the test's own display."""
import itertools
import os
import queue
import threading
import time

from .display import wait_until
from .processes import SYSTEM_PYTHON, ProcessGroup
from .x11 import xdotool

DRAG_SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "drag_source.py")
SOURCE_ORIGIN = (800, 100)


class DragSource:
    """The drag source window, offering `uri`; `events` collects what it reports."""

    def __init__(self, display, uri, env):
        self.display = display
        self.group = ProcessGroup([SYSTEM_PYTHON, DRAG_SOURCE, uri, *map(str, SOURCE_ORIGIN)], env)
        self.events = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        if self.wait_for("ready", 30) is None:
            self.group.end()
            raise RuntimeError("the drag source did not come up")

    def _read(self):
        for line in self.group.process.stdout:
            self.events.put(line.decode(errors="replace").strip())

    def wait_for(self, word, timeout):
        """The reports up to and including the first `word`, or None when it
        does not come in time."""
        reports = []
        deadline = time.monotonic() + timeout
        while True:
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                return None
            try:
                report = self.events.get(timeout=remaining)
            except queue.Empty:
                return None
            reports.append(report)
            if report.split()[0] == word:
                return reports

    def grab_point(self):
        """The middle of the source window, on screen."""
        return SOURCE_ORIGIN[0] + 80, SOURCE_ORIGIN[1] + 60

    def pointer_at(self, x, y):
        location = xdotool(self.display, "getmouselocation", "--shell")
        return f"X={x}\n" in location and f"Y={y}\n" in location

    def move_pointer(self, x, y):
        xdotool(self.display, "mousemove", x, y)
        wait_until(lambda: self.pointer_at(x, y), 10, f"the pointer at {x},{y}", interval=0.01)

    def drag_to(self, target, window, steps=20, hover_timeout=3):
        """One drag from the source, released at `target` (x, y on screen)
        once the drag is over `window` (an X id) or `hover_timeout` has
        passed. Returns (the ids of the drop-aware windows it entered,
        whether a drop target took the address)."""
        while not self.events.empty():
            self.events.get_nowait()
        (x0, y0), (x1, y1) = self.grab_point(), target
        self.move_pointer(x0, y0)
        xdotool(self.display, "mousedown", 1)
        # Each step waits until the server has the pointer there, so GTK sees
        # a hand's motion past its drag threshold rather than one jump.
        for step in range(1, steps + 1):
            self.move_pointer(x0 + (x1 - x0) * step // steps, y0 + (y1 - y0) * step // steps)
        # Small moves on the target until the source reports the drag over the
        # window: a target only takes a drop it has seen hovering.
        reports, wanted = [], f"over {int(window, 16):#x}"
        deadline = time.monotonic() + hover_timeout
        for dx in itertools.cycle((3, -3, 0)):
            self.move_pointer(x1 + dx, y1)
            try:
                reports.append(self.events.get(timeout=0.05))
            except queue.Empty:
                pass
            if wanted in reports or time.monotonic() > deadline:
                break
        self.move_pointer(x1, y1)
        xdotool(self.display, "mouseup", 1)
        reports += self.wait_for("drag-end", 10) or []
        # Back off the target, so no hover style stays on what lies under it.
        xdotool(self.display, "mousemove", x0, y0)
        entered = {int(report.split()[1], 16) for report in reports if report.startswith("over ")}
        return entered, "data-get" in reports

    def drop_on(self, target, window, attempts=5):
        """Drags to `target` until a drag has reached the drop-aware `window`
        (an X id); under Xvfb the first try does not always get through.
        Returns whether it was reached, and whether any drop was taken."""
        taken = False
        for _ in range(attempts):
            entered, took = self.drag_to(target, window)
            taken = taken or took
            if int(window, 16) in entered:
                return True, taken
        return False, taken

    def end(self):
        self.group.end()
