#!/usr/bin/env bash
# fresh_root_run.sh ROOT COMMAND...: runs COMMAND (through bash -c, as root,
# in /root) inside the Debian tree at ROOT, with /proc, /sys, /dev, /dev/pts
# and /dev/shm mounted, and no display.
#
# The tree is entered with pivot_root in new mount and PID namespaces rather
# than with chroot: the kernel refuses user namespaces to a chrooted process,
# and WebKit's web process sandbox (bubblewrap) needs them, so a plain chroot
# would test the chroot, not the product. The namespaces also make clean-up
# certain: when COMMAND ends (or this script is killed), the kernel ends every
# process left inside and, with them, every mount made here; nothing is ever
# mounted in the machine's own mount table.
set -euo pipefail

root="$(realpath "$1")"
shift
command="$*"

# Settings a user's shell would have; the machine's extra CA file for Node.js
# is passed on because the fresh system is to trust what the machine trusts.
environment=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
             LANG=C.UTF-8 TERM=dumb USER=root LOGNAME=root SHELL=/bin/bash)
for name in NODE_EXTRA_CA_CERTS npm_config_registry; do
  if [ -n "${!name:-}" ]; then environment+=("$name=${!name}"); fi
done

cp /etc/resolv.conf "$root/etc/resolv.conf"

# unshare --fork ignores SIGINT and SIGTERM while it waits, so a stop request
# to this script becomes SIGKILL for unshare; --kill-child then kills the
# namespace's first process, which ends the whole namespace.
unshare_pid=""
stop() { if [ -n "$unshare_pid" ]; then kill -KILL "$unshare_pid" 2>/dev/null || true; fi; }
trap 'stop; exit 130' INT
trap 'stop; exit 143' TERM
trap 'stop; exit 129' HUP
unshare --mount --pid --fork --kill-child --propagation private \
  env ROOT="$root" COMMAND="$command" bash -c '
    set -euo pipefail
    # The first process of a PID namespace gets no default signal actions.
    trap "exit 130" INT TERM
    mount --bind "$ROOT" "$ROOT"
    mount -t proc proc "$ROOT/proc"
    mount -t sysfs sysfs "$ROOT/sys"
    mount --bind /dev "$ROOT/dev"
    mount --bind /dev/pts "$ROOT/dev/pts"
    mount -t tmpfs -o mode=1777,nosuid,nodev shm "$ROOT/dev/shm"
    mkdir -p "$ROOT/.old-root"
    cd "$ROOT"
    pivot_root . .old-root
    umount -l /.old-root
    rmdir /.old-root
    cd /root
    env -i "$@" /bin/bash -c "$COMMAND"
  ' fresh-root "${environment[@]}" <&0 &
unshare_pid=$!
status=0
wait "$unshare_pid" || status=$?
unshare_pid=""
exit "$status"
