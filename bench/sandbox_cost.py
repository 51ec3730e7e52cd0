"""What the web process sandbox costs: the same probe build of the app with
WebKit's bubblewrap sandbox on (as shipped) and off, in alternating rounds.

  start          wall clock from just before starting the app to the page's
                 load-finished event
  Private_Dirty  summed over every process of the run (host, network process,
                 bubblewrap, web process, D-Bus proxies): the pages only the
                 run holds and has written, whatever else runs on the machine
  PSS            beside it, for comparison with other figures
  processes      how many processes the run has, a fixed settle time after
                 the load

Both sides pay for the shell's bubblewrap trial, which runs while GTK starts
(it decides whether the sandbox can be turned on); its own duration is
timed apart. Then the process list of one running app with the sandbox on. Needs DISPLAY.
Prints figures only; fails only when a side could not be measured at all.
  sandbox_cost.py --probe PROBE [--rounds N] [--warmup N] [--settle SECONDS]
"""
import argparse
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from processes import StartedTree, become_subreaper, rollup_kib

LOAD_TIMEOUT = 30.0
SIDES = ("sandbox", "no-sandbox")
# The shell's trial (host/shell/gtk/web_process_sandbox.cpp).
BUBBLEWRAP_TRIAL = ["/usr/bin/bwrap", "--ro-bind", "/", "/", "--proc", "/proc", "--dev", "/dev", "--unshare-all", "true"]


def trial_ms(rounds):
    """Median wall time of the bubblewrap trial, and whether it passed."""
    times, passed = [], True
    for _ in range(rounds):
        start = time.perf_counter()
        passed = subprocess.run(BUBBLEWRAP_TRIAL, capture_output=True).returncode == 0 and passed
        times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times), passed


