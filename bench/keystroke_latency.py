"""Keystroke to result in the running app: the keystroke probe types into
field c through XTest and stamps the arrival of the page's message from the
first animation frame in which D holds the new result (see
bench/keystroke_probe_main.cpp). Prints the median and the 95th percentile.

Needs DISPLAY. Prints figures only; it fails only when nothing could be
measured. Usage: keystroke_latency.py --probe PROBE [--trials N]
"""
import argparse
import collections
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile

from processes import StartedTree, become_subreaper
from startup_memory import fresh_home, read_line

TIMEOUT_PER_TRIAL = 5.0


def percentile(values, fraction):
    """The nearest-rank percentile: the smallest value with at least
    `fraction` of all values at or below it."""
    ordered = sorted(values)
    rank = max(1, -(-len(ordered) * fraction // 1))
    return ordered[int(rank) - 1]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--probe", required=True, help="the keystroke probe executable")
    parser.add_argument("--trials", type=int, default=200)
    args = parser.parse_args()
    if "DISPLAY" not in os.environ:
        sys.exit("keystroke_latency.py: DISPLAY is not set")
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    become_subreaper()

    root = tempfile.mkdtemp(prefix="kavri-bench-keys-")
    tree = None
    latencies_ms, frames, failures = [], [], None
    try:
        with open(os.path.join(root, "stderr.txt"), "wb") as stderr:
            tree = StartedTree([args.probe, str(args.trials)], fresh_home(root), marker=root,
                               stdout=subprocess.PIPE, stderr=stderr)
        timeout = 30.0 + TIMEOUT_PER_TRIAL * args.trials
        while failures is None:
            line = read_line(tree.process.stdout, timeout)
            if not line:
                break
            what, _, rest = line.partition(" ")
            if what == "keystroke-latency-us":
                latencies_ms = [int(us) / 1000 for us in rest.split()]
            elif what == "keystroke-frames":
                frames = [tuple(int(n) for n in pair.split("/")) for pair in rest.split()]
            elif what == "keystroke-failures":
                failures = int(rest)
    finally:
        if tree is not None and not tree.end():
            print("  warning: some of the app's processes did not end", file=sys.stderr)
        shutil.rmtree(root, ignore_errors=True)

    if not latencies_ms:
        sys.exit("keystroke_latency.py: the probe reported no keystroke")
    print(f"{len(latencies_ms)} keystrokes into field c (alternately '5' and BackSpace), "
          f"{failures or 0} without a new D within 120 frames or 5 s")
    print(f"  keystroke to the first frame showing the new D: median {statistics.median(latencies_ms):.1f} ms, "
          f"p95 {percentile(latencies_ms, 0.95):.1f} ms (min {min(latencies_ms):.1f}, max {max(latencies_ms):.1f})")
    print("  From XTest sending the key to the host receiving the page's message, posted from the")
    print("  requestAnimationFrame callback of that frame.")
    # How many frames after the key c and D first showed it: the solver's pass
    # runs after the drawing, so D may come a frame after the typed digit.
    counts = collections.Counter(frames)
    print("  frames after the key (D/c: trials): " +
          ", ".join(f"{d}/{c}: {n}" for (d, c), n in sorted(counts.items())))


if __name__ == "__main__":
    main()
