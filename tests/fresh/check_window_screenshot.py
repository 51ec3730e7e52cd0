"""Checks that a screenshot saved by `make run` shows the calculator: the
window's full 500 x 480 pixels with the dark card in the middle, the same
pixel the window tests read. Usage: check_window_screenshot.py PATH.png
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "e2e"))
from harness import x11  # noqa: E402

# The first run's theme is the dark one; its card colour, as in the window tests.
CARD_DARK = (0x1E, 0x1E, 0x1E)


def main():
    path = sys.argv[1]
    width, height, _ = x11.rgb_pixels(path)
    if (width, height) != (500, 480):
        sys.exit(f"{path}: {width} x {height}, not the 500 x 480 window")
    colour = x11.pixel(path, 250, 200)
    if colour != CARD_DARK:
        sys.exit(f"{path}: the middle is {colour}, not the dark card {CARD_DARK}")
    print(f"{path}: the 500 x 480 window with the dark card in the middle")


if __name__ == "__main__":
    main()