def command_line(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
            return cmdline.read().replace(b"\0", b" ").decode(errors="replace").strip()
    except OSError:
        return ""


def parent_of(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return int(stat.read().rsplit(")", 1)[1].split()[1])
    except OSError:
        return 0


def fresh_home(root):
    env = {key: value for key, value in os.environ.items() if not key.startswith(("XDG_", "WAYLAND"))}
    env.update(HOME=root, XDG_DATA_HOME=os.path.join(root, "data"), XDG_CACHE_HOME=os.path.join(root, "cache"),
               XDG_CONFIG_HOME=os.path.join(root, "config"), XDG_RUNTIME_DIR=os.path.join(root, "run"))
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
    return env


class Run:
    def __init__(self, start_ms, processes):
        self.start_ms = start_ms
        self.processes = processes  # [(pid, parent, name, rollup, command line)]

    def total(self, field):
        return sum(rollup.get(field, 0) for _, _, _, rollup, _ in self.processes) / 1024

    def describe(self):
        return (f"{self.start_ms:5.0f} ms, Private_Dirty {self.total('Private_Dirty'):5.1f} MiB, "
                f"PSS {self.total('Pss'):5.1f} MiB, {len(self.processes)} processes")


def run_once(probe, side, settle_s):
    root = tempfile.mkdtemp(prefix="kavri-bench-sandbox-")
    tree = None
    try:
        env = fresh_home(root)
        with open(os.path.join(root, "stderr.txt"), "wb") as stderr:
            start_s = time.time()
            tree = StartedTree([probe, side], env, marker=root, stdout=subprocess.PIPE, stderr=stderr)
        ready, _, _ = select.select([tree.process.stdout], [], [], LOAD_TIMEOUT)
        line = tree.process.stdout.readline().decode(errors="replace").strip() if ready else ""
        if not line.startswith("load-finished "):
            raise RuntimeError(f"no load within {LOAD_TIMEOUT:.0f} s ({line!r})")
        load_s = int(line.split()[1]) / 1e6
        time.sleep(max(0.0, load_s + settle_s - time.time()))
        processes = [(pid, parent_of(pid), name, rollup_kib(pid), command_line(pid))
                     for pid, name in sorted(tree.members().items())]
        return Run((load_s - start_s) * 1000, processes)
    finally:
        if tree is not None and not tree.end():
            print("  warning: some of the app's processes did not end", file=sys.stderr)
        shutil.rmtree(root, ignore_errors=True)


def medians(runs):
    return (statistics.median(run.start_ms for run in runs),
            statistics.median(run.total("Private_Dirty") for run in runs),
            statistics.median(run.total("Pss") for run in runs),
            statistics.median(len(run.processes) for run in runs))


def print_process_list(run):
    print("Process list of a running app, sandbox on (last round):")
    print(f"  {'pid':>7} {'parent':>7} {'Priv_Dirty':>10} {'PSS':>8}  command")
    pids = {pid for pid, *_ in run.processes}
    children = {}
    for entry in run.processes:
        children.setdefault(entry[1] if entry[1] in pids else None, []).append(entry)

    def show(parent, depth):
        for pid, ppid, name, rollup, command in children.get(parent, []):
            text = command or name
            print(f"  {pid:>7} {ppid:>7} {rollup.get('Private_Dirty', 0) / 1024:>7.1f} MiB"
                  f" {rollup.get('Pss', 0) / 1024:>5.1f} MiB  {'  ' * depth}{text[:90]}")
            show(pid, depth + 1)

    show(None, 0)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--probe", required=True, help="the naltokavri-sandbox-probe executable")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--warmup", type=int, default=1)
    parser.add_argument("--settle", type=float, default=2.0, help="seconds after the load before measuring")
    args = parser.parse_args()
    if "DISPLAY" not in os.environ:
        sys.exit("sandbox_cost.py: DISPLAY is not set")
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    become_subreaper()

    results = {side: [] for side in SIDES}
    print(f"Sandbox on and off: {args.warmup} warm-up + {args.rounds} rounds, memory {args.settle:g} s after load")
    for round_number in range(1 - args.warmup, args.rounds + 1):
        # Alternate which side goes first, so drift in the machine's load
        # falls on both alike.
        order = SIDES if round_number % 2 else tuple(reversed(SIDES))
        parts = []
        for side in order:
            try:
                run = run_once(args.probe, side, args.settle)
                parts.append(f"{side} {run.describe()}")
                if round_number >= 1:
                    results[side].append(run)
            except (RuntimeError, subprocess.TimeoutExpired) as error:
                parts.append(f"{side} failed: {error}")
        label = f"round {round_number}/{args.rounds}" if round_number >= 1 else "warm-up (not counted)"
        print(f"{label}: " + "; ".join(parts), flush=True)

    print()
    columns = ("start ms", "Priv_Dirty MiB", "PSS MiB", "processes")
    print(f"Medians over {len(results['sandbox'])}/{args.rounds} rounds per side")
    print(f"{'':<22}" + "".join(f" {column:>15}" for column in columns))
    table = {side: medians(runs) for side, runs in results.items() if runs}
    for side, values in table.items():
        print(f"{side:<22}" + "".join(f" {value:>15.1f}" for value in values))
    if len(table) == 2:
        on, off = table["sandbox"], table["no-sandbox"]
        print(f"{'cost of the sandbox':<22}" + "".join(f" {a - b:>+15.1f}" for a, b in zip(on, off)))
        print(f"{'ratio on/off':<22}" + "".join(f" {a / b:>15.2f}" for a, b in zip(on, off)))
    trial, passed = trial_ms(2 * args.rounds + 1)
    print(f"bubblewrap trial: median {trial:.1f} ms over {2 * args.rounds + 1} runs, "
          f"{'passed' if passed else 'FAILED: the app runs without the sandbox here'}")
    if results["sandbox"]:
        print()
        print_process_list(results["sandbox"][-1])
    if len(table) < 2:
        sys.exit("sandbox_cost.py: a side could not be measured in any round")


if __name__ == "__main__":
    main()
