"""What every suite knows about the app's window from outside: its title and
class, the page's origin, its size, the points tests click or sample (in
window pixels at scale 1) and the colours found there."""
import os
import subprocess
import sys

TITLE = "naltoKAVRI"
# The desktop entry's name and StartupWMClass; the window's class must match
# them for docks to group the window under its launcher.
IDENTIFIER = "ch.nalto.naltokavri"
ORIGIN = "kavri://localhost"
SIZE = (500, 480)

# Sampled: the middle of the card, and inside the card away from text and fields.
CARD_MIDDLE = (250, 200)
CARD_INSIDE = (250, 120)
CARD_DARK = (0x1E, 0x1E, 0x1E)
CARD_LIGHT = (0xFF, 0xFF, 0xFF)
# The columns and rows where the card's title is drawn (its left part).
TITLE_AREA = (range(60, 220), range(48, 80))

# Clicked, pointed at or dropped on.
THEME_BUTTON = (47, 414)    # the sun / moon button in the footer
FIELD_A = (140, 189)        # the first value field
HEADING = (250, 75)         # the card's heading: nothing there reacts to a hover
CORNER = (490, 470)         # a corner with nothing that reacts to the pointer
TOP_BACKGROUND = (250, 10)  # the window's background above the card, away from every control

# The same settled-screenshot rule that `make run` uses.
WINDOW_SCREENSHOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                                 "window_screenshot.py")


def settled_screenshot(display, path, timeout=60):
    """Waits until the window has drawn the page and the capture has settled,
    saving it at `path`; returns the finished run (its status and stderr)."""
    return subprocess.run([sys.executable, WINDOW_SCREENSHOT, TITLE, path, str(timeout)], capture_output=True,
                          text=True, env={**os.environ, "DISPLAY": display})
