#!/usr/bin/env python3
"""Builds the Windows x86-64 static libraries that Debian ships no mingw build
of (Brotli's decoder, PCRE2) from Debian's own source packages.

The sources come from `apt-get source`, pinned to exactly the versions of the
Linux development packages installed on this machine, through a private apt
configuration under build/: a temporary deb-src list derived from the
machine's own apt sources, private package lists and caches. The system's
lists and caches are never touched. Nothing is downloaded from anywhere but
the machine's own Debian mirrors.

Each library is built once with the mingw-w64 cross compiler and installed
into build/windows-libraries/prefix; a stamp per library names the source
version, so the step does nothing on later runs. nlohmann/json is header-only:
its Debian headers are linked into the prefix, so the cross build never sees
the rest of /usr/include.

Usage: windows_libraries.py <repository>
"""

import glob
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

# The Debian source package and the installed binary package whose version
# pins it.
LIBRARIES = [
    ("brotli", "libbrotli-dev"),
    ("pcre2", "libpcre2-dev"),
]


def run(command, **kwargs):
    print("windows-libraries:", " ".join(str(part) for part in command), flush=True)
    subprocess.run([str(part) for part in command], check=True, **kwargs)


def installed_source_version(binary_package):
    """The source version behind an installed binary package ("1.0.9-2" for
    libbrotli-dev 1.0.9-2+b6: a binNMU has no source of its own)."""
    output = subprocess.run(
        ["dpkg-query", "-W", "-f=${source:Version}", binary_package],
        check=True, capture_output=True, text=True,
    ).stdout.strip()
    if not output:
        sys.exit(f"windows-libraries: {binary_package} is not installed (run scripts/setup.sh windows)")
    return output


def release_codename():
    for line in Path("/etc/os-release").read_text().splitlines():
        if line.startswith("VERSION_CODENAME="):
            return line.split("=", 1)[1].strip().strip('"')
    sys.exit("windows-libraries: /etc/os-release names no release codename")


def deb822_stanzas(text):
    stanza = {}
    key = None
    for line in text.splitlines() + [""]:
        if not line.strip():
            if stanza:
                yield stanza
            stanza, key = {}, None
        elif line.startswith("#"):
            continue
        elif line[0] in " \t" and key:
            stanza[key] += " " + line.strip()
        elif ":" in line:
            key, value = line.split(":", 1)
            key = key.strip()
            stanza[key] = value.strip()


def machine_sources():
    """The machine's enabled binary sources as (uris, suites, components,
    options) tuples, from sources.list, *.list and deb822 *.sources files."""
    entries = []
    one_line_files = [Path("/etc/apt/sources.list")] + sorted(Path("/etc/apt/sources.list.d").glob("*.list"))
    for path in one_line_files:
        if not path.is_file():
            continue
        for line in path.read_text().splitlines():
            line = line.split("#", 1)[0].strip()
            match = re.match(r"^deb\s+(\[[^\]]*\]\s+)?(\S+)\s+(\S+)\s*(.*)$", line)
            if match:
                options = {}
                for option in (match.group(1) or "").strip("[] \t").split():
                    if "=" in option:
                        name, value = option.split("=", 1)
                        options[{"signed-by": "Signed-By"}.get(name, name)] = value
                entries.append(([match.group(2)], [match.group(3)], match.group(4).split(), options))
    for path in sorted(Path("/etc/apt/sources.list.d").glob("*.sources")):
        for stanza in deb822_stanzas(path.read_text()):
            if "deb" not in stanza.get("Types", "").split() or stanza.get("Enabled", "yes") == "no":
                continue
            options = {key: stanza[key] for key in ("Signed-By", "Trusted") if key in stanza}
            entries.append((stanza["URIs"].split(), stanza["Suites"].split(), stanza.get("Components", "").split(),
                            options))
    return entries


