"""The Windows installer under wine64: a quiet per-user installation puts the
built executable, the Start menu shortcut and the uninstall entry in place,
and the installed program starts (and, as wine has no WebView2 runtime, ends
in the set-up failure); an older version is replaced, the same or a newer one
refused; the WebView2 notice follows the program's own runtime discovery; removal
gives back the prefix's files and registry exactly as they were.

Environment: KAVRI_WINDOWS_PACKAGE, KAVRI_WINDOWS_EXE, KAVRI_SETUP_ACTIONS_DLL,
KAVRI_ICON_FILE, KAVRI_SOURCE_DIR, KAVRI_INSTALLER_WINE_PREFIX (made afresh
for each run, so that nothing of an earlier run is in the way).
"""

import os
import re
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

import msi_package
import prefix_listing
from wine_session import SetupFailureAssertions, WineSession, prefix_path, windows_path

# Where the runtime's installer records its folder (value EBWebView).
WEBVIEW2_STATE_KEY = r"Software\Microsoft\EdgeUpdate\ClientState\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}"
# What msiexec returns for a completed installation, and for one that a
# launch condition stopped (1603), of which wine's exit status keeps the low
# eight bits, as any process status on Linux.
SUCCESS, INSTALL_FAILURE = 0, 1603 & 0xFF

# Another product, installed and removed before the prefix's listing is taken:
# Windows Installer keeps its own folders and keys (its package cache, its
# product lists) once it has been used, as on any Windows machine, and those
# are not what naltoKAVRI's installation leaves behind. Likewise the built
# executable is started once before: the first program with networking in a
# prefix makes wine record the machine's network cards and start a service.
WARM_UP_PACKAGE = """<?xml version="1.0" encoding="utf-8"?>
<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">
  <Product Id="*" Name="Warm-up" Manufacturer="Someone else" Version="1.0.0" Language="1033"
           UpgradeCode="{5B0C4F3E-8E7A-4E57-9A59-8B0F1F4C2D11}">
    <Package InstallerVersion="500" Compressed="yes" InstallScope="perUser"/>
    <Media Id="1" Cabinet="warmup.cab" EmbedCab="yes"/>
    <Icon Id="warmup.ico" SourceFile="warmup.ico"/>
    <Property Id="ARPPRODUCTICON" Value="warmup.ico"/>
    <Directory Id="TARGETDIR" Name="SourceDir">
      <Directory Id="LocalAppDataFolder">
        <Directory Id="WARMUPDIR" Name="Warm-up">
          <Component Id="Marker" Guid="{0E7C4B8A-6D9B-4F2E-8C1A-3B5D7E9F1A20}">
            <File Id="marker" Name="marker.ico" Source="warmup.ico"/>
            <RemoveFolder Id="RemoveWarmUpFolder" On="uninstall"/>
            <RegistryValue Root="HKCU" Key="Software\\Warm-up" Name="Marker" Type="integer" Value="1" KeyPath="yes"/>
          </Component>
        </Directory>
      </Directory>
    </Directory>
    <Feature Id="Everything" Level="1"><ComponentRef Id="Marker"/></Feature>
  </Product>
</Wix>
"""


def lower_version(version):
    major, minor, patch = (int(part) for part in version.split("."))
    if patch:
        return f"{major}.{minor}.{patch - 1}"
    return f"{major}.{minor - 1}.0" if minor else f"{major - 1}.0.0"


def registry_values(entries, key):
    """name -> data of the values of one key in a prefix listing."""
    values = {}
    for entry in entries:
        if entry.startswith(key + " | "):
            name, data = entry[len(key) + 3:].split("=", 1)
            values[name.strip('"')] = data
    return values


def reg_text(data):
    """The text of a string value as regedit exports it: quoted, or as
    UTF-16 bytes for an expandable string."""
    if data.startswith("hex(2):"):
        return bytes(int(byte, 16) for byte in data[7:].split(",")).decode("utf-16-le").rstrip("\0")
    return data[1:-1].replace("\\\\", "\\") if data.startswith('"') else data


