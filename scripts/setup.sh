#!/usr/bin/env bash
# Installs exactly what is missing to build, run and test naltoKAVRI on
# Debian 12: Debian packages with apt-get, then the page's npm packages from
# the lockfile. Safe to run again; it does nothing when all is in place.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(
  build-essential cmake ninja-build pkg-config git
  libgtk-3-dev libwebkit2gtk-4.1-dev libxtst-dev
  libbrotli-dev libpcre2-dev nlohmann-json3-dev libssl-dev libpng-dev openssl
  libgtest-dev
  xvfb xauth x11-utils imagemagick xdotool
  webkit2gtk-driver python3
  bubblewrap xdg-dbus-proxy python3-gi gir1.2-gtk-3.0
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi
  clang libclang-rt-14-dev
  chromium
  dpkg-dev desktop-file-utils appstream lintian librsvg2-common libgdk-pixbuf2.0-bin
  g++-mingw-w64-x86-64 wine64 python3-pefile
  wixl msitools
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
# Node.js and npm may come from Debian or be on the machine already.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  missing+=(nodejs npm)
fi

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# npm ci wipes node_modules, so only run it when the lockfile has changed.
lock_hash="$(sha256sum "$repo/web/package-lock.json" | cut -d' ' -f1)"
stamp="$repo/web/node_modules/.kavri-lock-hash"
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$lock_hash" ]; then
  echo "setup: installing the page's npm packages (npm ci)"
  (cd "$repo/web" && npm ci --no-audit --no-fund)
  echo "$lock_hash" > "$stamp"
fi
