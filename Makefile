# The two commands of the README, and the steps they are made of.
#   make run    set up everything, build, and open the app
#   make test   set up everything, build, and run every test

SHELL := /bin/bash
.DEFAULT_GOAL := run

# Everything the page build reads: every file of web/ but its packages and its
# tests (the stylesheet, the index page, sources, public files, configuration),
# and the product's facts.
WEB_SOURCES := $(shell find web -path web/node_modules -prune -o -path web/tests -prune -o -type f -print) product.json

.PHONY: run test setup dist build build-debug build-asan unit-tests asan-tests e2e-tests web-tests package \
        package-tests bench fuzz clean windows windows-package windows-tests fresh-check setup-tests release \
        reproducible-check

# When the system's Node.js is too old for the page build, setup brings the
# pinned one into build/node; then every node, npm and npx call below and in
# the tests takes that one. Without build/node this entry finds nothing.
export PATH := $(CURDIR)/build/node/bin:$(PATH)

# Which packages setup installs (scripts/setup.sh names the sets): `make run`
# and the steps it is made of only what building and running need; each other
# goal what it needs itself, so that `make unit-tests` brings no browser, wine
# or cross compiler; `make test`, `make bench` and any goal not named here
# everything. Several goals add up their sets.
SETUP_SET_run := run
SETUP_SET_build := run
SETUP_SET_dist := run
SETUP_SET_setup := run
SETUP_SET_clean := run
SETUP_SET_build-debug := unit
SETUP_SET_build-asan := unit
SETUP_SET_unit-tests := unit
SETUP_SET_asan-tests := unit
SETUP_SET_e2e-tests := e2e
SETUP_SET_web-tests := web
SETUP_SET_package := package
SETUP_SET_package-tests := package
SETUP_SET_windows := windows
SETUP_SET_windows-package := windows
SETUP_SET_windows-tests := windows
SETUP_SET_setup-tests := setup-checks
SETUP_SET_fuzz := fuzz
SETUP_SETS := $(sort $(foreach goal,$(or $(MAKECMDGOALS),run),$(or $(SETUP_SET_$(goal)),test)))

setup:
	@scripts/setup.sh $(SETUP_SETS)

# The page build output that the executable embeds.
dist: setup dist/index.html
dist/index.html: $(WEB_SOURCES)
	npm --prefix web run build

build: dist
	cmake --preset release -DKAVRI_BUILD_TESTS=OFF >/dev/null
	cmake --build --preset release

# The Debian package, as CPack names it: naltokavri_<version>_<architecture>.deb
PACKAGE_VERSION = $(shell python3 -c 'import json; print(json.load(open("product.json"))["version"])')
PACKAGE_FILE = build/release/naltokavri_$(PACKAGE_VERSION)_$(shell dpkg --print-architecture).deb

# Under umask 022, as dpkg-buildpackage packs: CPack gives the package's
# members the modes of the files it writes on the way.
package: build
	umask 022 && cmake --build --preset release --target package
	@echo "Package: $(PACKAGE_FILE)"

run: build
	@scripts/run-app.sh build/release/host/naltokavri

build-debug: dist
	cmake --preset debug -DKAVRI_WERROR=ON >/dev/null
	cmake --build --preset debug

build-asan: dist
	cmake --preset asan -DKAVRI_WERROR=ON >/dev/null
	cmake --build --preset asan

unit-tests: build-debug
	ctest --preset debug -LE e2e

asan-tests: build-asan
	ctest --preset asan -LE e2e

e2e-tests: build-debug
	ctest --preset debug -L e2e

web-tests: dist
	npm --prefix web test
	npm --prefix web run test:browser

package-tests: package
	cd tests/package && KAVRI_DEB="$(CURDIR)/$(PACKAGE_FILE)" KAVRI_ARTIFACTS_DIR="$(CURDIR)/build/release" \
	  PYTHONPATH="$(CURDIR)/tests" PYTHONDONTWRITEBYTECODE=1 python3 -m unittest -v test_package test_release_files

# The Windows x86-64 executable, cross-built with mingw-w64: the target
# libraries from Debian's sources (once, cached under build/), the build-time
# tools natively, then build/windows/host/naltokavri.exe.
windows: dist
	python3 scripts/windows_libraries.py .
	cmake --preset windows-tools >/dev/null
	cmake --build --preset windows-tools
	cmake --preset windows >/dev/null
	cmake --build --preset windows

# The per-user installer around that executable, written by wixl:
# build/windows/naltokavri-<version>-x64.msi. With SIGN_CERT and SIGN_KEY (PEM
# files; SIGN_TIMESTAMP_URL optional) also the executable and that installer
# signed with Authenticode, in build/windows/signed/.
windows-package: windows
	cmake --build --preset windows --target windows-package
	@echo "Windows installer: build/windows/naltokavri-$(PACKAGE_VERSION)-x64.msi"
	@if [ -n "$$SIGN_CERT$$SIGN_KEY" ]; then cmake --build --preset windows --target windows-signed-package; fi

# The four release files side by side in build/release-files/ with their
# SHA256SUMS, and with GPG_KEY (a key of your keyring) its detached signature
# SHA256SUMS.asc; the Windows files are the signed ones when SIGN_CERT and
# SIGN_KEY are given.
WINDOWS_FILES = build/windows/host/naltokavri.exe build/windows/naltokavri-$(PACKAGE_VERSION)-x64.msi
SIGNED_WINDOWS_FILES = build/windows/signed/naltokavri.exe build/windows/signed/naltokavri-$(PACKAGE_VERSION)-x64.msi
release: package windows-package
	scripts/release_files.sh build/release-files build/release/host/naltokavri $(PACKAGE_FILE) \
	  $(if $(SIGN_CERT)$(SIGN_KEY),$(SIGNED_WINDOWS_FILES),$(WINDOWS_FILES))

# The unit suites under wine, the executable read back, its failure path,
# the installer read back and installed, upgraded and removed under wine.
windows-tests: windows-package
	ctest --preset windows

# The set-up's own logic: which Node.js it takes, its pinned download, and
# which packages each goal has it install.
setup-tests: setup
	cd tests/setup && PYTHONDONTWRITEBYTECODE=1 python3 -m unittest -v test_node_pin test_package_sets

test: setup-tests unit-tests asan-tests web-tests e2e-tests package-tests windows-tests

bench: build
	@scripts/bench.sh build/release

# libFuzzer targets under ASan and UBSan, each run for FUZZ_SECONDS by
# FUZZ_WORKERS processes side by side (one per processor by default);
# FUZZ_TARGETS names some targets to run only those.
FUZZ_SECONDS ?= 60
FUZZ_WORKERS ?= $(shell nproc)
FUZZ_TARGETS ?=
fuzz: dist
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz
	@scripts/fuzz.sh build/fuzz $(FUZZ_SECONDS) $(FUZZ_WORKERS) $(FUZZ_TARGETS)

# Proves the two commands on a freshly bootstrapped Debian 12 (slow; not part
# of make test): make run with no display, its screenshot checked, then make test.
fresh-check:
	@scripts/setup.sh fresh-check
	@scripts/fresh-check.sh

# The release files of the committed HEAD built a second time in a fresh
# clone under another folder, later, and compared byte for byte (slow; not
# part of make test).
reproducible-check: setup
	@scripts/reproducible-check.sh

clean:
	rm -rf build dist
