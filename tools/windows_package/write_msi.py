#!/usr/bin/env python3
"""Writes the Windows installer (.msi) around the built naltokavri.exe.

Usage: write_msi.py SOURCE_DIR EXECUTABLE SETUP_ACTIONS_DLL OUTPUT [--version X.Y.Z]
                    [--source-date-epoch SECONDS]

The package is packaging/windows/naltokavri.wxs, built by Debian's wixl. Its
facts come from where the tree already keeps them: the name, version, the
maker's address (without its tracking parameters) and the identifier (the
shortcut's AppUserModelID) from product.json, the manufacturer from the
executable's version record (host/icons/naltokavri.rc.in). The executable goes in unchanged.

--version builds the same package under another version; the upgrade checks
use it to make an older package to upgrade from.

The same inputs give the same bytes. The dates (the summary information's
creation and last-saved dates, the cabinet's file dates) are
--source-date-epoch, else the SOURCE_DATE_EPOCH of the environment, else the
clock. The product code and the package code are name-based UUIDs of a hash
of the whole package as written with placeholder codes: the same for the
same content, different for any other (Windows Installer takes two packages
with one package code for the same package).

wixl cannot write three things the package needs, so msibuild adds them to
the finished database afterwards:
- the executable's file version in the File table (wixl leaves it empty,
  and Windows Installer then takes the file for unversioned data when it
  decides whether to replace it), read from the executable's version record;
- the MsiShortcutProperty table, which gives the Start menu shortcut its
  AppUserModelID, so Windows groups the running window with the shortcut;
- the immediate execution of the custom actions: wixl writes every custom
  action as deferred, and a deferred action can neither read the messages'
  properties, nor stop the installation before it changes anything, nor set
  the install location for Add/Remove Programs.
"""
import argparse
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import uuid

import compound_file
import pe_file_version
import summary_information

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from product_facts import maker_homepage, product_facts as read_product_facts  # noqa: E402

# The key of the shell's System.AppUserModel.ID property.
APP_USER_MODEL_ID_KEY = "{9F4C2855-9F79-4B39-A8D0-E1D42DE1D5F3}, 5"
# The custom actions' types as they must be, run at once (wixl adds
# msidbCustomActionTypeInScript, 2048, to every one).
IMMEDIATE_ACTION_TYPES = {
    # A function of a DLL from the Binary table (1), its result ignored (64).
    "TellWebView2Missing": 1 + 64,
    # The same, with its result ending the installation.
    "RefuseSameOrNewerVersion": 1,
    # Sets a property from a formatted text (51).
    "SetInstallLocation": 51,
}


def product_facts(source_dir, version):
    product = read_product_facts(source_dir)
    with open(os.path.join(source_dir, "host", "icons", "naltokavri.rc.in"), encoding="utf-8") as file:
        resources = file.read()
    company = re.search(r'VALUE "CompanyName", "([^"]+)"', resources)
    if not company:
        raise SystemExit("write_msi: no CompanyName in host/icons/naltokavri.rc.in")
    version = version or product["version"]
    if not re.fullmatch(r"\d{1,3}\.\d{1,3}\.\d{1,5}", version):
        raise SystemExit(f"write_msi: {version} is no Windows Installer product version (major.minor.build)")
    return {
        "ProductName": product["productName"],
        "Version": version,
        "Manufacturer": company.group(1),
        "Homepage": maker_homepage(product),
    }, product["identifier"]


# The namespace of the name-based product and package codes; never to change,
# so the same content keeps its codes.
CODE_NAMESPACE = uuid.UUID("{6C1D5E0A-3B7F-4C52-9E8D-2A4F71B6C903}")
# What the codes are while the package's hash is taken.
PLACEHOLDER_CODE = "{00000000-0000-0000-0000-000000000000}"


def msibuild_query(package, query):
    subprocess.run(["msibuild", package, "-q", query], check=True)


