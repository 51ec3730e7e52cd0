"""Reads a Windows Installer package back with msitools, and builds the
other-version packages that the upgrade checks install beside the real one."""

import os
import subprocess
import tempfile


def table(package, name):
    """The rows of one table as dicts, in the order msiinfo gives them."""
    # msiinfo writes the streams of a table's binary column into a folder
    # below the current one, named after the table.
    with tempfile.TemporaryDirectory() as scratch:
        exported = subprocess.run(["msiinfo", "export", os.path.abspath(package), name], cwd=scratch, check=True,
                                  capture_output=True, text=True).stdout
    lines = exported.split("\r\n") if "\r\n" in exported else exported.split("\n")
    columns = lines[0].split("\t")
    # Line 2 holds the column types, line 3 the table name and its keys.
    return [dict(zip(columns, line.split("\t"))) for line in lines[3:] if line]


def tables(package):
    listed = subprocess.run(["msiinfo", "tables", package], check=True, capture_output=True, text=True).stdout
    return set(listed.split())


def summary(package):
    """msiinfo's summary information: title -> value."""
    listed = subprocess.run(["msiinfo", "suminfo", package], check=True, capture_output=True, text=True).stdout
    return dict(line.split(": ", 1) for line in listed.splitlines() if ": " in line)


def stream(package, name):
    return subprocess.run(["msiinfo", "extract", package, name], check=True, capture_output=True).stdout


def build_package(output, version=None, executable=None):
    """Runs the build's own installer writer as the build runs it, on the
    built executable (or another one), under another version when one is
    given."""
    command = ["python3", os.path.join(os.environ["KAVRI_SOURCE_DIR"], "tools", "windows_package", "write_msi.py"),
               os.environ["KAVRI_SOURCE_DIR"], executable or os.environ["KAVRI_WINDOWS_EXE"],
               os.environ["KAVRI_SETUP_ACTIONS_DLL"], output]
    if version:
        command += ["--version", version]
    if os.environ.get("KAVRI_SOURCE_DATE_EPOCH"):
        command += ["--source-date-epoch", os.environ["KAVRI_SOURCE_DATE_EPOCH"]]
    subprocess.run(command, check=True, timeout=300)
    return output
