#!/usr/bin/env bash
# Puts the release files side by side in one folder with their SHA-256 sums
# (SHA256SUMS, as `sha256sum -c SHA256SUMS` reads it) and, when GPG_KEY
# names a secret key of the caller's keyring, an ASCII-armoured detached
# signature of the sums (SHA256SUMS.asc, for `gpg --verify`).
#   release_files.sh OUTPUT_DIR FILE...
# The folder is made afresh, so it holds exactly these files.
set -euo pipefail

if (($# < 2)); then
  echo "usage: $0 OUTPUT_DIR FILE..." >&2
  exit 2
fi
output="$1"
shift

names=()
for file in "$@"; do
  if [ ! -f "$file" ]; then
    echo "release files: $file is missing" >&2
    exit 1
  fi
  names+=("$(basename "$file")")
done
if [ "$(printf '%s\n' "${names[@]}" | sort | uniq -d)" != "" ]; then
  echo "release files: two files of the same name: ${names[*]}" >&2
  exit 1
fi
if [ -n "${GPG_KEY:-}" ] && ! gpg --batch --list-secret-keys -- "$GPG_KEY" >/dev/null 2>&1; then
  echo "release files: GPG_KEY=$GPG_KEY names no secret key of the keyring ${GNUPGHOME:-~/.gnupg}" >&2
  exit 1
fi

rm -rf "$output"
mkdir -p "$output"
cp -- "$@" "$output/"
cd "$output"
# Name order in the C locale, so the list is the same wherever it is made.
mapfile -t sorted < <(printf '%s\n' "${names[@]}" | LC_ALL=C sort)
sha256sum -- "${sorted[@]}" > SHA256SUMS
if [ -n "${GPG_KEY:-}" ]; then
  gpg --yes --local-user "$GPG_KEY" --armor --detach-sign --output SHA256SUMS.asc SHA256SUMS
fi
echo "Release files: $output"
cat SHA256SUMS
