"""Reads the built naltokavri.exe back with pefile and compares it with what
Windows is meant to find in it: the header settings, exactly nine resources,
the icon group, the version record field by field and block by block, the
manifest byte for byte, imports from Windows' own DLLs only, and no
certificate table (the build's executable is unsigned).

Environment: KAVRI_WINDOWS_EXE (the executable), KAVRI_ICON_FILE
(host/icons/icon.ico), KAVRI_MANIFEST_FILE, KAVRI_WINDOW_ICON_SOURCE (the
generated pixel table of the default window icon).
"""

import os
import re
import struct
import unittest
from pathlib import Path

import pefile

from harness.ico import decode_png
from pe_resources import RT_GROUP_ICON, RT_ICON, RT_MANIFEST, RT_VERSION, version_blocks
ENGLISH_US = 1033

# Windows' own DLLs that a program may import; nothing of ours travels
# beside the executable.
WINDOWS_SYSTEM_DLLS = {
    "advapi32.dll", "comctl32.dll", "gdi32.dll", "kernel32.dll", "msvcrt.dll", "ole32.dll", "oleaut32.dll",
    "shell32.dll", "shlwapi.dll", "user32.dll", "version.dll", "ws2_32.dll", "bcrypt.dll", "shcore.dll", "dwmapi.dll",
}

MANIFEST = (
    b' <assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">  <dependency>  '
    b'<dependentAssembly>  <assemblyIdentity  type="win32"  name="Microsoft.Windows.Common-Controls"  '
    b'version="6.0.0.0"  processorArchitecture="*"  publicKeyToken="6595b64144ccf1df"  language="*"  />  '
    b'</dependentAssembly>  </dependency>  </assembly> '
)


def ico_images(path):
    """(width, height, colours, reserved, planes, bits, size, bytes) of each
    image of an .ico file, in file order."""
    data = Path(path).read_bytes()
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    assert (reserved, kind) == (0, 1), "not an icon file"
    images = []
    for index in range(count):
        width, height, colours, res, planes, bits, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * index)
        images.append((width, height, colours, res, planes, bits, size, data[offset:offset + size]))
    return images


