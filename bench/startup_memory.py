"""Start-up and memory of naltoKAVRI against the floor (a bare GTK 3 +
WebKitGTK 4.1 window of our own, bench/floor_main.cpp, serving the same dist/
from disk under the same scheme) and Debian's chromium in app mode, side by
side in one run, in rounds whose order rotates.

  load finished  wall clock from just before starting the program to the
                 page's load: the web view's load-finished signal (app and
                 floor); timeOrigin + loadEventEnd in chromium.
  card painted   to the first frame that draws the card: a test-only page
                 script posts a message from the first animation frame in
                 which #root has content (app and floor); chromium's
                 first-contentful-paint entry, which the same frame produces
                 (the card's texts start transparent, but the language
                 select, drawn in the same frame, does not).
  memory         total Private_Dirty and PSS over every process of the run
                 (host or browser, web, network, GPU and utility processes),
                 a fixed settle time after the load.
  timeline       app and floor: from the start to "gtk-ready" (the toolkit has
                 the display), "web-process-requested" (WebKit is about to
                 launch the first web process), "web-process-started" (that
                 process's start in /proc, 10 ms steps; inside bubblewrap it
                 follows the sandbox's set-up), load finished, card painted.

Needs DISPLAY. Prints figures only; it fails only when a side could not be
measured at all. Usage:
  startup_memory.py --app PROBE --floor FLOOR --dist DIR [--rounds N] [--warmup N] [--settle SECONDS]
                    [--no-chromium] [--try NAME[+NAME...] ...] [--also LABEL=PROBE ...]
--try adds a side: the app's probe with those web view settings tried on top
of the shipped ones (an unknown name makes the probe list the known ones).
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

from processes import MemoryUse, StartedTree, become_subreaper

HERE = os.path.dirname(os.path.abspath(__file__))
CHROMIUM = "/usr/bin/chromium"
# The machine's network is closed; these keep chromium from reaching for it
# and from showing first-run or keyring prompts.
CHROMIUM_FLAGS = [
    "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--no-default-browser-check", "--password-store=basic",
]
LOAD_TIMEOUT = 30.0


TIMELINE = ("gtk-ready", "web-process-requested", "web-process-started", "load-finished", "card-painted")
WEB_PROCESS = "WebKitWebProces"  # as /proc/<pid>/stat shortens it


class Measurement:
    def __init__(self, load_ms, painted_ms, memory, names, timeline=None):
        self.load_ms = load_ms
        self.painted_ms = painted_ms
        self.pss_mib = memory.pss / 1024
        self.dirty_mib = memory.private_dirty / 1024
        self.names = names
        self.timeline = timeline or {}  # stamp name -> ms after the start

    def describe(self):
        return (f"load {self.load_ms:4.0f} ms, card {self.painted_ms:4.0f} ms, "
                f"Private_Dirty {self.dirty_mib:5.1f} MiB, PSS {self.pss_mib:5.1f} MiB, {len(self.names)} processes")


def fresh_home(root):
    """Environment whose every per-user folder lies in `root`, so nothing is
    cached from an earlier run and nothing is left behind."""
    env = {key: value for key, value in os.environ.items() if not key.startswith(("XDG_", "WAYLAND"))}
    env.update(HOME=root, XDG_DATA_HOME=os.path.join(root, "data"), XDG_CACHE_HOME=os.path.join(root, "cache"),
               XDG_CONFIG_HOME=os.path.join(root, "config"), XDG_RUNTIME_DIR=os.path.join(root, "run"))
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
    return env


def read_line(stream, timeout):
    """One line from a pipe, or None when none comes in time."""
    ready, _, _ = select.select([stream], [], [], timeout)
    return stream.readline().decode(errors="replace").strip() if ready else None


def read_stamps(tree, program):
    """The run's timeline stamps ({name: seconds since the epoch}) as its
    program prints them, once it has reported both the load and the card."""
    stamps = {}
    deadline = time.monotonic() + LOAD_TIMEOUT
    while "load-finished" not in stamps or "card-painted" not in stamps:
        line = read_line(tree.process.stdout, max(0.0, deadline - time.monotonic()))
        if not line:
            raise RuntimeError(f"{os.path.basename(program)} reported only {sorted(stamps) or 'nothing'} "
                               f"within {LOAD_TIMEOUT:.0f} s")
        what, _, value = line.partition(" ")
        if what in TIMELINE and what not in stamps:
            stamps[what] = int(value) / 1e6
    return stamps


def started_ticks(pid):
    """A process's start, in the kernel's clock ticks (10 ms) since boot."""
    with open(f"/proc/{pid}/stat") as stat:
        return int(stat.read().rsplit(")", 1)[1].split()[19])


def measure_after_settle(tree, load_wall_s, settle_s):
    """Sleeps until `settle_s` after the load, then sums the memory of the run."""
    time.sleep(max(0.0, load_wall_s + settle_s - time.time()))
    members = tree.members()
    return MemoryUse.of_processes(members), sorted(members.values())


def run_webkit_program(argv, settle_s):
    """The app's probe or the floor: both print "load-finished <us>" and
    "card-painted <us>", in either order."""
    root = tempfile.mkdtemp(prefix="kavri-bench-webkit-")
    tree = None
    try:
        env = fresh_home(root)
        with open(os.path.join(root, "stderr.txt"), "wb") as stderr:
            start_s = time.time()
            tree = StartedTree(argv, env, marker=root, stdout=subprocess.PIPE, stderr=stderr)
        stamps = read_stamps(tree, argv[0])
        web = [pid for pid, name in tree.members().items() if name == WEB_PROCESS]
        if web:
            # Counted from the program's own start in the same clock: /proc's
            # boot time is whole seconds, too coarse to turn ticks into wall time.
            ticks = min(started_ticks(pid) for pid in web) - started_ticks(tree.process.pid)
            stamps["web-process-started"] = start_s + ticks / os.sysconf("SC_CLK_TCK")
        memory, names = measure_after_settle(tree, max(stamps["load-finished"], stamps["card-painted"]), settle_s)
        return Measurement((stamps["load-finished"] - start_s) * 1000, (stamps["card-painted"] - start_s) * 1000,
                           memory, names, {what: (at - start_s) * 1000 for what, at in stamps.items()})
    finally:
        if tree is not None and not tree.end():
            print("  warning: some processes did not end", file=sys.stderr)
        shutil.rmtree(root, ignore_errors=True)


def devtools_port(user_data_dir, timeout):
    """Chromium writes the port it chose for --remote-debugging-port=0 here."""
    path = os.path.join(user_data_dir, "DevToolsActivePort")
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            with open(path) as active:
                port = active.readline().strip()
            if port:
                return port
        except OSError:
            pass
        time.sleep(0.02)
    raise RuntimeError("chromium opened no DevTools port")


def run_chromium(url, settle_s):
    root = tempfile.mkdtemp(prefix="kavri-bench-chromium-")
    tree = None
    try:
        env = fresh_home(root)
        user_data = os.path.join(root, "profile")
        argv = [CHROMIUM, *CHROMIUM_FLAGS, f"--user-data-dir={user_data}", "--remote-debugging-port=0",
                "--window-size=500,480", f"--app={url}"]
        with open(os.path.join(root, "stderr.txt"), "wb") as stderr:
            start_s = time.time()
            tree = StartedTree(argv, env, marker=root, stdout=subprocess.DEVNULL, stderr=stderr)
        port = devtools_port(user_data, LOAD_TIMEOUT)
        reader = subprocess.run(["node", os.path.join(HERE, "chromium_load_time.mjs"), port, url],
                                capture_output=True, text=True, timeout=LOAD_TIMEOUT + 10)
        words = reader.stdout.split()
        if reader.returncode != 0 or words[:1] != ["load-event-end"] or "first-contentful-paint" not in words:
            raise RuntimeError(f"no load time from chromium: {reader.stderr.strip() or reader.stdout.strip()}")
        load_s = float(words[1]) / 1000
        painted_s = float(words[words.index("first-contentful-paint") + 1]) / 1000
        memory, names = measure_after_settle(tree, max(load_s, painted_s), settle_s)
        return Measurement((load_s - start_s) * 1000, (painted_s - start_s) * 1000, memory, names)
    finally:
        if tree is not None and not tree.end():
            print("  warning: some of chromium's processes did not end", file=sys.stderr)
        shutil.rmtree(root, ignore_errors=True)


def start_static_server(dist):
    """python3's own file server on 127.0.0.1, on a port the system picks."""
    server = subprocess.Popen([sys.executable, "-u", "-m", "http.server", "0", "--bind", "127.0.0.1",
                               "--directory", dist],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, start_new_session=True)
    line = read_line(server.stdout, 10.0) or ""
    # "Serving HTTP on 127.0.0.1 port 41234 (http://127.0.0.1:41234/) ..."
    words = line.split()
    if "port" not in words:
        server.kill()
        raise RuntimeError(f"the static server did not start: {line!r}")
    return server, int(words[words.index("port") + 1])


