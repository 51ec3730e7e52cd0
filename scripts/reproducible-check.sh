#!/usr/bin/env bash
# make reproducible-check: the release files of the committed HEAD built twice
# and compared byte for byte. First `make release` in this tree; then a fresh
# clone of the same commit, in another folder (with a name of another length),
# later, in another time zone and locale and with another umask, builds
# everything again from nothing (its own page packages, Windows libraries and
# tools). Each file must be the same; for each one that is not, the check
# names it and shows where it differs (diffoscope when it is installed, cmp
# otherwise). The clone stays in build/reproducible-check/ when the check
# fails, for a closer look.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$repo/build/reproducible-check"
cd "$repo"

# The clone has only what is committed; a build of changed files would
# differ for that reason alone.
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "reproducible-check: the tree has uncommitted changes; commit or stash them first" >&2
  git status --short --untracked-files=no >&2
  exit 1
fi
commit="$(git rev-parse HEAD)"
started=$(date +%s)

# Unsigned: signatures carry the time of signing.
unset SIGN_CERT SIGN_KEY SIGN_TIMESTAMP_URL GPG_KEY
rm -rf "$work"
mkdir -p "$work"

echo "reproducible-check: first build, in $repo"
make release
cp -r build/release-files "$work/first"

clone="$work/built-again-in-a-folder-of-another-name/naltokavri"
echo "reproducible-check: second build of $commit, in $clone"
mkdir -p "$(dirname "$clone")"
git clone --quiet --no-checkout "$repo" "$clone"
git -C "$clone" checkout --quiet --detach "$commit"
(
  cd "$clone"
  umask 0077
  export TZ=Pacific/Kiritimati LC_ALL=C LANG=C
  make release
)
cp -r "$clone/build/release-files" "$work/second"

differences=0
for file in $(cd "$work/first" && ls) $(cd "$work/second" && ls); do
  if [ ! -f "$work/first/$file" ] || [ ! -f "$work/second/$file" ]; then
    echo "reproducible-check: $file is in only one of the builds"
    differences=$((differences + 1))
  fi
done
for file in $(cd "$work/first" && ls); do
  [ -f "$work/second/$file" ] || continue
  if ! cmp --quiet "$work/first/$file" "$work/second/$file"; then
    differences=$((differences + 1))
    echo "reproducible-check: $file differs"
    if command -v diffoscope >/dev/null; then
      diffoscope --no-progress "$work/first/$file" "$work/second/$file" | head -n 200 || true
    else
      cmp "$work/first/$file" "$work/second/$file" || true
      echo "  bytes that differ: $(cmp -l "$work/first/$file" "$work/second/$file" 2>/dev/null | wc -l)" \
           "(sizes $(stat -c %s "$work/first/$file") and $(stat -c %s "$work/second/$file"));" \
           "the first ones (offset, octal bytes):"
      cmp -l "$work/first/$file" "$work/second/$file" 2>/dev/null | head -n 20 | sed 's/^/  /' || true
    fi
  fi
done

seconds=$(( $(date +%s) - started ))
# The shell's own `times` (a redirection, not a pipe, which would ask a new
# process): its second line is the processor time of everything it ran.
times > "$work/times"
read -r children_user children_system < <(tail -n 1 "$work/times")
echo "reproducible-check: first build:"
sed 's/^/  /' "$work/first/SHA256SUMS"
echo "reproducible-check: second build:"
sed 's/^/  /' "$work/second/SHA256SUMS"
echo "reproducible-check: took ${seconds} s (processor time of the builds: user ${children_user:-?}, system ${children_system:-?})"
if ((differences)); then
  echo "reproducible-check: $differences difference(s); the second build stays in $clone" >&2
  exit 1
fi
rm -rf "$(dirname "$clone")"
echo "reproducible-check: both builds gave the same bytes"