def write_source_list(path, codename):
    """A deb-src twin of each Debian entry of the machine's sources: only
    suites of the running release, which a Debian mirror carries sources of."""
    suite_of_release = re.compile(rf"^{re.escape(codename)}(-[a-z-]+)?$")
    stanzas = []
    for uris, suites, components, options in machine_sources():
        release_suites = [suite for suite in suites if suite_of_release.match(suite)]
        if not release_suites or not components:
            continue
        lines = ["Types: deb-src", "URIs: " + " ".join(uris), "Suites: " + " ".join(release_suites),
                 "Components: " + " ".join(components)]
        lines += [f"{key}: {value}" for key, value in options.items()]
        stanzas.append("\n".join(lines))
    if not stanzas:
        sys.exit(f"windows-libraries: no apt source of Debian {codename} on this machine to take sources from")
    path.write_text("\n\n".join(stanzas) + "\n")


def private_apt_options(apt_dir):
    return [
        # No one-line list; the parts folder holds the one deb822 file.
        "-o", f"Dir::Etc::SourceList={apt_dir / 'none.list'}",
        "-o", f"Dir::Etc::SourceParts={apt_dir / 'sources.list.d'}",
        "-o", f"Dir::State={apt_dir / 'state'}",
        "-o", f"Dir::State::Lists={apt_dir / 'state' / 'lists'}",
        "-o", "Dir::State::status=/var/lib/dpkg/status",
        "-o", f"Dir::Cache={apt_dir / 'cache'}",
        "-o", "Debug::NoLocking=1",
        # The private folders belong to whoever runs the build, so the
        # download needs no switch to apt's sandbox user.
        "-o", "APT::Sandbox::User=" + (os.environ.get("USER") or "root"),
        "-qq",
    ]


def upstream_of(version):
    return re.sub(r"-[^-]*$", "", version.split(":", 1)[-1])


def newest_first(versions):
    def compare_key(version):
        class Key:
            def __init__(self, text):
                self.text = text

            def __lt__(self, other):
                return subprocess.run(["dpkg", "--compare-versions", self.text, "lt", other.text]).returncode == 0
        return Key(version)
    return sorted(set(versions), key=compare_key, reverse=True)


def source_versions(options, package):
    output = subprocess.run(["apt-cache", *options, "showsrc", "--only-source", package],
                            check=True, capture_output=True, text=True).stdout
    return re.findall(r"^Version: (\S+)$", output, re.MULTILINE)


def fetch_one(options, download_dir, package, version):
    """The installed version's source where the mirror serves it. A mirror
    may list a security update's source without serving its files; then the
    newest source of the same upstream release that it does serve is taken,
    and the build says so."""
    candidates = [version] + [other for other in newest_first(source_versions(options, package))
                              if other != version and upstream_of(other) == upstream_of(version)]
    for candidate in candidates:
        try:
            run(["apt-get", *options, "source", f"{package}={candidate}"], cwd=download_dir)
        except subprocess.CalledProcessError:
            print(f"windows-libraries: the mirror does not serve the source {package} {candidate}", flush=True)
            continue
        if candidate != version:
            print(f"windows-libraries: WARNING: built {package} from source {candidate}, "
                  f"not the installed {version}", flush=True)
        folder = download_dir / f"{package}-{upstream_of(candidate)}"
        if not folder.is_dir():
            sys.exit(f"windows-libraries: apt-get source left no folder {folder}")
        return candidate, folder
    sys.exit(f"windows-libraries: no source of {package} {upstream_of(version)} could be fetched")


def fetch_sources(work_dir, wanted):
    """Unpacks each wanted (source package, version) below work_dir through
    the private apt configuration; returns {package: (version, folder)}."""
    apt_dir = work_dir / "apt"
    shutil.rmtree(apt_dir, ignore_errors=True)
    (apt_dir / "sources.list.d").mkdir(parents=True)
    (apt_dir / "state" / "lists" / "partial").mkdir(parents=True)
    (apt_dir / "cache" / "archives" / "partial").mkdir(parents=True)
    write_source_list(apt_dir / "sources.list.d" / "deb-src.sources", release_codename())
    (apt_dir / "none.list").write_text("")
    options = private_apt_options(apt_dir)
    try:
        run(["apt-get", *options, "update"])
        download_dir = work_dir / "sources"
        shutil.rmtree(download_dir, ignore_errors=True)
        download_dir.mkdir()
        return {package: fetch_one(options, download_dir, package, version) for package, version in wanted}
    finally:
        # The temporary deb-src entry and the private lists go again.
        shutil.rmtree(apt_dir, ignore_errors=True)


