"""Starting the app in a process group of its own and ending the whole group:
WebKit's web and network processes outlive the host for a second or two."""
import os
import signal
import subprocess


class ProcessGroup:
    def __init__(self, argv, env):
        self.process = subprocess.Popen(argv, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                        start_new_session=True)

    @property
    def pid(self):
        return self.process.pid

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
            self.process.communicate(timeout=10)
        except (subprocess.TimeoutExpired, ValueError):
            pass

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.end()
