"""Waits for a window by title and saves a screenshot once it has settled.

The page fades in over about a second, so the window counts as settled when
two captures in a row are identical and no longer plain (not only the page's
background colour). Usage: window_screenshot.py TITLE OUTPUT.png [TIMEOUT]
"""
import hashlib
import subprocess
import sys
import time


def window_id(title):
    result = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True)
    for line in result.stdout.splitlines():
        if f'"{title}"' in line:
            return line.split()[0]
    return None


def capture(window, output):
    subprocess.run(["import", "-silent", "-window", window, output], check=True, capture_output=True)
    with open(output, "rb") as image:
        pixels = subprocess.run(["convert", output, "-depth", "8", "rgb:-"], capture_output=True).stdout
        return hashlib.sha256(image.read()).hexdigest(), len(set(pixels[i:i + 3] for i in range(0, len(pixels), 3 * 97)))


def main():
    title, output = sys.argv[1], sys.argv[2]
    deadline = time.monotonic() + (float(sys.argv[3]) if len(sys.argv) > 3 else 60)
    window = None
    while window is None:
        if time.monotonic() > deadline:
            sys.exit(f"no window titled {title!r} appeared")
        window = window_id(title)
        time.sleep(0.1)
    previous = None
    while time.monotonic() < deadline:
        digest, colours = capture(window, output)
        if digest == previous and colours > 8:
            return
        previous = digest
        time.sleep(0.5)
    sys.exit(f"the window {title!r} did not settle; last capture in {output}")


if __name__ == "__main__":
    main()
