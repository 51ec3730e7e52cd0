"""What the app and the floor do at rest: each is started on a fresh profile
and, from a few seconds after its card is painted (the card's slide-in is
over by then), left alone for a fixed time. Per kind of process (host, web,
network, bubblewrap's own) it prints the CPU time used over that time and
the wake-ups per second, both summed over the threads of the process (from
/proc/<pid>/task/<tid>/schedstat, in nanoseconds, and .../status: voluntary
switches, where the thread went to sleep and was woken again, and
involuntary ones, where it was preempted). A thread that ends within the
time is not counted; at rest none does.

Rounds alternate between the sides; each figure is the median over the
rounds, and the ratio app/floor is taken of those medians. Usage:
  rest_cpu.py LABEL=PROGRAM [LABEL=PROGRAM ...] [--rounds N] [--seconds S] [--settle S]
  (PROGRAM may carry arguments: "floor=/path/kavri-webkit-floor /x/dist")
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from collections import defaultdict

from processes import StartedTree, become_subreaper, labelled_programs
from startup_memory import fresh_home, read_stamps

KINDS = {"WebKitWebProces": "web", "WebKitNetworkPr": "network"}


def thread_counts(pid):
    """{thread id: (CPU nanoseconds, voluntary + involuntary switches)} of the
    live threads of a process."""
    counts = {}
    try:
        threads = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return counts
    for thread in threads:
        try:
            with open(f"/proc/{pid}/task/{thread}/schedstat") as schedstat:
                cpu_ns = int(schedstat.read().split()[0])
            switches = 0
            with open(f"/proc/{pid}/task/{thread}/status") as status:
                for line in status:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        switches += int(line.split()[1])
        except (OSError, IndexError, ValueError):
            continue
        counts[thread] = (cpu_ns, switches)
    return counts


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
        before = {pid: thread_counts(pid) for pid in tree.members()}
        time.sleep(seconds)
        result = defaultdict(lambda: [0.0, 0.0])
        for pid, name in tree.members().items():
            kind = kind_of(tree, pid, name)
            earlier = before.get(pid, {})
            for thread, (cpu_ns, switches) in thread_counts(pid).items():
                start_ns, start_switches = earlier.get(thread, (0, 0))
                result[kind][0] += (cpu_ns - start_ns) / 1e9
                result[kind][1] += (switches - start_switches) / seconds
        return {kind: tuple(values) for kind, values in result.items()}
    finally:
        if tree is not None and not tree.end():
            print("  warning: some processes did not end", file=sys.stderr)
        shutil.rmtree(root, ignore_errors=True)


def medians(runs):
    kinds = sorted({kind for run in runs for kind in run})
    return {kind: tuple(statistics.median(run.get(kind, (0.0, 0.0))[i] for run in runs) for i in (0, 1))
            for kind in kinds}  # a kind some round lacks counts as zero there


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
    sides = labelled_programs(args.programs)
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
            if kind not in table[label]:
                print(f"   {kind:16s} none")
                continue
            cpu, wakeups = table[label][kind]
            line = f"   {kind:16s} CPU {cpu:7.3f} s   wake-ups {wakeups:7.1f}/s"
            if label != first and kind in table[first]:
                ours = table[first][kind]
                line += f"   {first}/{label}: CPU {ratio(ours[0], cpu)}, wake-ups {ratio(ours[1], wakeups)}"
            print(line)


if __name__ == "__main__":
    main()
