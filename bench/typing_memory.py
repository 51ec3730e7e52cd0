"""Memory while typing: each program (the app's start-up probe, the floor) is
started on a fresh profile, its window given the X input focus, and real key
events are sent through the X server (XTest, by xdotool) the way a keyboard
sends them: Tab, 2, Tab, 4, Tab, 3 fill fields a, b and c, then "5" and
BackSpace alternately go into field c. After a warm-up of the same keys, the
host's and the web process's Private_Dirty (and the host's split into its
glibc heap and the anonymous rest) are read every so many keys, each time
once the keys sent so far have settled.

Prints, per program, the figures at every step and the growth per step after
the warm-up, and the app's growth against the floor's. The keys go 12 ms
apart by default, faster than anyone types; what the host keeps per key
depends on the pace (once measured: 0.84 MiB per 1,000 keys 12 ms apart,
0.24 MiB 60 ms apart), so compare sides only at the same --delay. Usage:
  typing_memory.py LABEL=PROGRAM [LABEL=PROGRAM ...] [--keys N] [--step N] [--warmup N] [--delay MS]
"""
import argparse
import shutil
import subprocess
import sys
import tempfile
import time

from library_memory import smaps_by_mapping
from processes import StartedTree, become_subreaper, labelled_programs, rollup_kib
from startup_memory import fresh_home, read_stamps

WEB_PROCESS = "WebKitWebProces"
SETTLE_S = 2.0  # after each step's last key, before reading the memory


def shown_window():
    """The program's shown, named X window: the only program on this display.
    (The floor's GTK window carries no _NET_WM_PID to find it by.)"""
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."], capture_output=True,
                               text=True).stdout.split()
        if found:
            return found[0]
        time.sleep(0.1)
    raise RuntimeError("no shown window")


def send_keys(keys, delay_ms):
    # xdotool's "key" presses and releases each key through XTest, `delay_ms` apart.
    subprocess.run(["xdotool", "key", "--delay", str(delay_ms), *keys], check=True)


def host_memory_kib(pid):
    """(Private_Dirty, of it in [heap], of it anonymous) of the host."""
    by_mapping = smaps_by_mapping(pid)
    return (rollup_kib(pid).get("Private_Dirty", 0), by_mapping.get("[heap]", (0, 0))[0],
            by_mapping.get("anonymous", (0, 0))[0])


def typing_keys(count):
    return ["5" if index % 2 == 0 else "BackSpace" for index in range(count)]


def measure(argv, keys, step, warmup, delay_ms):
    """[(keys typed, host (dirty, heap, anonymous) KiB, web dirty KiB)] at each step."""
    root = tempfile.mkdtemp(prefix="kavri-bench-typing-")
    tree = None
    try:
        env = fresh_home(root)
        tree = StartedTree(argv, env, marker=root, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        read_stamps(tree, argv[0])
        time.sleep(1.0)  # the card's slide-in
        window = shown_window()
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
        send_keys(["Tab", "2", "Tab", "4", "Tab", "3"], 100)
        send_keys(typing_keys(warmup), delay_ms)
        steps = []
        for typed in range(0, keys + 1, step):
            if typed:
                send_keys(typing_keys(step), delay_ms)
            time.sleep(SETTLE_S)
            members = tree.members()
            web = [pid for pid, name in members.items() if name == WEB_PROCESS]
            web_dirty = sum(rollup_kib(pid).get("Private_Dirty", 0) for pid in web)
            steps.append((typed, host_memory_kib(tree.process.pid), web_dirty))
        return steps
    finally:
        if tree is not None and not tree.end():
            print("  warning: some processes did not end", file=sys.stderr)
        shutil.rmtree(root, ignore_errors=True)


def mib(kib):
    return kib / 1024


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("programs", nargs="+", metavar="LABEL=PROGRAM")
    parser.add_argument("--keys", type=int, default=10000)
    parser.add_argument("--step", type=int, default=1000)
    parser.add_argument("--warmup", type=int, default=1000)
    parser.add_argument("--delay", type=int, default=12, help="ms between keys")
    args = parser.parse_args()
    become_subreaper()
    sides = labelled_programs(args.programs)
    growth = {}
    for label, argv in sides:
        steps = measure(argv, args.keys, args.step, args.warmup, args.delay)
        print(f"-- {label}: Private_Dirty after a warm-up of {args.warmup} keys, every {args.step} keys "
              f"({args.delay} ms apart)")
        print(f"   {'keys':>6s} {'host':>8s} {'heap':>7s} {'anon':>7s} {'web':>8s}   host +/step  web +/step")
        previous = None
        for typed, (host, heap, anonymous), web in steps:
            line = f"   {typed:6d} {mib(host):7.1f}M {mib(heap):6.1f}M {mib(anonymous):6.1f}M {mib(web):7.1f}M"
            if previous is not None:
                line += f"   {mib(host - previous[0]):+9.2f}M {mib(web - previous[1]):+9.2f}M"
            print(line)
            previous = (host, web)
        (_, (host_start, heap_start, anon_start), web_start), (_, (host_end, heap_end, anon_end), web_end) = \
            steps[0], steps[-1]
        growth[label] = (host_end - host_start, web_end - web_start)
        per_step = args.step / args.keys
        print(f"   growth over {args.keys} keys: host {mib(host_end - host_start):+.2f} MiB "
              f"(heap {mib(heap_end - heap_start):+.2f}, anonymous {mib(anon_end - anon_start):+.2f}), "
              f"web {mib(web_end - web_start):+.2f} MiB; per {args.step} keys: host "
              f"{mib(host_end - host_start) * per_step:+.2f} MiB, web {mib(web_end - web_start) * per_step:+.2f} MiB")
    first = sides[0][0]
    for label, _ in sides[1:]:
        print(f"growth {first} against {label}: host {mib(growth[first][0]):+.2f} / {mib(growth[label][0]):+.2f} MiB, "
              f"web {mib(growth[first][1]):+.2f} / {mib(growth[label][1]):+.2f} MiB")


if __name__ == "__main__":
    main()
