"""The host's memory while the command bridge refuses floods of long and
deep messages: the shipped app's host process (not its web or network
process), measured from its smaps_rollup after each flood has been answered
and a settle time has passed.

  Private_Dirty  pages only the host holds and has written (its heap)
  PSS            beside it, for comparison with other figures

Floods, one after another in one run:
  long   1,000 messages of 128 KiB, refused by their length
  deep   1,000 messages nested 30,000 deep (60 KB), refused by their depth
  near   1,000 messages just under 64 KiB, parsed and refused by the scope
  huge   one message of 50 MiB, refused by its length
  long   1,000 of 128 KiB again: memory stays where it was
Needs DISPLAY. Prints figures only.
  bridge_flood_memory.py --probe PROBE [--settle SECONDS]
"""
import argparse
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

from processes import StartedTree, rollup_kib

FLOODS = [("long", 1000), ("deep", 1000), ("near", 1000), ("huge", 1), ("long", 1000)]
TIMEOUT = 300.0


def read_line(stream, prefix, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        ready, _, _ = select.select([stream], [], [], max(0.0, deadline - time.monotonic()))
        if not ready:
            break
        line = stream.readline().decode(errors="replace")
        if not line:
            break
        if line.startswith(prefix):
            return line.strip()
    raise TimeoutError(f"no '{prefix}' line within {timeout:.0f} s")


def mib(kib):
    return f"{kib / 1024:7.1f}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--probe", required=True)
    parser.add_argument("--settle", type=float, default=2.0)
    args = parser.parse_args()

    home = tempfile.mkdtemp(prefix="kavri-bench-flood-")
    env = {key: value for key, value in os.environ.items() if not key.startswith("XDG_")}
    env.update(HOME=home, XDG_DATA_HOME=os.path.join(home, "data"), XDG_CACHE_HOME=os.path.join(home, "cache"),
               XDG_CONFIG_HOME=os.path.join(home, "config"))
    app = StartedTree([args.probe], env, home, stdout=subprocess.PIPE, stdin=subprocess.PIPE)
    try:
        read_line(app.process.stdout, "load-finished", 60)
        time.sleep(args.settle)

        def row(label, replies=""):
            values = rollup_kib(app.process.pid)
            print(f"  {label:<34} {mib(values.get('Private_Dirty', 0))} {mib(values.get('Pss', 0))}   {replies}")
            sys.stdout.flush()

        print(f"  {'host after':<34} {'Private_Dirty':>7} {'PSS':>7} (MiB)   replies")
        row("the page has loaded")
        for kind, count in FLOODS:
            started = time.monotonic()
            app.process.stdin.write(f"{kind} {count}\n".encode())
            app.process.stdin.flush()
            done = read_line(app.process.stdout, f"flood-done {kind}", TIMEOUT)
            elapsed = time.monotonic() - started
            time.sleep(args.settle)
            row(f"{count:>5} x {kind} ({elapsed:.1f} s)", done.split(" ", 2)[2])
    finally:
        app.end()
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    main()
