"""What the app and the floor do at rest: each is started on a fresh profile
and, from a few seconds after its card is painted (the card's slide-in is
over by then), left alone for a fixed time. Per kind of process (host, web,
network, bubblewrap's own) it prints the CPU time used over that time
(user + system, from /proc/<pid>/stat, every thread of the process, also
those that ended; the kernel counts it in 10 ms ticks) and the wake-ups: the
context switches of every thread alive at the end (voluntary: the thread
went to sleep and was woken again; involuntary: it was preempted), per
second.

Rounds alternate between the sides; each figure is the median over the
rounds, and the ratio app/floor is taken of those medians. Usage:
  rest_cpu.py LABEL=PROGRAM [LABEL=PROGRAM ...] [--rounds N] [--seconds S] [--settle S]
  (PROGRAM may carry arguments: "floor=/path/kavri-webkit-floor /x/dist")
"""
import argparse
import os
import shlex
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from collections import defaultdict

from processes import StartedTree, become_subreaper
from startup_memory import fresh_home, read_stamps

KINDS = {"WebKitWebProces": "web", "WebKitNetworkPr": "network"}
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    """User + system time of every thread of a process so far (None when it is gone)."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
    except OSError:
        return None
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS  # utime, stime


def context_switches(pid):
    """{thread id: voluntary + involuntary switches} of the live threads of a process."""
    switches = {}
    try:
        threads = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return switches
    for thread in threads:
        count = 0
        try:
            with open(f"/proc/{pid}/task/{thread}/status") as status:
                for line in status:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        count += int(line.split()[1])
        except OSError:
            continue
        switches[thread] = count
    return switches


def kind_of(tree, pid, name):
    return "host" if pid == tree.process.pid else KINDS.get(name, name)


def measure_once(argv, settle_s, seconds):
    """{kind: (cpu seconds, wake-ups per second)} of one run at rest."""
    root = tempfile.mkdtemp(prefix="kavri-bench-rest-")
    tree = None
    try:
        env = fresh_home(root)
        tree = StartedTree(argv, env, marker=root, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        read_stamps(tree, argv[0])
        time.sleep(settle_s)
        members = tree.members()
        cpu_before = {pid: cpu_seconds(pid) for pid in members}
        switches_before = {pid: context_switches(pid) for pid in members}
        time.sleep(seconds)
        result = defaultdict(lambda: [0.0, 0.0])
        for pid, name in tree.members().items():
            kind = kind_of(tree, pid, name)
            cpu_after = cpu_seconds(pid)
            if cpu_after is not None:
                result[kind][0] += cpu_after - (cpu_before.get(pid) or 0.0)
            before = switches_before.get(pid, {})
            woken = sum(count - before.get(thread, 0) for thread, count in context_switches(pid).items())
            result[kind][1] += woken / seconds
        return {kind: tuple(values) for kind, values in result.items()}
    finally:
        if tree is not None and not tree.end():
            print("  warning: some processes did not end", file=sys.stderr)
        shutil.rmtree(root, ignore_errors=True)


def medians(runs):
    kinds = sorted({kind for run in runs for kind in run})
    return {kind: tuple(statistics.median(run.get(kind, (0.0, 0.0))[i] for run in runs) for i in (0, 1))
            for kind in kinds}


def ratio(ours, theirs):
    return f"{ours / theirs:5.2f}x" if theirs > 0 else "  -  "


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("programs", nargs="+", metavar="LABEL=PROGRAM")
    parser.add_argument("--rounds", type=int, default=2)
    parser.add_argument("--seconds", type=float, default=60.0)
    parser.add_argument("--settle", type=float, default=3.0)
    args = parser.parse_args()
    become_subreaper()
    sides = [(label, shlex.split(program)) for label, _, program in (p.partition("=") for p in args.programs)]
    runs = {label: [] for label, _ in sides}
    for _ in range(args.rounds):  # alternating, so a busy moment touches every side alike
        for label, argv in sides:
            runs[label].append(measure_once(argv, args.settle, args.seconds))
    table = {label: medians(runs[label]) for label, _ in sides}
    print(f"over {args.seconds:.0f} s from {args.settle:.0f} s after the card, median of {args.rounds} rounds")
    first = sides[0][0]
    kinds = sorted({kind for values in table.values() for kind in values})
    for label, _ in sides:
        print(f"-- {label}")
        for kind in kinds:
            cpu, wakeups = table[label].get(kind, (0.0, 0.0))
            line = f"   {kind:16s} CPU {cpu:6.2f} s   wake-ups {wakeups:7.1f}/s"
            if label != first:
                ours = table[first].get(kind, (0.0, 0.0))
                line += f"   {first}/{label}: CPU {ratio(ours[0], cpu)}, wake-ups {ratio(ours[1], wakeups)}"
            print(line)


if __name__ == "__main__":
    main()
