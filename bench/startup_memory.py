"""Cold start and memory of naltoKAVRI against Debian's chromium in app mode,
side by side in one run on the same dist/, with several alternating rounds.

  cold start  wall clock from just before starting the program to the page's
              load: our probe prints it when the web view reports the load
              finished; chromium's page gives timeOrigin + loadEventEnd.
  memory      Pss (and private USS) summed over every process of the run
              (host, web, network, GPU and utility processes), a fixed
              settle time after the load.

Needs DISPLAY. Prints figures only; it fails only when a side could not be
measured at all. Usage:
  startup_memory.py --app PROBE --dist DIR [--rounds N] [--warmup N] [--settle SECONDS]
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

from processes import StartedTree, become_subreaper, memory_kib

HERE = os.path.dirname(os.path.abspath(__file__))
CHROMIUM = "/usr/bin/chromium"
# The machine's network is closed; these keep chromium from reaching for it
# and from showing first-run or keyring prompts.
CHROMIUM_FLAGS = [
    "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--no-default-browser-check", "--password-store=basic",
]
LOAD_TIMEOUT = 30.0


class Measurement:
    def __init__(self, startup_ms, memory, names):
        self.startup_ms = startup_ms
        self.pss_mib = memory[0] / 1024
        self.uss_mib = memory[1] / 1024
        self.names = names

    def describe(self):
        return (f"{self.startup_ms:5.0f} ms, PSS {self.pss_mib:5.1f} MiB (USS {self.uss_mib:5.1f}), "
                f"{len(self.names)} processes")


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


def measure_after_settle(tree, load_wall_s, settle_s):
    """Sleeps until `settle_s` after the load, then sums Pss and USS over the run."""
    time.sleep(max(0.0, load_wall_s + settle_s - time.time()))
    members = tree.members()
    per_process = [memory_kib(pid) for pid in members]
    return (sum(pss for pss, _ in per_process), sum(uss for _, uss in per_process)), sorted(members.values())


def run_app(app, settle_s):
    root = tempfile.mkdtemp(prefix="kavri-bench-app-")
    tree = None
    try:
        env = fresh_home(root)
        with open(os.path.join(root, "stderr.txt"), "wb") as stderr:
            start_s = time.time()
            tree = StartedTree([app], env, marker=root, stdout=subprocess.PIPE, stderr=stderr)
        line = read_line(tree.process.stdout, LOAD_TIMEOUT)
        if not line or not line.startswith("load-finished "):
            raise RuntimeError(f"the app reported no load within {LOAD_TIMEOUT:.0f} s ({line!r})")
        load_s = int(line.split()[1]) / 1e6
        memory, names = measure_after_settle(tree, load_s, settle_s)
        return Measurement((load_s - start_s) * 1000, memory, names)
    finally:
        if tree is not None and not tree.end():
            print("  warning: some of the app's processes did not end", file=sys.stderr)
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
        line = reader.stdout.strip()
        if reader.returncode != 0 or not line.startswith("load-event-end "):
            raise RuntimeError(f"no load time from chromium: {reader.stderr.strip() or line}")
        load_s = float(line.split()[1]) / 1000
        memory, names = measure_after_settle(tree, load_s, settle_s)
        return Measurement((load_s - start_s) * 1000, memory, names)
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


COLUMNS = ("cold start ms", "PSS MiB", "USS MiB", "processes")
FORMATS = (".0f", ".1f", ".1f", ".1f")


def medians(runs):
    return (statistics.median(run.startup_ms for run in runs), statistics.median(run.pss_mib for run in runs),
            statistics.median(run.uss_mib for run in runs), statistics.median(len(run.names) for run in runs))


def print_row(label, values, formats):
    print(f"{label:<26}" + "".join(f" {value:>14{form}}" if value is not None else f" {'n/a':>14}"
                                   for value, form in zip(values, formats)))


def print_table(app_runs, chromium_runs, rounds):
    print()
    print(f"Medians over {len(app_runs)}/{rounds} naltoKAVRI and {len(chromium_runs)}/{rounds} chromium rounds")
    print(f"{'':<26}" + "".join(f" {column:>14}" for column in COLUMNS))
    app = medians(app_runs) if app_runs else (None,) * len(COLUMNS)
    chromium = medians(chromium_runs) if chromium_runs else (None,) * len(COLUMNS)
    print_row("naltoKAVRI (WebKitGTK)", app, FORMATS)
    print_row("chromium --app", chromium, FORMATS)
    if app_runs and chromium_runs:
        print_row("ratio naltoKAVRI/chromium", [ours / theirs for ours, theirs in zip(app, chromium)],
                  (".2f",) * len(COLUMNS))
    for label, runs in (("naltoKAVRI", app_runs), ("chromium", chromium_runs)):
        if runs:
            print(f"processes counted, {label} (last round): {', '.join(runs[-1].names)}")
    print("PSS shares each page among every process on the machine that maps it, so other programs using the")
    print("same libraries lower it; USS (private pages only) does not depend on what else runs.")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--app", required=True, help="the startup probe executable")
    parser.add_argument("--dist", required=True, help="the page build output both sides load")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--warmup", type=int, default=1,
                        help="uncounted rounds first, so the first counted start does not read the libraries from disk")
    parser.add_argument("--settle", type=float, default=2.0, help="seconds after the load before measuring memory")
    args = parser.parse_args()
    if "DISPLAY" not in os.environ:
        sys.exit("startup_memory.py: DISPLAY is not set")

    # Unwinds through the finally blocks, which end every process started.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    become_subreaper()
    server, port = start_static_server(os.path.abspath(args.dist))
    url = f"http://127.0.0.1:{port}/index.html"
    sides = {"naltoKAVRI": (lambda: run_app(args.app, args.settle), []),
             "chromium": (lambda: run_chromium(url, args.settle), [])}
    try:
        print(f"Cold start and memory: {args.warmup} warm-up + {args.rounds} rounds, memory {args.settle:g} s "
              f"after load; chromium loads {url}")
        for round_number in range(1 - args.warmup, args.rounds + 1):
            # Alternate which side goes first, so drift in the machine's load
            # falls on both alike.
            order = list(sides) if round_number % 2 else list(reversed(sides))
            counted = round_number >= 1
            parts = []
            for name in order:
                run, results = sides[name]
                try:
                    measurement = run()
                    parts.append(f"{name} {measurement.describe()}")
                    if counted:
                        results.append(measurement)
                except (RuntimeError, subprocess.TimeoutExpired) as error:
                    parts.append(f"{name} failed: {error}")
            label = f"round {round_number}/{args.rounds}" if counted else "warm-up (not counted)"
            print(f"{label}: " + "; ".join(parts), flush=True)
    finally:
        server.kill()
        server.wait()

    print_table(sides["naltoKAVRI"][1], sides["chromium"][1], args.rounds)
    if not sides["naltoKAVRI"][1] or not sides["chromium"][1]:
        sys.exit("startup_memory.py: a side could not be measured in any round")


if __name__ == "__main__":
    main()
