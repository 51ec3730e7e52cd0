#!/usr/bin/env python3
"""Writes the Windows installer (.msi) around the built naltokavri.exe.

Usage: write_msi.py SOURCE_DIR EXECUTABLE SETUP_ACTIONS_DLL OUTPUT [--version X.Y.Z]

The package is packaging/windows/naltokavri.wxs, built by Debian's wixl. Its
facts come from where the tree already keeps them: the name, version, the
maker's address (without its tracking parameters) and the identifier (the
shortcut's AppUserModelID) from product.json, the manufacturer from the
executable's version record (host/icons/naltokavri.rc.in). The executable goes in unchanged.

--version builds the same package under another version; the upgrade checks
use it to make an older package to upgrade from.

wixl cannot write two things the package needs, so msibuild adds them to the
finished database afterwards:
- the MsiShortcutProperty table, which gives the Start menu shortcut its
  AppUserModelID, so Windows groups the running window with the shortcut;
- the immediate execution of the custom actions: wixl writes every custom
  action as deferred, and a deferred action can neither read the messages'
  properties, nor stop the installation before it changes anything, nor set
  the install location for Add/Remove Programs.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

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


def msibuild_query(package, query):
    subprocess.run(["msibuild", package, "-q", query], check=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("source_dir")
    parser.add_argument("executable")
    parser.add_argument("setup_actions")
    parser.add_argument("output")
    parser.add_argument("--version")
    arguments = parser.parse_args()
    facts, identifier = product_facts(arguments.source_dir, arguments.version)
    output = os.path.abspath(arguments.output)
    wxs = os.path.join(os.path.abspath(arguments.source_dir), "packaging", "windows", "naltokavri.wxs")

    # wixl takes files by names relative to where it runs.
    with tempfile.TemporaryDirectory() as stage:
        for name, path in (("naltokavri.exe", arguments.executable), ("setup_actions.dll", arguments.setup_actions),
                           ("icon.ico", os.path.join(arguments.source_dir, "host", "icons", "icon.ico"))):
            os.symlink(os.path.abspath(path), os.path.join(stage, name))
        partial = os.path.join(stage, "package.msi")
        defines = [argument for name, value in facts.items() for argument in ("-D", f"{name}={value}")]
        subprocess.run(["wixl", "--arch", "x64", *defines, "-o", partial, wxs], cwd=stage, check=True)

        msibuild_query(partial, "CREATE TABLE `MsiShortcutProperty` (`MsiShortcutProperty` CHAR(72) NOT NULL, "
                                "`Shortcut_` CHAR(72) NOT NULL, `PropertyKey` CHAR(0) NOT NULL, "
                                "`PropVariantValue` CHAR(0) NOT NULL PRIMARY KEY `MsiShortcutProperty`)")
        msibuild_query(partial, "INSERT INTO `MsiShortcutProperty` (`MsiShortcutProperty`, `Shortcut_`, "
                                "`PropertyKey`, `PropVariantValue`) VALUES ('StartMenuShortcutAppUserModelID', "
                                f"'StartMenuShortcut', '{APP_USER_MODEL_ID_KEY}', '{identifier}')")
        for action, kind in IMMEDIATE_ACTION_TYPES.items():
            msibuild_query(partial, f"UPDATE `CustomAction` SET `Type` = {kind} WHERE `Action` = '{action}'")
        # Whole or not at all: a stopped build leaves no half-written package.
        os.makedirs(os.path.dirname(output), exist_ok=True)
        shutil.copyfile(partial, output + ".part")
        os.replace(output + ".part", output)


if __name__ == "__main__":
    main()
