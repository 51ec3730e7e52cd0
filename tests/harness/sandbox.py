"""Whether this machine can give a program WebKit's bubblewrap sandbox, asked
of the machine itself rather than of the program's own trial, and a way to
make one where it cannot (confine.py)."""
import os
import subprocess

BUBBLEWRAP = "/usr/bin/bwrap"
CONFINE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "confine.py")
NOTICE = "naltoKAVRI: bubblewrap cannot set up its sandbox on this machine; the web view runs without it"


def bubblewrap_works():
    """Bubblewrap is installed and runs, and the kernel lets this process make
    a user namespace with pid, network, mount, UTS and IPC namespaces inside,
    which is what bubblewrap (not setuid on Debian) needs to build a sandbox.
    util-linux's unshare asks the kernel directly."""
    try:
        if subprocess.run([BUBBLEWRAP, "--version"], capture_output=True).returncode != 0:
            return False
        namespaces = ["unshare", "--user", "--map-root-user", "--pid", "--net", "--mount", "--uts", "--ipc",
                      "--fork", "true"]
        return subprocess.run(namespaces, capture_output=True).returncode == 0
    except OSError:
        return False