COLUMNS = ("load ms", "card ms", "Priv_Dirty MiB", "PSS MiB", "processes")
FORMATS = (".0f", ".0f", ".1f", ".1f", ".1f")


def figures_of(run):
    return (run.load_ms, run.painted_ms, run.dirty_mib, run.pss_mib, len(run.names))


def medians(runs):
    return tuple(statistics.median(values) for values in zip(*(figures_of(run) for run in runs)))


def paired_ratio_medians(ours, theirs):
    """The median, over the rounds in which both sides were measured, of the
    ratio within each round: steadier than a ratio of medians while the
    machine's load drifts, because both sides of a round share it."""
    pairs = [(figures_of(a), figures_of(b)) for a, b in zip(ours, theirs) if a is not None and b is not None]
    if not pairs:
        return (None,) * len(COLUMNS)
    return tuple(statistics.median(a[i] / b[i] for a, b in pairs) for i in range(len(COLUMNS)))


def print_row(label, values, formats):
    print(f"{label:<40}" + "".join(f" {value:>14{form}}" if value is not None else f" {'n/a':>14}"
                                   for value, form in zip(values, formats)))


def print_table(sides, rounds):
    """`sides` maps a name to (run, [Measurement or None per counted round])."""
    measured = {name: [run for run in runs if run is not None] for name, (_, runs) in sides.items()}
    print()
    print("Medians over " + ", ".join(f"{len(runs)}/{rounds} {name}" for name, runs in measured.items()) + " rounds")
    print(f"{'':<40}" + "".join(f" {column:>14}" for column in COLUMNS))
    figures = {name: medians(runs) for name, runs in measured.items() if runs}
    for name in sides:
        print_row(name, figures.get(name, (None,) * len(COLUMNS)), FORMATS)
    app = "naltoKAVRI"
    comparisons = [(f"{app}/{other}", app, other) for other in sides
                   if other != app and not other.startswith(app + " +")]
    comparisons += [(f"({name[len(app) + 3:]})/shipped", name, app) for name in sides if name.startswith(app + " +")]
    print("Ratios: of the medians above, then the median of the ratios within each round")
    for label, ours, theirs in comparisons:
        if ours in figures and theirs in figures:
            print_row(label, [a / b for a, b in zip(figures[ours], figures[theirs])], (".2f",) * len(COLUMNS))
            print_row("  per round", paired_ratio_medians(sides[ours][1], sides[theirs][1]), (".2f",) * len(COLUMNS))
    timed = {name: runs for name, runs in measured.items() if any(run.timeline for run in runs)}
    if timed:
        print("Start-up timeline, ms after the start (medians; web-process-started in 10 ms steps)")
        print(f"{'':<40}" + "".join(f" {stamp:>22}" for stamp in TIMELINE))
        for name, runs in timed.items():
            cells = []
            for stamp in TIMELINE:
                values = [run.timeline[stamp] for run in runs if stamp in run.timeline]
                cells.append(f" {statistics.median(values):>22.0f}" if values else f" {'n/a':>22}")
            print(f"{name:<40}" + "".join(cells))
    for name, runs in measured.items():
        if runs:
            print(f"processes counted, {name} (last round): {', '.join(runs[-1].names)}")
    print("Private_Dirty (pages a run alone has written) does not depend on what else runs. PSS splits every")
    print("shared page among all processes that map it, so it falls while other WebKit programs run (and")
    print("chromium's shares with nothing here): compare PSS only within one run.")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--app", required=True, help="the startup probe executable")
    parser.add_argument("--floor", required=True, help="the bare WebKitGTK floor executable")
    parser.add_argument("--dist", required=True, help="the page build output that every side loads")
    parser.add_argument("--rounds", type=int, default=10)
    parser.add_argument("--warmup", type=int, default=1,
                        help="uncounted rounds first, so the first counted start does not read the libraries from disk")
    parser.add_argument("--settle", type=float, default=2.0, help="seconds after the load before measuring memory")
    parser.add_argument("--no-chromium", action="store_true", help="leave chromium out (settings trials)")
    parser.add_argument("--try", dest="trials", action="append", default=[],
                        help="also run the app with these settings (names joined by +)")
    parser.add_argument("--also", action="append", default=[], metavar="LABEL=PROBE",
                        help="also run another build's startup probe (an earlier commit, say) under LABEL")
    args = parser.parse_args()
    if "DISPLAY" not in os.environ:
        sys.exit("startup_memory.py: DISPLAY is not set")

    # Unwinds through the finally blocks, which end every process started.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    become_subreaper()
    dist = os.path.abspath(args.dist)
    server, port = (None, None) if args.no_chromium else start_static_server(dist)
    url = f"http://127.0.0.1:{port}/index.html"
    sides = {"naltoKAVRI": (lambda: run_webkit_program([args.app], args.settle), []),
             "floor (bare WebKitGTK)": (lambda: run_webkit_program([args.floor, dist], args.settle), [])}
    for trial in args.trials:
        names = trial.split("+")
        sides[f"naltoKAVRI + {trial}"] = (lambda names=names: run_webkit_program([args.app, *names], args.settle), [])
    for also in args.also:
        label, _, probe = also.partition("=")
        sides[label] = (lambda probe=probe: run_webkit_program([probe], args.settle), [])
    if not args.no_chromium:
        sides["chromium --app"] = (lambda: run_chromium(url, args.settle), [])
    try:
        print(f"Start-up and memory: {args.warmup} warm-up + {args.rounds} rounds, memory {args.settle:g} s "
              f"after load" + ("" if args.no_chromium else f"; chromium loads {url}"))
        names = list(sides)
        for round_number in range(1 - args.warmup, args.rounds + 1):
            # Rotate which side goes first, so drift in the machine's load
            # falls on every side alike.
            shift = round_number % len(names)
            order = names[shift:] + names[:shift]
            counted = round_number >= 1
            parts = []
            for name in order:
                run, results = sides[name]
                measurement = None
                try:
                    measurement = run()
                    parts.append(f"{name}: {measurement.describe()}")
                except (RuntimeError, subprocess.TimeoutExpired) as error:
                    parts.append(f"{name} failed: {error}")
                if counted:
                    results.append(measurement)
            label = f"round {round_number}/{args.rounds}" if counted else "warm-up (not counted)"
            print(f"{label}:\n    " + "\n    ".join(parts), flush=True)
    finally:
        if server is not None:
            server.kill()
            server.wait()

    print_table(sides, args.rounds)
    if any(all(run is None for run in runs) for _, runs in sides.values()):
        sys.exit("startup_memory.py: a side could not be measured in any round")


if __name__ == "__main__":
    main()
