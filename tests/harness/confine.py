"""Runs a program on a machine where WebKit's sandbox cannot start, made up
for that program alone with namespaces (needs root):

  confine.py no-user-namespaces PROGRAM...
      as the user nobody, inside a user namespace that may not create
      further ones: bubblewrap fails as it does where user namespaces are
      turned off (user.max_user_namespaces = 0).
  confine.py broken-bubblewrap PROGRAM...
      with /bin/false in place of /usr/bin/bwrap, in a mount namespace of
      its own.

The rest of the machine is not touched. Exits with the program's status.
"""
import ctypes
import os
import subprocess
import sys

CLONE_NEWUSER = 0x10000000
NOBODY = 65534


def without_user_namespaces(argv):
    libc = ctypes.CDLL(None, use_errno=True)
    to_child_read, to_child_write = os.pipe()
    to_parent_read, to_parent_write = os.pipe()
    pid = os.fork()
    if pid == 0:
        os.close(to_child_write)
        os.close(to_parent_read)
        if libc.unshare(CLONE_NEWUSER) != 0:
            os._exit(125)
        os.write(to_parent_write, b"1")
        os.read(to_child_read, 1)  # the parent has written our id maps
        with open("/proc/sys/user/max_user_namespaces", "w") as limit:
            limit.write("0")
        os.setgroups([])
        os.setresgid(NOBODY, NOBODY, NOBODY)
        os.setresuid(NOBODY, NOBODY, NOBODY)
        os.execvp(argv[0], argv)
    os.close(to_child_read)
    os.close(to_parent_write)
    if os.read(to_parent_read, 1) != b"1":
        _, status = os.waitpid(pid, 0)
        sys.exit("confine.py: cannot create a user namespace")
    # Root in the namespace is root outside (so it may write the limit), and
    # nobody is nobody.
    for name in ("uid_map", "gid_map"):
        with open(f"/proc/{pid}/{name}", "w") as id_map:
            id_map.write(f"0 0 1\n{NOBODY} {NOBODY} 1\n")
    os.write(to_child_write, b"1")
    _, status = os.waitpid(pid, 0)
    return os.waitstatus_to_exitcode(status)


def with_broken_bubblewrap(argv):
    # unshare(1) makes the new mount namespace private, so the bind mount
    # stays in it.
    script = 'mount --bind /bin/false /usr/bin/bwrap && exec "$@"'
    return subprocess.call(["unshare", "--mount", "sh", "-c", script, "sh", *argv])


def main():
    mode, argv = sys.argv[1], sys.argv[2:]
    modes = {"no-user-namespaces": without_user_namespaces, "broken-bubblewrap": with_broken_bubblewrap}
    sys.exit(modes[mode](argv))


if __name__ == "__main__":
    main()
