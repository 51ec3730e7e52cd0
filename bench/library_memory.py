"""Where the private memory of a start-up goes: each program (the app's
start-up probe, the floor, or any program printing the same stamps) is
started on a fresh profile, left to settle after its card is painted, and its
processes' smaps are summed per mapping (a library's file name, [heap], the
anonymous rest), per kind of process (host, web, network).

Prints, per program and kind of process, the mappings holding the most
Private_Dirty with their PSS beside; each program's figures are medians over
the rounds. Usage:
  library_memory.py LABEL=PROGRAM [LABEL=PROGRAM ...] [--rounds N] [--settle SECONDS] [--top N]
  (PROGRAM may carry arguments: "floor=/path/kavri-webkit-floor --dist /x")
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from collections import defaultdict

from processes import StartedTree, become_subreaper, labelled_programs
from startup_memory import fresh_home, read_stamps

MAPPING_HEADER = re.compile(r"^[0-9a-f]+-[0-9a-f]+ ")
KINDS = {"WebKitWebProces": "web", "WebKitNetworkPr": "network"}


def mapping_name(header):
    """The name a smaps header line gives its mapping: a file's base name,
    a bracketed kernel name, or "anonymous"."""
    fields = header.split(None, 5)
    if len(fields) < 6:
        return "anonymous"
    name = fields[5].strip()
    return name if name.startswith("[") else os.path.basename(name.replace(" (deleted)", ""))


def smaps_by_mapping(pid):
    """{mapping name: (Private_Dirty KiB, Pss KiB)} of one process."""
    totals = defaultdict(lambda: [0, 0])
    current = None
    try:
        with open(f"/proc/{pid}/smaps") as smaps:
            for line in smaps:
                if MAPPING_HEADER.match(line):  # "start-end perms offset dev inode name"
                    current = mapping_name(line)
                    continue
                key, _, rest = line.partition(":")
                if key == "Private_Dirty":
                    totals[current][0] += int(rest.split()[0])
                elif key == "Pss":
                    totals[current][1] += int(rest.split()[0])
    except OSError:
        pass
    return totals


def measure_once(argv, settle_s):
    """{kind: {mapping: (dirty, pss)}} of one run, `settle_s` after the card."""
    root = tempfile.mkdtemp(prefix="kavri-bench-libraries-")
    tree = None
    try:
        env = fresh_home(root)
        tree = StartedTree(argv, env, marker=root, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        read_stamps(tree, argv[0])
        time.sleep(settle_s)
        by_kind = defaultdict(lambda: defaultdict(lambda: [0, 0]))
        for pid, name in tree.members().items():
            kind = "host" if pid == tree.process.pid else KINDS.get(name, name)
            for mapping, (dirty, pss) in smaps_by_mapping(pid).items():
                by_kind[kind][mapping][0] += dirty
                by_kind[kind][mapping][1] += pss
        return by_kind
    finally:
        if tree is not None and not tree.end():
            print("  warning: some processes did not end", file=sys.stderr)
        shutil.rmtree(root, ignore_errors=True)


def median_table(runs):
    """Per kind and mapping, the median (dirty, pss) over the runs (a
    mapping missing from a run counts as zero there)."""
    table = {}
    for kind in sorted({kind for run in runs for kind in run}):
        mappings = {mapping for run in runs for mapping in run.get(kind, {})}
        table[kind] = {m: tuple(statistics.median(run.get(kind, {}).get(m, (0, 0))[i] for run in runs)
                                for i in (0, 1)) for m in mappings}
    return table


def print_table(label, table, top):
    print(f"-- {label}")
    for kind, mappings in table.items():
        dirty_total = sum(d for d, _ in mappings.values())
        pss_total = sum(p for _, p in mappings.values())
        print(f"   {kind:8s} Private_Dirty {dirty_total / 1024:6.1f} MiB   PSS {pss_total / 1024:6.1f} MiB")
        for mapping, (dirty, pss) in sorted(mappings.items(), key=lambda item: -item[1][0])[:top]:
            if dirty < 64:
                break
            print(f"     {mapping[:40]:40s} {dirty / 1024:6.2f} MiB dirty  {pss / 1024:6.2f} MiB PSS")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("programs", nargs="+", metavar="LABEL=PROGRAM")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--settle", type=float, default=2.0)
    parser.add_argument("--top", type=int, default=12)
    args = parser.parse_args()
    become_subreaper()
    sides = labelled_programs(args.programs)
    runs = {label: [] for label, _ in sides}
    # Not counted: the first GTK program on a new display loads GL (Mesa and
    # LLVM) once to choose its visual and leaves the choice on the root
    # window for every later one.
    for _, argv in sides:
        measure_once(argv, 0.0)
    for _ in range(args.rounds):  # alternating, so a busy moment touches every side alike
        for label, argv in sides:
            runs[label].append(measure_once(argv, args.settle))
    for label, _ in sides:
        print_table(f"{label} (median of {args.rounds} rounds)", median_table(runs[label]), args.top)


if __name__ == "__main__":
    main()
