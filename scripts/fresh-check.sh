#!/usr/bin/env bash
# make fresh-check: the two commands of the README on a freshly bootstrapped
# Debian 12, as a new user meets them. Bootstraps a minimal bookworm into
# build/fresh-root from the machine's own apt sources, adds only git and make,
# clones this repository (its committed HEAD) and runs `make run` there with
# no display until it has saved its screenshot, checks that the screenshot
# shows the calculator, then runs `make test`. Prints both times.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
root="$repo/build/fresh-root"
log_dir="$repo/build/fresh-check"
enter="$repo/scripts/fresh_root_run.sh"

if [ "$(id -u)" -ne 0 ]; then
  # debootstrap, namespaces and mounts need root.
  exec sudo --preserve-env=NODE_EXTRA_CA_CERTS,npm_config_registry "$0" "$@"
fi

# Each step runs in namespaces of its own (see fresh_root_run.sh), so its
# mounts vanish with it. This clean-up is for what escapes that: the run of
# `make run` in the background, and any mount under the tree that some step
# might still have left in the machine's own table.
run_pid=""
cleanup() {
  local status=$?
  if [ -n "$run_pid" ]; then kill "$run_pid" 2>/dev/null || true; wait "$run_pid" 2>/dev/null || true; fi
  local mount_point
  # Deepest first, so inner mounts go before the ones they sit on.
  while read -r mount_point; do
    umount -l "$mount_point" 2>/dev/null || true
  done < <(awk -v root="$root" '$5 == root || index($5, root "/") == 1 {print $5}' /proc/self/mountinfo | sort -r)
  if awk -v root="$root" '$5 == root || index($5, root "/") == 1 {found=1} END {exit !found}' /proc/self/mountinfo; then
    echo "fresh-check: mounts under $root remain:" >&2
    status=1
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

in_root() { "$enter" "$root" "$@"; }

# A tree from an earlier run is removed first; refuse if anything is still
# mounted in it, rather than deleting through a mount.
if awk -v root="$root" '$5 == root || index($5, root "/") == 1 {found=1} END {exit !found}' /proc/self/mountinfo; then
  echo "fresh-check: something is mounted under $root; not removing it" >&2
  exit 1
fi
rm -rf "$root" "$log_dir"
mkdir -p "$log_dir"

# The Debian mirror the machine itself uses for bookworm, from its one-line
# (sources.list, *.list) or deb822 (*.sources) entries.
debian_mirror() {
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i !~ /^\[/ && $i !~ /\]$/) { uri = $i; suite = $(i + 1); break }
                      if (suite == "bookworm") { print uri; exit } }' "$file"
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk 'BEGIN { RS = ""; FS = "\n" }
         { uri = ""; deb = 0; bookworm = 0
           for (i = 1; i <= NF; i++) {
             if ($i ~ /^Types:/ && $i ~ /[ \t]deb([ \t]|$)/) deb = 1
             if ($i ~ /^URIs:/) { split($i, f, /[ \t]+/); uri = f[2] }
             if ($i ~ /^Suites:/ && $i ~ /[ \t]bookworm([ \t]|$)/) bookworm = 1
           }
           if (deb && bookworm && uri != "") print uri }' "$file"
  done
}
mirror="$(debian_mirror | head -n1)"
if [ -z "$mirror" ]; then
  echo "fresh-check: the machine's apt sources name no bookworm mirror" >&2
  exit 1
fi

echo "fresh-check: bootstrapping Debian 12 (minbase) from $mirror into $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$log_dir/debootstrap.log" 2>&1 ||
  { tail -n 30 "$log_dir/debootstrap.log" >&2; exit 1; }

# The machine's own apt sources and the apt settings they need (the mirror
# may be a dated snapshot whose Release files have expired), and the
# certificate authorities the machine has added to the system's set.
rm -f "$root/etc/apt/sources.list"
cp /etc/apt/sources.list "$root/etc/apt/" 2>/dev/null || true
for file in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [ -f "$file" ] && cp "$file" "$root/etc/apt/sources.list.d/"
done
apt-config dump | grep -E '^Acquire::(Check-Valid-Until|Check-Date|https?::Proxy) ' \
  >"$root/etc/apt/apt.conf.d/99machine" || true