class Executable(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.path = os.environ["KAVRI_WINDOWS_EXE"]
        cls.pe = pefile.PE(cls.path)
        cls.resources = {}
        for kind in cls.pe.DIRECTORY_ENTRY_RESOURCE.entries:
            for name in kind.directory.entries:
                for language in name.directory.entries:
                    entry = language.data.struct
                    cls.resources[(kind.id, name.id, language.id)] = (
                        cls.pe.get_data(entry.OffsetToData, entry.Size), entry.CodePage)

    def resource(self, kind, name):
        return self.resources[(kind, name, ENGLISH_US)][0]

    def test_header_makes_a_windowed_x86_64_program_with_the_agreed_settings(self):
        header, optional = self.pe.FILE_HEADER, self.pe.OPTIONAL_HEADER
        self.assertEqual(header.Machine, 0x8664)
        # Executable image, large-address aware, and nothing else: relocations
        # stay for ASLR, and no old COFF flags.
        self.assertEqual(header.Characteristics, 0x0002 | 0x0020)
        self.assertEqual(header.PointerToSymbolTable, 0, "the shipped file carries no symbol table")
        self.assertEqual(optional.Subsystem, 2, "Windows GUI")
        self.assertEqual((optional.MajorOperatingSystemVersion, optional.MinorOperatingSystemVersion), (6, 0))
        self.assertEqual((optional.MajorSubsystemVersion, optional.MinorSubsystemVersion), (6, 0))
        # High-entropy ASLR, dynamic base, NX, terminal-server aware; nothing else.
        self.assertEqual(optional.DllCharacteristics, 0x0020 | 0x0040 | 0x0100 | 0x8000)
        self.assertEqual(optional.SizeOfStackReserve, 1_048_576)
        self.assertEqual(optional.SizeOfStackCommit, 4096)
        # The header checksum is the file's, as Windows computes it.
        self.assertEqual(optional.CheckSum, self.pe.generate_checksum())

    def test_carries_no_certificate_table(self):
        # The build writes the executable unsigned, the same bytes every
        # time; signing adds its certificate table to a copy.
        security = self.pe.OPTIONAL_HEADER.DATA_DIRECTORY[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_SECURITY"]]
        self.assertEqual((security.VirtualAddress, security.Size), (0, 0))

    def test_imports_only_windows_own_dlls(self):
        imported = {entry.dll.decode().lower() for entry in self.pe.DIRECTORY_ENTRY_IMPORT}
        self.assertTrue(imported, "no import table")
        self.assertLessEqual(imported, WINDOWS_SYSTEM_DLLS, "a DLL outside Windows' own set is imported")

    def test_holds_exactly_the_nine_resources_in_english_us(self):
        images = ico_images(os.environ["KAVRI_ICON_FILE"])
        expected = {(RT_ICON, number + 1, ENGLISH_US): len(image[7]) for number, image in enumerate(images)}
        expected.update({(RT_GROUP_ICON, 32512, ENGLISH_US): 90, (RT_VERSION, 1, ENGLISH_US): 476,
                         (RT_MANIFEST, 1, ENGLISH_US): 334})
        self.assertEqual(len(images), 6)
        self.assertEqual({key: len(data) for key, (data, _) in self.resources.items()}, expected)
        self.assertEqual({code_page for _, code_page in self.resources.values()}, {0})

    def test_icon_images_are_the_icon_files_pngs_in_its_order(self):
        images = ico_images(os.environ["KAVRI_ICON_FILE"])
        sizes = [(32, 32), (16, 16), (24, 24), (48, 48), (64, 64), (256, 256)]
        for number, (image, size) in enumerate(zip(images, sizes), start=1):
            data = self.resource(RT_ICON, number)
            self.assertEqual(data, image[7], f"icon {number}")
            width, height, _ = decode_png(data)
            self.assertEqual((width, height), size, f"icon {number}")
            kinds, position = [], 8
            while position < len(data):
                length, kind = struct.unpack_from(">I4s", data, position)
                kinds.append(kind)
                position += 12 + length
            self.assertEqual(kinds, [b"IHDR", b"IDAT", b"IEND"], f"icon {number}")

    def test_icon_group_lists_the_six_images_in_file_order(self):
        group = self.resource(RT_GROUP_ICON, 32512)
        self.assertEqual(struct.unpack_from("<HHH", group, 0), (0, 1, 6))
        entries = [struct.unpack_from("<BBBBHHIH", group, 6 + 14 * index) for index in range(6)]
        # 0 stands for 256. The byte counts are those of this artwork.
        sizes = [(32, 32), (16, 16), (24, 24), (48, 48), (64, 64), (0, 0)]
        images = ico_images(os.environ["KAVRI_ICON_FILE"])
        for number, (entry, (width, height), image) in enumerate(zip(entries, sizes, images), start=1):
            self.assertEqual(entry, (width, height, 0, 0, 1, 32, len(image[7]), number), f"entry {number}")

    def test_icon_one_decodes_to_the_default_window_icon(self):
        width, height, pixels = decode_png(self.resource(RT_ICON, 1))
        rgba = bytes(channel for pixel in pixels for channel in pixel)
        self.assertEqual((width, height, len(rgba)), (32, 32, 4096))
        source = Path(os.environ["KAVRI_WINDOW_ICON_SOURCE"]).read_text()
        table = bytes(int(byte, 16) for byte in re.findall(r"0x([0-9a-fA-F]{2})", source.split("pixels{", 1)[1]))
        self.assertEqual(table, rgba, "the compiled window icon differs from icon 1")
        self.assertIn(rgba, Path(self.path).read_bytes(), "the window icon's pixels are not in the executable")

    def test_version_record_field_by_field(self):
        record = self.resource(RT_VERSION, 1)
        key, length, value_length, kind, fixed, children = version_blocks(record)
        self.assertEqual((key, length, value_length, kind), ("VS_VERSION_INFO", 476, 52, 0))
        fields = struct.unpack("<13I", fixed)
        self.assertEqual(fields, (
            0xFEEF04BD, 0x00010000,
            0x00010005, 0x00030000,  # file version 1.5.3.0
            0x00010005, 0x00030000,  # product version 1.5.3.0
            0x3F, 0, 0x00040004, 1, 0, 0, 0))
        self.assertEqual([child[0] for child in children], ["StringFileInfo", "VarFileInfo"])

        string_info, var_info = children
        self.assertEqual(string_info[1], 316)
        self.assertEqual(len(string_info[5]), 1)
        table = string_info[5][0]
        self.assertEqual((table[0], table[1]), ("000004b0", 280))
        strings = [(entry[0], entry[1], entry[2], entry[4].decode("utf-16-le")) for entry in table[5]]
        self.assertEqual(strings, [
            ("CompanyName", 44, 6, "nalto\0"),
            ("FileDescription", 62, 11, "naltoKAVRI\0"),
            ("FileVersion", 44, 6, "0.1.0\0"),
            ("ProductName", 54, 11, "naltoKAVRI\0"),
            ("ProductVersion", 48, 6, "0.1.0\0"),
        ])
        self.assertEqual((var_info[1], len(var_info[5])), (68, 1))
        translation = var_info[5][0]
        self.assertEqual((translation[0], translation[1], translation[2], translation[3]), ("Translation", 36, 4, 0))
        self.assertEqual(struct.unpack("<HH", translation[4]), (0x0000, 0x04B0))

    def test_manifest_byte_for_byte(self):
        self.assertEqual(len(MANIFEST), 334)
        self.assertEqual(self.resource(RT_MANIFEST, 1), MANIFEST)
        self.assertEqual(Path(os.environ["KAVRI_MANIFEST_FILE"]).read_bytes(), MANIFEST)


if __name__ == "__main__":
    unittest.main()