def source_date_epoch(given):
    value = given if given is not None else os.environ.get("SOURCE_DATE_EPOCH", "")
    if value == "":
        return int(time.time())
    if not value.isdigit():
        raise SystemExit(f"write_msi: SOURCE_DATE_EPOCH must be seconds since 1970, not {value!r}")
    return int(value)


def stamp_summary(package, package_code, moment):
    """Gives the summary information the package code and the moment as its
    dates, in the finished file (msibuild would write its own)."""
    compound_file.rewrite_stream(package, summary_information.STREAM_NAME,
                                 lambda stream: summary_information.stamped(stream, package_code, moment))


def content_code(kind, digest):
    return "{" + str(uuid.uuid5(CODE_NAMESPACE, f"{kind} {digest}")).upper() + "}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("source_dir")
    parser.add_argument("executable")
    parser.add_argument("setup_actions")
    parser.add_argument("output")
    parser.add_argument("--version")
    parser.add_argument("--source-date-epoch")
    arguments = parser.parse_args()
    facts, identifier = product_facts(arguments.source_dir, arguments.version)
    moment = source_date_epoch(arguments.source_date_epoch)
    output = os.path.abspath(arguments.output)
    wxs = os.path.join(os.path.abspath(arguments.source_dir), "packaging", "windows", "naltokavri.wxs")
    executable_version = pe_file_version.file_version(arguments.executable)

    # wixl takes files by names relative to where it runs. They are copies
    # dated by the build's moment, since the cabinet records each file's date.
    with tempfile.TemporaryDirectory() as stage:
        for name, path in (("naltokavri.exe", arguments.executable), ("setup_actions.dll", arguments.setup_actions),
                           ("icon.ico", os.path.join(arguments.source_dir, "host", "icons", "icon.ico"))):
            shutil.copyfile(path, os.path.join(stage, name))
            os.utime(os.path.join(stage, name), (moment, moment))
        partial = os.path.join(stage, "package.msi")
        defines = [argument for name, value in {**facts, "ProductCode": PLACEHOLDER_CODE}.items()
                   for argument in ("-D", f"{name}={value}")]
        subprocess.run(["wixl", "--arch", "x64", *defines, "-o", partial, wxs], cwd=stage, check=True)

        msibuild_query(partial, "CREATE TABLE `MsiShortcutProperty` (`MsiShortcutProperty` CHAR(72) NOT NULL, "
                                "`Shortcut_` CHAR(72) NOT NULL, `PropertyKey` CHAR(0) NOT NULL, "
                                "`PropVariantValue` CHAR(0) NOT NULL PRIMARY KEY `MsiShortcutProperty`)")
        msibuild_query(partial, "INSERT INTO `MsiShortcutProperty` (`MsiShortcutProperty`, `Shortcut_`, "
                                "`PropertyKey`, `PropVariantValue`) VALUES ('StartMenuShortcutAppUserModelID', "
                                f"'StartMenuShortcut', '{APP_USER_MODEL_ID_KEY}', '{identifier}')")
        for action, kind in IMMEDIATE_ACTION_TYPES.items():
            msibuild_query(partial, f"UPDATE `CustomAction` SET `Type` = {kind} WHERE `Action` = '{action}'")
        msibuild_query(partial, f"UPDATE `File` SET `Version` = '{executable_version}' "
                                "WHERE `File` = 'naltokavri.exe'")

        # Everything but the two codes is in place: their hash names this content.
        stamp_summary(partial, PLACEHOLDER_CODE, moment)
        with open(partial, "rb") as package:
            digest = hashlib.sha256(package.read()).hexdigest()
        msibuild_query(partial, f"UPDATE `Property` SET `Value` = '{content_code('product', digest)}' "
                                "WHERE `Property` = 'ProductCode'")
        # Last, since every save through msibuild writes the summary anew.
        stamp_summary(partial, content_code("package", digest), moment)
        # Whole or not at all: a stopped build leaves no half-written package.
        os.makedirs(os.path.dirname(output), exist_ok=True)
        shutil.copyfile(partial, output + ".part")
        os.replace(output + ".part", output)


if __name__ == "__main__":
    main()