if [ -d /usr/local/share/ca-certificates ]; then
  mkdir -p "$root/usr/local/share/ca-certificates"
  cp -r /usr/local/share/ca-certificates/. "$root/usr/local/share/ca-certificates/"
fi

echo "fresh-check: installing git and make (what the README asks for first)"
in_root 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq git make' \
  >"$log_dir/first-packages.log" 2>&1 || { tail -n 30 "$log_dir/first-packages.log" >&2; exit 1; }
# ca-certificates comes with git; it takes in the machine's added authorities.
in_root 'if command -v update-ca-certificates >/dev/null; then update-ca-certificates >/dev/null; fi'

# The committed HEAD, as a bundle the fresh system's own git clones from.
branch="$(git -C "$repo" symbolic-ref --short -q HEAD || echo fresh-check)"
git -C "$repo" bundle create "$root/tmp/naltokavri.bundle" HEAD "$branch" 2>/dev/null ||
  git -C "$repo" bundle create "$root/tmp/naltokavri.bundle" HEAD
in_root 'git clone -q /tmp/naltokavri.bundle /root/naltokavri && git -C /root/naltokavri log --oneline -1'

for command in node npm nodejs Xvfb chromium wine64; do
  if in_root "command -v $command >/dev/null"; then echo "fresh-check: $command is there before make run"; fi
done

echo "fresh-check: make run (log: $log_dir/make-run.log)"
start=$(date +%s)
# Started directly rather than through in_root, so that $! is the script that
# ends the namespace when it is asked to stop.
"$enter" "$root" 'cd /root/naltokavri && unset DISPLAY && make run' >"$log_dir/make-run.log" 2>&1 &
run_pid=$!
screenshot=""
# make run keeps the app open until interrupted; it is done once it prints the
# screenshot's path. Setting up, building and drawing take long on a loaded
# machine, hence the generous limit.
deadline=$((start + 3 * 3600))
until screenshot="$(sed -n 's/^Screenshot of the loaded window: //p' "$log_dir/make-run.log")" && [ -n "$screenshot" ]; do
  if ! kill -0 "$run_pid" 2>/dev/null; then
    tail -n 40 "$log_dir/make-run.log" >&2
    echo "fresh-check: make run ended before it showed the window" >&2
    exit 1
  fi
  if [ "$(date +%s)" -gt "$deadline" ]; then
    echo "fresh-check: make run showed no window within 3 hours" >&2
    exit 1
  fi
  sleep 5
done
run_seconds=$(($(date +%s) - start))
echo "fresh-check: make run showed the window after ${run_seconds}s; screenshot $screenshot"
cp "$root$screenshot" "$log_dir/naltokavri-window.png"
in_root "cd /root/naltokavri && PYTHONPATH=tests python3 tests/fresh/check_window_screenshot.py '$screenshot'"
kill "$run_pid"
wait "$run_pid" 2>/dev/null || true
run_pid=""

# What make run installed, beside what make test adds.
in_root "dpkg-query -W -f='\${Package}\n' | sort" >"$log_dir/packages-after-make-run.txt"

echo "fresh-check: make test (log: $log_dir/make-test.log)"
start=$(date +%s)
test_status=0
in_root 'cd /root/naltokavri && unset DISPLAY && make test' >"$log_dir/make-test.log" 2>&1 || test_status=$?
test_seconds=$(($(date +%s) - start))
in_root "dpkg-query -W -f='\${Package}\n' | sort" >"$log_dir/packages-after-make-test.txt"
tail -n 40 "$log_dir/make-test.log"

echo "fresh-check: make run: ${run_seconds}s to the screenshot of the calculator"
echo "fresh-check: make test: ${test_seconds}s, exit status $test_status"
exit "$test_status"
