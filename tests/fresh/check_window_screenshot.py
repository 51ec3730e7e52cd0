"""Checks that a screenshot saved by `make run` shows the calculator: the
window's full 500 x 480 pixels with the dark card in the middle, the same
pixel the window tests read. Usage: check_window_screenshot.py PATH.png, with tests/ on PYTHONPATH.
"""
import sys

from harness import x11
# The first run's theme is the dark one; its card colour, as in the window tests.
from harness.window import CARD_DARK, CARD_MIDDLE, SIZE


def main():
    path = sys.argv[1]
    width, height, _ = x11.rgb_pixels(path)
    if (width, height) != SIZE:
        sys.exit(f"{path}: {width} x {height}, not the {SIZE[0]} x {SIZE[1]} window")
    colour = x11.pixel(path, *CARD_MIDDLE)
    if colour != CARD_DARK:
        sys.exit(f"{path}: the middle is {colour}, not the dark card {CARD_DARK}")
    print(f"{path}: the 500 x 480 window with the dark card in the middle")


if __name__ == "__main__":
    main()