def place_runtime_library(version_folder):
    """Puts a file named as the runtime's library below a versioned runtime
    folder (the discovery looks for the file, it does not load it); returns
    the topmost folder it had to make, for the clean-up."""
    library = os.path.join(version_folder, "EBWebView", "x64", "EmbeddedBrowserWebView.dll")
    top = os.path.dirname(library)
    while not os.path.isdir(os.path.dirname(top)):
        top = os.path.dirname(top)
    os.makedirs(os.path.dirname(library))
    Path(library).write_bytes(b"")
    return top


class InstallerUnderWine(SetupFailureAssertions, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        prefix = os.environ["KAVRI_INSTALLER_WINE_PREFIX"]
        shutil.rmtree(prefix, ignore_errors=True)
        cls.work = tempfile.TemporaryDirectory(prefix="kavri-installer-")
        cls.package = os.environ["KAVRI_WINDOWS_PACKAGE"]
        properties = {row["Property"]: row["Value"] for row in msi_package.table(cls.package, "Property")}
        cls.name, cls.version = properties["ProductName"], properties["ProductVersion"]
        cls.publisher, cls.homepage = properties["Manufacturer"], properties["ARPURLINFOABOUT"]
        cls.notice = properties["WEBVIEW2_MISSING_NOTICE"]
        # The same product, one version lower; and another build of this
        # version, which gets a product code of its own since its content
        # differs: here the same executable with one byte more at its end,
        # past its last section, where Windows reads nothing.
        cls.older = msi_package.build_package(os.path.join(cls.work.name, "older.msi"), lower_version(cls.version))
        other_build = os.path.join(cls.work.name, "naltokavri.exe")
        Path(other_build).write_bytes(Path(os.environ["KAVRI_WINDOWS_EXE"]).read_bytes() + b"\0")
        cls.rebuilt = msi_package.build_package(os.path.join(cls.work.name, "rebuilt.msi"), executable=other_build)
        cls.session = WineSession(prefix).__enter__()
        cls.local_app_data = cls.windows_folder("LOCALAPPDATA")
        cls.app_data = cls.windows_folder("APPDATA")
        cls.warm_up()
        cls.baseline = prefix_listing.listing(cls.session, cls.work.name)

    @classmethod
    def tearDownClass(cls):
        cls.session.__exit__(None, None, None)
        cls.work.cleanup()

    @classmethod
    def warm_up(cls):
        folder = os.path.join(cls.work.name, "warm-up")
        os.makedirs(folder)
        Path(folder, "warmup.wxs").write_text(WARM_UP_PACKAGE)
        shutil.copyfile(os.environ["KAVRI_ICON_FILE"], os.path.join(folder, "warmup.ico"))
        subprocess.run(["wixl", "-o", "warmup.msi", "warmup.wxs"], cwd=folder, check=True, timeout=300)
        for action in ("/i", "/x"):
            status, _, err, _, _ = cls.session.run("msiexec", action, windows_path(os.path.join(folder, "warmup.msi")),
                                                   "/qn", timeout=600)
            assert status == SUCCESS, (action, status, err)
        cls.session.run(os.environ["KAVRI_WINDOWS_EXE"])

    @classmethod
    def windows_folder(cls, variable):
        """A folder that Windows names by an environment variable, as a path of this machine."""
        status, out, err, _, _ = cls.session.run("cmd", "/c", f"echo %{variable}%")
        assert status == 0 and out.strip().startswith("C:\\"), (variable, out, err)
        return os.path.join(cls.session.prefix, "drive_c", *out.strip()[3:].split("\\"))

    def setUp(self):
        # Whatever a failed check leaves installed goes before the next one.
        self.addCleanup(self.remove_quietly)

    def msiexec(self, action, package, log_name):
        """Runs msiexec quietly with a full log; returns (status, log, seconds)."""
        log = os.path.join(self.work.name, log_name)
        status, _, err, seconds, _ = self.session.run("msiexec", action, windows_path(package), "/qn",
                                                      "/l*v", windows_path(log), timeout=600)
        # Without a log msiexec never got to the package: what wine said
        # instead is what a failure message needs.
        text = Path(log).read_text(errors="replace") if os.path.exists(log) else f"(no log; wine wrote: {err})"
        return status, text, seconds

    def remove_quietly(self):
        for package in (self.package, self.rebuilt, self.older):
            self.session.run("msiexec", "/x", windows_path(package), "/qn", timeout=600)

    def listing(self):
        return prefix_listing.listing(self.session, self.work.name)

    def uninstall_entries(self, listing):
        """ProductCode -> values of each uninstall entry of this product."""
        entries = {}
        for entry in listing["registry"]:
            match = re.fullmatch(r"(.*\\Windows\\CurrentVersion\\Uninstall\\(\{[0-9A-F-]{36}\}))", entry)
            if match and registry_values(listing["registry"], match.group(1)).get("DisplayName") == f'"{self.name}"':
                entries[match.group(2)] = registry_values(listing["registry"], match.group(1))
        return entries

    def installed_paths(self):
        install_folder = os.path.join(self.local_app_data, "Programs", self.name)
        shortcut = os.path.join(self.app_data, "Microsoft", "Windows", "Start Menu", "Programs", f"{self.name}.lnk")
        return install_folder, shortcut

    def assert_back_to_the_baseline(self):
        difference = prefix_listing.difference(self.baseline, self.listing())
        self.assertEqual(difference, [], "removal left the prefix changed:\n" + "\n".join(difference))

    def test_install_start_and_remove(self):
        status, log, install_seconds = self.msiexec("/i", self.package, "install.log")
        self.assertEqual(status, SUCCESS, log[-3000:])
        installed = self.listing()
        install_folder, shortcut = self.installed_paths()

        # The file tree: the executable, unchanged, alone in its folder.
        built = Path(os.environ["KAVRI_WINDOWS_EXE"]).read_bytes()
        self.assertEqual(sorted(os.listdir(install_folder)), ["naltokavri.exe"])
        self.assertEqual(Path(install_folder, "naltokavri.exe").read_bytes(), built)

        # The shortcut points at it, starts in its folder and shows the icon.
        link = Path(shortcut).read_bytes()
        install_folder_text = "C:\\" + os.path.relpath(install_folder, os.path.join(self.session.prefix, "drive_c")
                                                       ).replace("/", "\\")
        self.assertIn(f"{install_folder_text}\\".encode("utf-16-le"), link, "working folder")
        self.assertIn(b"n\0a\0l\0t\0o\0k\0a\0v\0r\0i\0.\0e\0x\0e\0", link, "target")

        # The uninstall entry: one, with the publisher, the version, the
        # maker's address and the icon.
        entries = self.uninstall_entries(installed)
        self.assertEqual(len(entries), 1, entries)
        (product_code, values), = entries.items()
        self.assertEqual((reg_text(values["DisplayVersion"]), reg_text(values["Publisher"]),
                          reg_text(values["URLInfoAbout"])), (self.version, self.publisher, self.homepage))
        self.assertIn(f"/X{product_code}", reg_text(values["UninstallString"]))
        self.assertEqual(reg_text(values["InstallLocation"]), install_folder_text + "\\")
        self.assertEqual(values["NoModify"], "dword:00000001")
        icon = self.product_icon(installed, product_code)
        self.assertEqual(Path(icon).read_bytes(), Path(os.environ["KAVRI_ICON_FILE"]).read_bytes())

        # Its own registry values, in the user's hive.
        self.assertEqual(reg_text(registry_values(installed["registry"],
                                                  r"HKEY_CURRENT_USER\Software\nalto\naltoKAVRI")["InstallFolder"]),
                         install_folder_text + "\\")

        # wine has no WebView2 runtime: the notice is in the log, on a line of its own.
        self.assertIn(self.notice, log.splitlines())

        # The installed program starts, and ends as it must without WebView2.
        status, out, err, _, left = self.session.run(os.path.join(install_folder, "naltokavri.exe"))
        self.assert_setup_failure(status, err)
        self.assertEqual((out, left), ("", []))

        status, log, uninstall_seconds = self.msiexec("/x", self.package, "uninstall.log")
        self.assertEqual(status, SUCCESS, log[-3000:])
        after = self.listing()
        self.assertEqual(prefix_listing.difference(self.baseline, after), [],
                         "removal left the prefix changed:\n" + "\n".join(prefix_listing.difference(self.baseline, after)))
        added = prefix_listing.difference(self.baseline, installed)
        print(f"\n{os.path.basename(self.package)}: {os.path.getsize(self.package)} bytes; under wine: install "
              f"{install_seconds:.1f} s, removal {uninstall_seconds:.1f} s; the installation added "
              f"{len(added)} entries, removal left {len(prefix_listing.difference(self.baseline, after))}:")
        print("\n".join(line for line in added if "nalto" in line.lower() or "\\Uninstall\\" in line))

    def product_icon(self, listing, product_code):
        """The file that Add/Remove Programs shows as the product's icon:
        DisplayIcon of the uninstall entry, or the ProductIcon of the
        installer's product record (wine writes only the latter)."""
        values = self.uninstall_entries(listing)[product_code]
        if "DisplayIcon" in values:
            path = reg_text(values["DisplayIcon"]).split(",")[0]
        else:
            guid = product_code.strip("{}").replace("-", "")
            # The installer's packed form of a GUID: each group reversed, the
            # last two groups byte by byte.
            groups = [guid[0:8], guid[8:12], guid[12:16]]
            packed = "".join(group[::-1] for group in groups) + "".join(
                guid[i:i + 2][::-1] for i in range(16, 32, 2))
            values = registry_values(listing["registry"],
                                     f"HKEY_CURRENT_USER\\Software\\Microsoft\\Installer\\Products\\{packed}")
            path = reg_text(values["ProductIcon"])
        self.assertTrue(path.startswith("C:\\"), path)
        return os.path.join(self.session.prefix, "drive_c", *path[3:].split("\\"))

    def test_newer_version_replaces_an_older_one(self):
        status, log, _ = self.msiexec("/i", self.older, "older.log")
        self.assertEqual(status, SUCCESS, log[-3000:])
        status, log, _ = self.msiexec("/i", self.package, "upgrade.log")
        self.assertEqual(status, SUCCESS, log[-3000:])
        upgraded = self.listing()
        # Exactly one entry in Add/Remove Programs, the new version's.
        entries = self.uninstall_entries(upgraded)
        self.assertEqual([reg_text(values["DisplayVersion"]) for values in entries.values()], [self.version])
        install_folder, shortcut = self.installed_paths()
        self.assertEqual(sorted(os.listdir(install_folder)), ["naltokavri.exe"])
        self.assertEqual(Path(install_folder, "naltokavri.exe").read_bytes(),
                         Path(os.environ["KAVRI_WINDOWS_EXE"]).read_bytes())
        self.assertEqual(sorted(os.listdir(os.path.dirname(shortcut))).count(f"{self.name}.lnk"), 1)
        # Going back down is still refused, and changes nothing.
        status, log, _ = self.msiexec("/i", self.older, "downgrade.log")
        self.assertEqual(status, INSTALL_FAILURE, log[-3000:])
        self.assertEqual(prefix_listing.difference(upgraded, self.listing()), [])
        status, log, _ = self.msiexec("/x", self.package, "uninstall.log")
        self.assertEqual(status, SUCCESS, log[-3000:])
        self.assert_back_to_the_baseline()

    def test_same_or_older_version_is_refused_with_a_message(self):
        status, log, _ = self.msiexec("/i", self.package, "install.log")
        self.assertEqual(status, SUCCESS, log[-3000:])
        installed = self.listing()
        for package, name, version in ((self.rebuilt, "same", self.version),
                                       (self.older, "older", lower_version(self.version))):
            with self.subTest(name):
                status, log, _ = self.msiexec("/i", package, f"{name}.log")
                self.assertEqual(status, INSTALL_FAILURE, log[-3000:])
                # The refused package's own message, on a line of its own.
                self.assertIn(f"{self.name} {version} or a newer version is already installed. To install this "
                              "version, first remove the installed one in Settings, Apps.", log.splitlines())
                # Nothing changed: still the one installation.
                self.assertEqual(prefix_listing.difference(installed, self.listing()), [])
        status, log, _ = self.msiexec("/x", self.package, "uninstall.log")
        self.assertEqual(status, SUCCESS, log[-3000:])
        self.assert_back_to_the_baseline()

    def test_webview2_notice_follows_the_programs_runtime_discovery(self):
        """The notice comes exactly when the installed program would find no
        runtime: a registered runtime folder counts only with its library in
        it and a usable version, in the registry view where the runtime's
        installer writes; a versioned folder found without any registration
        counts too."""
        registered = r"C:\kavri-runtime\120.0.2210.91"
        too_old = r"C:\kavri-runtime\85.0.564.70"
        in_local_app_data = os.path.join(self.local_app_data, "Microsoft", "EdgeWebView", "Application",
                                         "120.0.2210.91")
        machine, user = "HKLM\\" + WEBVIEW2_STATE_KEY, "HKCU\\" + WEBVIEW2_STATE_KEY
        cases = [
            # (EBWebView registrations as (key, registry view, folder),
            #  runtime folders holding the library, notice expected)
            ([(machine, "/reg:32", registered)], [prefix_path(self.session.prefix, registered)], False),
            ([(machine, "/reg:32", registered)], [], True),
            ([(user, "/reg:32", registered)], [prefix_path(self.session.prefix, registered)], False),
            ([(machine, "/reg:64", registered)], [prefix_path(self.session.prefix, registered)], True),
            ([(machine, "/reg:32", too_old)], [prefix_path(self.session.prefix, too_old)], True),
            ([], [in_local_app_data], False),
        ]
        for registrations, folders, notice_expected in cases:
            with self.subTest(registrations=registrations, folders=folders):
                made, removal = [], None
                try:
                    for folder in folders:
                        made.append(place_runtime_library(folder))
                    for key, view, folder in registrations:
                        status, _, err, _, _ = self.session.run("reg", "add", key, "/v", "EBWebView", "/t", "REG_SZ",
                                                                "/d", folder, "/f", view)
                        self.assertEqual(status, 0, err)
                    status, log, _ = self.msiexec("/i", self.package, "notice.log")
                    self.assertEqual(status, SUCCESS, log[-3000:])
                    removal = "due"
                    self.assertEqual(self.notice in log.splitlines(), notice_expected)
                finally:
                    # Removed even when the case failed, so that the next case
                    # installs afresh; then the EdgeUpdate key with all that
                    # reg made below it, and the folders made for the library
                    # (the fresh prefix has none of them).
                    if removal:
                        removal = self.msiexec("/x", self.package, "notice-uninstall.log")
                    for key, view, _ in registrations:
                        self.session.run("reg", "delete", key.split("\\EdgeUpdate\\")[0] + "\\EdgeUpdate", "/f", view)
                    for top in made:
                        shutil.rmtree(top, ignore_errors=True)
                status, log, _ = removal
                self.assertEqual(status, SUCCESS, log[-3000:])
        self.assert_back_to_the_baseline()

if __name__ == "__main__":
    unittest.main()
