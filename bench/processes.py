"""Processes the benchmark starts: each in a session of its own, found again
through its process group, its descendants and a marker in its command line,
measured by proportional and private set size, and ended all together."""
import ctypes
import os
import shlex
import signal
import subprocess
import time

from harness.processes import process_table

PR_SET_CHILD_SUBREAPER = 36


def labelled_programs(specs):
    """LABEL=PROGRAM arguments, as the benchmarks take them, as (label, argv)
    pairs; PROGRAM is split like a shell command line."""
    return [(label, shlex.split(program)) for label, _, program in (spec.partition("=") for spec in specs)]


def become_subreaper():
    """Orphans of our children (a browser's daemonised helpers) become our
    children instead of init's, so they stay in the process tree we walk."""
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)


def _command_line_contains(pid, marker):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
            return marker.encode() in cmdline.read()
    except OSError:
        return False


def rollup_kib(pid):
    """{field: KiB} of every size field in a process's smaps_rollup (empty
    when it is gone)."""
    values = {}
    try:
        with open(f"/proc/{pid}/smaps_rollup") as rollup:
            for line in rollup:
                name, _, rest = line.partition(":")
                if rest.strip().endswith("kB"):
                    values[name] = int(rest.split()[0])
    except OSError:
        pass
    return values


def memory_kib(pid):
    """(Pss, private) of a process in KiB. Pss splits each shared page among
    every process on the machine that maps it; the private part (USS) is
    what this process alone holds, whatever else is running."""
    values = rollup_kib(pid)
    return values.get("Pss", 0), values.get("Private_Clean", 0) + values.get("Private_Dirty", 0)


class MemoryUse:
    """Memory of a set of processes, summed, in KiB.

    private_dirty  pages only these processes hold and have written: heaps,
                   stacks, caches. It does not depend on what else runs.
    pss            every mapped page, each shared one split among all the
                   processes on the machine that map it: it falls when other
                   programs using the same libraries (any WebKit program) run.
    uss            private pages, clean (such as a library's code read only by
                   these processes) and dirty; the clean part also moves with
                   what else maps the same files."""

    def __init__(self, pss=0, private_dirty=0, uss=0):
        self.pss = pss
        self.private_dirty = private_dirty
        self.uss = uss

    @classmethod
    def of_processes(cls, pids):
        total = cls()
        for pid in pids:
            values = rollup_kib(pid)
            total.pss += values.get("Pss", 0)
            total.private_dirty += values.get("Private_Dirty", 0)
            total.uss += values.get("Private_Clean", 0) + values.get("Private_Dirty", 0)
        return total


class StartedTree:
    """A program started in a new session; `marker` (its fresh profile
    folder) also finds helpers that left both the group and the tree."""

    def __init__(self, argv, env, marker, stdout=None, stderr=None, stdin=None):
        self.marker = marker
        self.process = subprocess.Popen(argv, env=env, stdin=stdin, stdout=stdout, stderr=stderr,
                                        start_new_session=True)
        self.seen = set()

    def members(self):
        """{pid: command name} of the live (non-zombie) processes that belong to the run."""
        table = process_table()
        leader = self.process.pid
        found = {pid for pid, entry in table.items() if entry.group == leader}
        found.add(leader)
        grew = True
        while grew:
            children = {pid for pid, entry in table.items() if entry.parent in found}
            grew = not children <= found
            found |= children
        found |= {pid for pid in table if pid not in found and _command_line_contains(pid, self.marker)}
        live = {pid: table[pid].name for pid in found if pid in table and table[pid].state != "Z"}
        self.seen |= live.keys()
        return live

    def end(self, timeout=15.0):
        """Kills every member until none is left, then reaps what became ours."""
        deadline = time.monotonic() + timeout
        while True:
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            members = self.members()
            for pid in members:
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
            self._reap()
            if not members:
                return True
            if time.monotonic() > deadline:
                return False
            time.sleep(0.05)

    def _reap(self):
        self.process.poll()
        for pid in self.seen - {self.process.pid}:
            try:
                os.waitpid(pid, os.WNOHANG)
            except ChildProcessError:
                pass
