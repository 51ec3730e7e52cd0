"""Starting the app in a process group of its own and ending the whole group:
WebKit's web and network processes outlive the host for a second or two."""
import os
import signal
import subprocess
from typing import NamedTuple

# python3-gi and python3-pyatspi belong to Debian's python3, whichever python3
# runs the tests.
SYSTEM_PYTHON = "/usr/bin/python3"


class ProcessEntry(NamedTuple):
    state: str   # "Z" for a zombie
    parent: int
    group: int
    name: str    # the command name, as the kernel keeps it


def process_table():
    """pid -> ProcessEntry of every process, zombies included, read from /proc."""
    table = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                head, tail = stat.read().rsplit(")", 1)
        except OSError:
            continue
        fields = tail.split()
        table[int(entry)] = ProcessEntry(fields[0], int(fields[1]), int(fields[2]), head.split("(", 1)[1])
    return table


def live_processes():
    """pid -> (state, parent pid, process group) of every process that is not
    a zombie."""
    return {pid: (entry.state, entry.parent, entry.group)
            for pid, entry in process_table().items() if entry.state != "Z"}


def descendants(pid):
    """The pids of every process below `pid`, children first."""
    parents = {child: parent for child, (_, parent, _) in live_processes().items()}
    found, generation = [], [pid]
    while generation:
        generation = [child for child, parent in parents.items() if parent in generation]
        found += generation
    return found


def program_of(pid):
    """The file name of the program that `pid` runs, or "" once it is gone."""
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
            return os.path.basename(cmdline.read().split(b"\0")[0].decode(errors="replace"))
    except OSError:
        return ""


class ProcessGroup:
    def __init__(self, argv, env, stdin=None, cwd=None):
        self.process = subprocess.Popen(argv, env=env, stdin=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                        start_new_session=True, cwd=cwd)
        self.stderr = ""  # what the group wrote there, once it has ended

    @property
    def pid(self):
        return self.process.pid

    def members(self):
        """The pids of the processes still in the group, the leader included."""
        return [pid for pid, (_, _, group) in live_processes().items() if group == self.process.pid]

    def wait(self, timeout):
        """Waits for the leader to exit; returns (status, stdout, stderr)."""
        out, err = self.process.communicate(timeout=timeout)
        return self.process.returncode, out.decode(errors="replace"), err.decode(errors="replace")

    def end(self):
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        try:
            _, err = self.process.communicate(timeout=10)
            self.stderr = err.decode(errors="replace")
        except (subprocess.TimeoutExpired, ValueError):
            pass

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.end()