def cross_configure_and_install(source, build, prefix, toolchain, definitions):
    shutil.rmtree(build, ignore_errors=True)
    run(["cmake", "-S", source, "-B", build, "-G", "Ninja", f"-DCMAKE_TOOLCHAIN_FILE={toolchain}",
         "-DCMAKE_BUILD_TYPE=Release", f"-DCMAKE_INSTALL_PREFIX={prefix}",
         *[f"-D{name}={value}" for name, value in definitions.items()]])
    run(["cmake", "--build", build])
    run(["cmake", "--install", build])


def build_brotli(source, build, prefix, toolchain):
    # Brotli 1.0.9's CMake builds shared and static twins and names the
    # static ones "-static"; only static archives are wanted, so the library
    # sources are compiled directly: common, dec (the program's decoder) and
    # enc (which the decoder's tests compress their cases with).
    shutil.rmtree(build, ignore_errors=True)
    build.mkdir(parents=True)
    compiler = "x86_64-w64-mingw32-gcc-posix"
    (prefix / "lib").mkdir(parents=True, exist_ok=True)
    for part in ("common", "dec", "enc"):
        objects = []
        for c_file in sorted((source / "c" / part).glob("*.c")):
            obj = build / f"{part}_{c_file.stem}.o"
            run([compiler, "-O2", "-DNDEBUG", f"-I{source / 'c' / 'include'}", "-c", c_file, "-o", obj])
            objects.append(obj)
        archive = prefix / "lib" / f"libbrotli{part}.a"
        archive.unlink(missing_ok=True)
        run(["x86_64-w64-mingw32-ar", "rcs", archive, *objects])
    include = prefix / "include" / "brotli"
    shutil.rmtree(include, ignore_errors=True)
    shutil.copytree(source / "c" / "include" / "brotli", include)


def build_pcre2(source, build, prefix, toolchain):
    cross_configure_and_install(source, build, prefix, toolchain, {
        "BUILD_SHARED_LIBS": "OFF",
        "BUILD_STATIC_LIBS": "ON",
        "PCRE2_BUILD_PCRE2_8": "ON",
        "PCRE2_BUILD_PCRE2_16": "OFF",
        "PCRE2_BUILD_PCRE2_32": "OFF",
        "PCRE2_SUPPORT_UNICODE": "ON",
        "PCRE2_SUPPORT_JIT": "OFF",
        "PCRE2_BUILD_PCRE2GREP": "OFF",
        "PCRE2_BUILD_TESTS": "OFF",
        "PCRE2_STATIC_RUNTIME": "OFF",
    })


BUILDERS = {"brotli": build_brotli, "pcre2": build_pcre2}
# Raised when a build recipe above changes, so cached builds are redone.
RECIPE = "2"


def link_header_only_libraries(prefix):
    include = prefix / "include"
    include.mkdir(parents=True, exist_ok=True)
    link = include / "nlohmann"
    if not link.exists():
        if not Path("/usr/include/nlohmann").is_dir():
            sys.exit("windows-libraries: nlohmann-json3-dev is not installed (run scripts/setup.sh windows)")
        link.symlink_to("/usr/include/nlohmann")


def main():
    repository = Path(sys.argv[1]).resolve()
    work_dir = repository / "build" / "windows-libraries"
    prefix = work_dir / "prefix"
    toolchain = repository / "cmake" / "mingw-w64-x86_64.cmake"
    work_dir.mkdir(parents=True, exist_ok=True)

    wanted = []
    for package, binary in LIBRARIES:
        version = installed_source_version(binary)
        stamp = work_dir / f"{package}.stamp"
        if not stamp.is_file() or stamp.read_text().split() != [version, RECIPE]:
            wanted.append((package, version))
    if wanted:
        fetched = fetch_sources(work_dir, wanted)
        for package, version in wanted:
            built_version, folder = fetched[package]
            BUILDERS[package](folder, work_dir / "build" / package, prefix, toolchain)
            # The stamp names the installed version it stands for; the
            # source actually built goes beside it.
            (work_dir / f"{package}.stamp").write_text(f"{version} {RECIPE}\n")
            (work_dir / f"{package}.source-version").write_text(built_version + "\n")
    link_header_only_libraries(prefix)


if __name__ == "__main__":
    main()
