#!/usr/bin/env bash
# Installs exactly what is missing on Debian 12, for the sets named:
#   setup.sh run          build and run the app (what `make run` needs)
#   setup.sh unit         the run set, and the unit tests and the build's checks
#   setup.sh e2e          the unit set, and the end-to-end tests under Xvfb
#   setup.sh web          the run set, and the page's tests in Chromium
#   setup.sh package      the run set, and the Debian package and its checks
#   setup.sh windows      the run set, and the Windows build and its checks
#   setup.sh setup-checks the run set, and the set-up's own checks
#   setup.sh fuzz         the run set, and libFuzzer
#   setup.sh test         all of them (what `make test` needs)
#   setup.sh fresh-check  what `make fresh-check` needs on this machine
# Several sets add up (`setup.sh unit web`); `setup.sh --list SET...` prints
# the Debian packages of the sets and installs nothing.
# Debian packages come with apt-get; the page's npm packages with npm ci from
# the lockfile; a pinned Node.js from the npm registry when the system's own is
# too old for the page build. Safe to run again; it does nothing when all is in
# place.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
list_only=false
if [ "${1:-}" = --list ]; then list_only=true; shift; fi
if (($# == 0)); then set -- run; fi

# Building the app (CMake configures the release build with Python, the bench
# programs with libXtst) and running it (WebKit's sandbox for the web process).
run_packages=(
  build-essential cmake ninja-build pkg-config python3
  libgtk-3-dev libwebkit2gtk-4.1-dev libxtst-dev
  libbrotli-dev libpcre2-dev nlohmann-json3-dev libssl-dev libpng-dev
  bubblewrap xdg-dbus-proxy
)
# A private Xvfb display and what reads it: xwininfo finds windows,
# ImageMagick captures and reads screenshots, xdotool clicks, types and
# drags. Without a display, `make run` shows the app on Xvfb and saves a
# screenshot (all but xdotool).
headless_packages=(
  xvfb xauth x11-utils imagemagick
)
display_packages=(
  "${headless_packages[@]}" xdotool
)
# The unit tests (GoogleTest; openssl and python3 as references to compare
# with; the SVG loader of GdkPixbuf for the logo's check) and the build's
# own checks (they ask git which files there are).
unit_packages=(
  libgtest-dev openssl librsvg2-common git
)
# The end-to-end tests: WebDriver, a GTK drag source, the accessibility bus
# and its Python reader, on a private display with its own font resolution
# (xrdb) and settings manager (xsettingsd).
e2e_packages=(
  "${display_packages[@]}" webkit2gtk-driver
  python3-gi gir1.2-gtk-3.0
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi
  x11-xserver-utils xsettingsd
)
# The page's tests in a real browser.
web_packages=(
  chromium
)
# The Debian package (dpkg-shlibdeps) and its checks: the validators, lintian,
# the SVG icon rendered, the unpacked program shown on a private display, the
# release files' signed checksums (gnupg).
package_packages=(
  dpkg-dev desktop-file-utils appstream lintian librsvg2-common libgdk-pixbuf2.0-bin gnupg
  "${display_packages[@]}"
)
# The Windows cross build (mingw-w64; Brotli and PCRE2 from Debian's source
# packages, which apt-get source unpacks with dpkg-dev; GoogleTest's sources
# for the unit suites), its checks under wine on a private display (pefile,
# openssl), its installer (wixl, msitools) and Authenticode signing
# (osslsigncode).
windows_packages=(
  g++-mingw-w64-x86-64 dpkg-dev libgtest-dev
  wine64 python3-pefile openssl "${display_packages[@]}"
  wixl msitools osslsigncode
)
# The set-up's own checks fetch from a registry folder with curl.
setup_check_packages=(
  curl
)
# libFuzzer for `make fuzz`.
fuzz_packages=(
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
needs_node=false
for set_name in "$@"; do
  case "$set_name" in
    run)
      wanted+=("${run_packages[@]}")
      if [ -z "${DISPLAY:-}" ]; then wanted+=("${headless_packages[@]}"); fi
      ;;
    unit) wanted+=("${run_packages[@]}" "${unit_packages[@]}") ;;
    e2e) wanted+=("${run_packages[@]}" "${unit_packages[@]}" "${e2e_packages[@]}") ;;
    web) wanted+=("${run_packages[@]}" "${web_packages[@]}") ;;
    package) wanted+=("${run_packages[@]}" "${package_packages[@]}") ;;
    windows) wanted+=("${run_packages[@]}" "${windows_packages[@]}") ;;
    setup-checks) wanted+=("${run_packages[@]}" "${setup_check_packages[@]}") ;;
    fuzz) wanted+=("${run_packages[@]}" "${fuzz_packages[@]}") ;;
    test)
      wanted+=("${run_packages[@]}" "${unit_packages[@]}" "${e2e_packages[@]}" "${web_packages[@]}"
               "${package_packages[@]}" "${windows_packages[@]}" "${setup_check_packages[@]}" "${fuzz_packages[@]}")
      ;;
    fresh-check) wanted+=("${fresh_check_packages[@]}") ;;
    *) echo "usage: $0 [--list] [run|unit|e2e|web|package|windows|setup-checks|fuzz|test|fresh-check]..." >&2; exit 2 ;;
  esac
  if [ "$set_name" != fresh-check ]; then needs_node=true; fi
done
# One package may be in several lists; ask for it once.
mapfile -t wanted < <(printf '%s\n' "${wanted[@]}" | awk '!seen[$0]++')
if $list_only; then
  printf '%s\n' "${wanted[@]}"
  exit 0
fi

source "$repo/scripts/node_pin.sh"
node_from_pin=false
if $needs_node && ! system_node_is_enough; then
  node_from_pin=true
  wanted+=("${node_download_packages[@]}")
fi

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if ! $needs_node; then exit 0; fi

if $node_from_pin; then
  install_pinned_node "$system_node_shortfall"
  export PATH="$pinned_node_dir/bin:$PATH"
  trust_system_authorities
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
