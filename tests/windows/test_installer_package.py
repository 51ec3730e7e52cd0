"""Reads the Windows installer back with msitools and compares its tables
with what they must say: the product's facts from the tree and from the
built executable, a per-user x64 package, the upgrade rules, the Start menu
shortcut with its AppUserModelID, registry values of the user's only, the
WebView2 look-up, the executable inside it byte for byte with its file
version, and the dates and codes that make a rebuild give the same bytes.

Environment: KAVRI_WINDOWS_PACKAGE (the .msi), KAVRI_WINDOWS_EXE,
KAVRI_SETUP_ACTIONS_DLL, KAVRI_ICON_FILE, KAVRI_SOURCE_DIR,
KAVRI_SOURCE_DATE_EPOCH (the build's moment).
"""

import datetime
import json
import os
import re
import subprocess
import tempfile
import unittest
from pathlib import Path

import pefile

import msi_package
from pe_resources import RT_VERSION, version_blocks

# Windows Installer knows every release by this code; if it changed, a new
# release would install beside the old one instead of replacing it.
UPGRADE_CODE = "{A535A2A7-F3D6-4A3E-BA5B-CBC57478BE06}"
GUID = re.compile(r"^\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\}$")
HKCU = "1"  # the registry root of the Registry table


def product_constant(name):
    """A fact of product.json, where the host and the page take theirs from."""
    return json.loads(Path(os.environ["KAVRI_SOURCE_DIR"], "product.json").read_text())[name]


def executable_company_name(path):
    """CompanyName of the executable's version record, as Windows reads it."""
    pe = pefile.PE(path)
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if kind.id == RT_VERSION:
            entry = kind.directory.entries[0].directory.entries[0].data.struct
            record = pe.get_data(entry.OffsetToData, entry.Size)
    string_table = version_blocks(record)[5][0][5][0]
    return next(value.decode("utf-16-le").rstrip("\0") for key, _, _, _, value, _ in string_table[5]
                if key == "CompanyName")


