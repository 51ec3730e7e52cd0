#!/usr/bin/env bash
# Installs exactly what is missing on Debian 12, for one of three sets:
#   setup.sh run          build and run the app (what `make run` needs)
#   setup.sh test         the run set plus the test, package and Windows tools
#   setup.sh fresh-check  what `make fresh-check` needs on this machine
# Debian packages come with apt-get; the page's npm packages with npm ci from
# the lockfile; a pinned Node.js from the npm registry when the system's own is
# too old for the page build. Safe to run again; it does nothing when all is in
# place.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
set_name="${1:-run}"

# Building the app (CMake configures the release build with Python, the bench
# programs with libXtst) and running it (WebKit's sandbox for the web process).
run_packages=(
  build-essential cmake ninja-build pkg-config python3
  libgtk-3-dev libwebkit2gtk-4.1-dev libxtst-dev
  libbrotli-dev libpcre2-dev nlohmann-json3-dev libssl-dev libpng-dev
  bubblewrap xdg-dbus-proxy
)
# Without a display, `make run` shows the app on Xvfb and saves a screenshot
# (xwininfo finds the window, ImageMagick captures it).
headless_packages=(
  xvfb xauth x11-utils imagemagick
)
# What `make test` adds: the unit tests, the end-to-end tests (WebDriver,
# clicks and drags, a GTK drag source, the accessibility bus and its Python
# reader, the test display's font resolution and settings manager), the page's browser tests, the Debian package and its checks, the
# Windows cross build with its checks under wine and its installer (wixl,
# msitools), Authenticode signing (osslsigncode) and the signed checksums of
# the release files (gnupg), and libFuzzer for `make fuzz`.
test_packages=(
  libgtest-dev
  xvfb xauth x11-utils imagemagick xdotool webkit2gtk-driver
  python3-gi gir1.2-gtk-3.0
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi
  x11-xserver-utils xsettingsd
  chromium
  dpkg-dev desktop-file-utils appstream lintian librsvg2-common libgdk-pixbuf2.0-bin
  g++-mingw-w64-x86-64 wine64 python3-pefile openssl
  wixl msitools osslsigncode gnupg
  curl
  clang libclang-rt-14-dev
)
# `make fresh-check` bootstraps a Debian 12 and clones this repository into it.
fresh_check_packages=(
  debootstrap git
)
# Fetching the pinned Node.js (only when the system's own will not do).
node_download_packages=(
  curl ca-certificates
)

wanted=()
case "$set_name" in
  run)
    wanted=("${run_packages[@]}")
    if [ -z "${DISPLAY:-}" ]; then wanted+=("${headless_packages[@]}"); fi
    ;;
  test) wanted=("${run_packages[@]}" "${test_packages[@]}") ;;
  fresh-check) wanted=("${fresh_check_packages[@]}") ;;
  *) echo "usage: $0 [run|test|fresh-check]" >&2; exit 2 ;;
esac

source "$repo/scripts/node_pin.sh"
node_from_pin=false
if [ "$set_name" != fresh-check ] && ! system_node_is_enough; then
  node_from_pin=true
  wanted+=("${node_download_packages[@]}")
fi

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
# One package may be in two lists; ask apt for it once.
if ((${#missing[@]})); then
  mapfile -t missing < <(printf '%s\n' "${missing[@]}" | awk '!seen[$0]++')
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ "$set_name" = fresh-check ]; then exit 0; fi

if $node_from_pin; then
  install_pinned_node
  export PATH="$pinned_node_dir/bin:$PATH"
else
  # The system's Node.js will do; a pinned one left from before would shadow it.
  rm -rf "$pinned_node_dir"
fi

# npm ci wipes node_modules, so only run it when the lockfile or the Node.js
# that installs it has changed.
lock_hash="$(sha256sum "$repo/web/package-lock.json" | cut -d' ' -f1) $(node --version)"
stamp="$repo/web/node_modules/.kavri-lock-hash"
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$lock_hash" ]; then
  echo "setup: installing the page's npm packages (npm ci, Node.js $(node --version))"
  (cd "$repo/web" && npm ci --no-audit --no-fund)
  echo "$lock_hash" > "$stamp"
fi
