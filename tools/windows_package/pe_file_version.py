"""The file version of a Windows executable, as Windows Installer reads it:
the dwFileVersionMS and dwFileVersionLS fields of the VS_FIXEDFILEINFO at the
start of the executable's version resource (RT_VERSION)."""
import struct

RT_VERSION = 16
FIXED_FILE_INFO_SIGNATURE = 0xFEEF04BD
# The version record begins with its lengths and type (three 16-bit words) and
# the key "VS_VERSION_INFO" in UTF-16 with its NUL; the fixed part follows on
# the next 32-bit boundary.
VERSION_KEY = "VS_VERSION_INFO\0".encode("utf-16-le")
FIXED_PART_OFFSET = (6 + len(VERSION_KEY) + 3) & ~3


class NotAVersionedImage(ValueError):
    pass


def _file_offset(sections, rva):
    for virtual_address, virtual_size, raw_offset, raw_size in sections:
        if virtual_address <= rva < virtual_address + max(virtual_size, raw_size):
            return raw_offset + rva - virtual_address
    raise NotAVersionedImage(f"address 0x{rva:x} lies in no section")


def _first_entry(data, directory, wanted_id=None):
    """The OffsetToData of a resource directory's entry with wanted_id (any
    entry when None): an offset from the start of the resource section."""
    named, numbered = struct.unpack_from("<HH", data, directory + 12)
    for index in range(named + numbered):
        name, target = struct.unpack_from("<II", data, directory + 16 + 8 * index)
        if wanted_id is None or (not name & 0x80000000 and name == wanted_id):
            return target
    raise NotAVersionedImage("the executable has no version resource")


def file_version(path):
    """"a.b.c.d" from the executable's version record."""
    with open(path, "rb") as image:
        data = image.read()
    if data[:2] != b"MZ":
        raise NotAVersionedImage(f"{path}: not a PE image")
    header = struct.unpack_from("<I", data, 0x3C)[0]
    if data[header:header + 4] != b"PE\0\0":
        raise NotAVersionedImage(f"{path}: not a PE image")
    section_count = struct.unpack_from("<H", data, header + 6)[0]
    optional_size = struct.unpack_from("<H", data, header + 20)[0]
    optional = header + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    directories = optional + {0x10B: 96, 0x20B: 112}.get(magic, -1)
    if directories < optional:
        raise NotAVersionedImage(f"{path}: unknown optional header 0x{magic:x}")
    resource_rva = struct.unpack_from("<I", data, directories + 8 * 2)[0]
    sections = []
    for index in range(section_count):
        entry = optional + optional_size + 40 * index
        virtual_size, virtual_address, raw_size, raw_offset = struct.unpack_from("<IIII", data, entry + 8)
        sections.append((virtual_address, virtual_size, raw_offset, raw_size))
    if not resource_rva:
        raise NotAVersionedImage(f"{path}: the executable has no resources")

    root = _file_offset(sections, resource_rva)
    offset = _first_entry(data, root, RT_VERSION)
    # Type, then name, then language: the first record of the first name.
    for _ in range(2):
        if not offset & 0x80000000:
            raise NotAVersionedImage(f"{path}: malformed resource directory")
        offset = _first_entry(data, root + (offset & 0x7FFFFFFF))
    record_rva, record_size = struct.unpack_from("<II", data, root + offset)
    record = data[_file_offset(sections, record_rva):][:record_size]
    if record[6:6 + len(VERSION_KEY)] != VERSION_KEY:
        raise NotAVersionedImage(f"{path}: the version resource is no VS_VERSIONINFO")
    signature, _, most, least = struct.unpack_from("<IIII", record, FIXED_PART_OFFSET)
    if signature != FIXED_FILE_INFO_SIGNATURE:
        raise NotAVersionedImage(f"{path}: the version record has no fixed part")
    return f"{most >> 16}.{most & 0xFFFF}.{least >> 16}.{least & 0xFFFF}"