class InstallerTables(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.package = os.environ["KAVRI_WINDOWS_PACKAGE"]
        cls.version = product_constant("version")
        cls.name = product_constant("productName")

    def rows(self, name):
        return msi_package.table(self.package, name)

    def test_file_name_carries_the_version_and_the_architecture(self):
        self.assertEqual(os.path.basename(self.package), f"naltokavri-{self.version}-x64.msi")

    def test_summary_makes_an_x64_package_that_asks_for_no_administrator(self):
        summary = msi_package.summary(self.package)
        self.assertEqual(summary["Template"], "x64;1033")
        # Word count: compressed files (2) and no elevation needed (8).
        self.assertEqual(int(summary["Source"].split()[0]), 2 | 8)
        self.assertEqual(summary["Author"], executable_company_name(os.environ["KAVRI_WINDOWS_EXE"]))
        self.assertEqual(summary["Subject"], f"{self.name} {self.version}")

    def test_property_table(self):
        properties = {row["Property"]: row["Value"] for row in self.rows("Property")}
        self.assertRegex(properties.pop("ProductCode"), GUID)
        notice = properties.pop("WEBVIEW2_MISSING_NOTICE")
        self.assertEqual(properties.pop("SAME_OR_NEWER_VERSION_MESSAGE"),
                         f"{self.name} {self.version} or a newer version is already installed. To install this "
                         "version, first remove the installed one in Settings, Apps.")
        self.assertEqual(properties, {
            "ProductName": self.name,
            "ProductVersion": self.version,
            "Manufacturer": executable_company_name(os.environ["KAVRI_WINDOWS_EXE"]),
            "ProductLanguage": "1033",
            "UpgradeCode": UPGRADE_CODE,
            "ARPPRODUCTICON": "naltokavri.ico",
            # The footer link's page, without its tracking parameters.
            "ARPURLINFOABOUT": "https://nalto.ch/naltokavri",
            "ARPNOMODIFY": "1",
            "SecureCustomProperties": "OLDER_VERSION_FOUND;SAME_OR_NEWER_VERSION_FOUND",
        })
        # No ALLUSERS and no MSIINSTALLPERUSER: a per-user installation.
        self.assertIn("WebView2 Runtime", notice)
        self.assertIn(" is not installed ", notice)
        self.assertIn(" https://developer.microsoft.com/microsoft-edge/webview2/", notice)
        self.assertNotIn("[", notice, "brackets would be read as installer properties")

    def test_holds_the_built_executable_byte_for_byte_and_nothing_else(self):
        executable = Path(os.environ["KAVRI_WINDOWS_EXE"]).read_bytes()
        # The version is the one Windows Installer compares when it decides
        # whether to replace an installed copy: the fixed part of the file's
        # version record, which is the product's version with a fourth 0.
        fixed = pefile.PE(os.environ["KAVRI_WINDOWS_EXE"]).VS_FIXEDFILEINFO[0]
        file_version = (f"{fixed.FileVersionMS >> 16}.{fixed.FileVersionMS & 0xFFFF}."
                        f"{fixed.FileVersionLS >> 16}.{fixed.FileVersionLS & 0xFFFF}")
        self.assertEqual(file_version, f"{self.version}.0")
        self.assertEqual([(row["File"], row["Component_"], row["FileName"], row["FileSize"], row["Version"])
                          for row in self.rows("File")],
                         [("naltokavri.exe", "Executable", "naltokavri.exe", str(len(executable)), file_version)])
        with tempfile.TemporaryDirectory() as folder:
            subprocess.run(["msiextract", "-C", folder, self.package], check=True, capture_output=True)
            files = [path for path in Path(folder).rglob("*") if path.is_file()]
            self.assertEqual([path.relative_to(folder).parts[-3:] for path in files],
                             [("Programs", self.name, "naltokavri.exe")])
            self.assertEqual(files[0].read_bytes(), executable)

    def test_installs_below_the_users_local_programs_folder(self):
        directories = {row["Directory"]: (row["Directory_Parent"], row["DefaultDir"]) for row in self.rows("Directory")}
        self.assertEqual(directories["INSTALLDIR"], ("UserProgramsFolder", self.name))
        self.assertEqual(directories["UserProgramsFolder"], ("LocalAppDataFolder", "Programs"))
        self.assertEqual(directories["LocalAppDataFolder"], ("TARGETDIR", "."))
        self.assertEqual(directories["ProgramMenuFolder"], ("TARGETDIR", "."))

    def test_start_menu_shortcut_with_the_icon_and_the_app_user_model_id(self):
        shortcuts = self.rows("Shortcut")
        self.assertEqual([(row["Shortcut"], row["Directory_"], row["Name"], row["Target"], row["Icon_"],
                           row["IconIndex"], row["WkDir"], row["Arguments"]) for row in shortcuts],
                         [("StartMenuShortcut", "ProgramMenuFolder", self.name, "[INSTALLDIR]naltokavri.exe",
                           "naltokavri.ico", "0", "INSTALLDIR", "")])
        self.assertEqual([(row["Shortcut_"], row["PropertyKey"], row["PropVariantValue"])
                          for row in self.rows("MsiShortcutProperty")],
                         [("StartMenuShortcut", "{9F4C2855-9F79-4B39-A8D0-E1D42DE1D5F3}, 5",
                           product_constant("identifier"))])
        self.assertEqual([row["Name"] for row in self.rows("Icon")], ["naltokavri.ico"])
        self.assertEqual(msi_package.stream(self.package, "Icon.naltokavri.ico"),
                         Path(os.environ["KAVRI_ICON_FILE"]).read_bytes())

    def test_registry_values_are_the_users_own_and_key_every_component(self):
        registry = self.rows("Registry")
        self.assertEqual(sorted((row["Root"], row["Key"], row["Name"], row["Value"], row["Component_"])
                                for row in registry), [
            (HKCU, r"Software\nalto\naltoKAVRI", "InstallFolder", "[INSTALLDIR]", "Executable"),
            (HKCU, r"Software\nalto\naltoKAVRI", "ProgramsFolder", "#1", "UserProgramsFolder"),
            (HKCU, r"Software\nalto\naltoKAVRI", "StartMenuShortcut", "#1", "StartMenuShortcut"),
        ])
        key_paths = {row["Registry"] for row in registry}
        components = self.rows("Component")
        self.assertEqual({row["KeyPath"] for row in components}, key_paths)
        for row in components:
            # 4: the key path is a registry value; 256: a 64-bit component.
            self.assertEqual(int(row["Attributes"]), 4 | 256, row["Component"])
            self.assertRegex(row["ComponentId"], GUID)
        # Every folder it makes in the profile goes again on removal.
        self.assertEqual(sorted((row["DirProperty"], row["InstallMode"]) for row in self.rows("RemoveFile")),
                         [("INSTALLDIR", "2"), ("UserProgramsFolder", "2")])

    def test_upgrade_rules_replace_older_and_refuse_the_same_or_newer(self):
        self.assertEqual(sorted((row["UpgradeCode"], row["VersionMin"], row["VersionMax"], row["Attributes"],
                                 row["ActionProperty"]) for row in self.rows("Upgrade")), [
            # Include the minimum (256): every version from 0.0.0 up to, not including, this one.
            (UPGRADE_CODE, "0.0.0", self.version, "256", "OLDER_VERSION_FOUND"),
            # Only detect (2), from this version up.
            (UPGRADE_CODE, self.version, "", "258", "SAME_OR_NEWER_VERSION_FOUND"),
        ])
        rows = {row["Action"]: row for row in self.rows("InstallExecuteSequence")}
        sequence = {action: int(row["Sequence"]) for action, row in rows.items()}
        # The older version goes first, inside this installation's script
        # (so a failed installation rolls its removal back): right after
        # InstallInitialize, before any action that changes the system.
        removal = sequence["RemoveExistingProducts"]
        self.assertGreater(removal, sequence["InstallInitialize"])
        self.assertEqual(min(number for number in sequence.values() if number > sequence["InstallInitialize"]),
                         removal)
        # The refusal comes after the search and before anything is changed;
        # removal and repair of the installed version are not refused.
        self.assertEqual(rows["RefuseSameOrNewerVersion"]["Condition"], "NOT Installed AND SAME_OR_NEWER_VERSION_FOUND")
        self.assertLess(sequence["FindRelatedProducts"], sequence["RefuseSameOrNewerVersion"])
        self.assertLess(sequence["RefuseSameOrNewerVersion"], sequence["CostInitialize"])

    def test_asks_the_programs_own_runtime_discovery_for_webview2(self):
        # No registry or file search of the package's own decides it: the
        # action runs on every installation and asks the discovery that the
        # program runs (under wine: test_installer_under_wine).
        self.assertEqual(self.rows("RegLocator"), [])
        self.assertEqual(self.rows("AppSearch"), [])
        actions = self.rows("CustomAction")
        # 1: a function of a DLL in the Binary table, whose failure ends the
        # installation; 64: its result is ignored; all immediate, so they can
        # read their texts' properties. 51: sets a property.
        self.assertEqual(sorted((row["Action"], row["Type"], row["Source"], row["Target"]) for row in actions),
                         [("RefuseSameOrNewerVersion", "1", "SetupActions", "RefuseSameOrNewerVersion"),
                          ("SetInstallLocation", "51", "ARPINSTALLLOCATION", "[INSTALLDIR]"),
                          ("TellWebView2Missing", "65", "SetupActions", "TellWebView2Missing")])
        dll = pefile.PE(data=msi_package.stream(self.package, "Binary.SetupActions"))
        self.assertEqual(dll.FILE_HEADER.Machine, 0x8664)
        self.assertEqual(sorted(symbol.name for symbol in dll.DIRECTORY_ENTRY_EXPORT.symbols),
                         [b"RefuseSameOrNewerVersion", b"TellWebView2Missing"])
        sequence = {row["Action"]: row for row in self.rows("InstallExecuteSequence")}
        self.assertEqual(sequence["TellWebView2Missing"]["Condition"], "NOT Installed")
        # Once the folders are known (the discovery asks for the user's).
        self.assertGreater(int(sequence["TellWebView2Missing"]["Sequence"]), int(sequence["CostFinalize"]["Sequence"]))

    def test_dates_are_the_builds_moment(self):
        moment = os.environ.get("KAVRI_SOURCE_DATE_EPOCH")
        if not moment:
            self.skipTest("the build has no SOURCE_DATE_EPOCH (no git checkout): its dates are the clock's")
        # msiinfo shows the dates in the local time zone.
        listed = subprocess.run(["msiinfo", "suminfo", self.package], check=True, capture_output=True, text=True,
                                env={**os.environ, "TZ": "UTC"}).stdout
        summary = dict(line.split(": ", 1) for line in listed.splitlines() if ": " in line)
        expected = datetime.datetime.fromtimestamp(int(moment), datetime.timezone.utc)
        for title in ("Created", "Last saved"):
            self.assertEqual(datetime.datetime.strptime(summary[title], "%a %b %d %H:%M:%S %Y").replace(
                tzinfo=datetime.timezone.utc), expected, title)
        # The cabinet dates its one file by the same moment, in the FAT date
        # and time of the cabinet format (UTC, two-second steps).
        cabinet = msi_package.stream(self.package, "naltokavri.cab")
        self.assertEqual(cabinet[:4], b"MSCF")
        first_file = int.from_bytes(cabinet[16:20], "little")
        date, time_of_day = (int.from_bytes(cabinet[first_file + 10 + 2 * i:first_file + 12 + 2 * i], "little")
                             for i in range(2))
        self.assertEqual(datetime.datetime(1980 + (date >> 9), (date >> 5) & 15, date & 31, time_of_day >> 11,
                                           (time_of_day >> 5) & 63, 2 * (time_of_day & 31),
                                           tzinfo=datetime.timezone.utc),
                         expected.replace(second=expected.second // 2 * 2))

    def test_codes_follow_the_content(self):
        """Written again from the same files, the package is the same bytes;
        under another version it is another package and another product."""
        def codes(package):
            properties = {row["Property"]: row["Value"] for row in msi_package.table(package, "Property")}
            return properties["ProductCode"], msi_package.summary(package)["Revision number (UUID)"]

        built = codes(self.package)
        for code in built:
            self.assertRegex(code, GUID)
        with tempfile.TemporaryDirectory() as folder:
            again = msi_package.build_package(os.path.join(folder, "again.msi"))
            # Without the build's moment both are dated by the clock.
            if os.environ.get("KAVRI_SOURCE_DATE_EPOCH"):
                self.assertEqual(Path(again).read_bytes(), Path(self.package).read_bytes())
            older = msi_package.build_package(os.path.join(folder, "older.msi"), "1.0.0")
            other_product, other_package = codes(older)
        self.assertNotEqual(other_product, built[0])
        self.assertNotEqual(other_package, built[1])
        self.assertNotEqual(built[0], built[1])


if __name__ == "__main__":
    unittest.main()
