#!/usr/bin/env python3
"""Sets the COFF characteristics of a linked Windows executable to exactly
"executable image, large-address aware", and writes the header checksum
again for the changed header.

GNU ld also sets the old COFF flags "line numbers stripped", "local symbols
stripped" and (after -s) "debug stripped", which Microsoft's linker never sets
on an image and the PE format marks as deprecated; Windows reads none of them.
ld has already written the image's checksum, which covers those flags too;
an image whose checksum does not match is one that tools (and osslsigncode,
when it removes a signature) would write otherwise, so it is recomputed.
Nothing else of the file changes.

Usage: pe_characteristics.py <file.exe>
"""

import struct
import sys

EXECUTABLE_IMAGE = 0x0002
LARGE_ADDRESS_AWARE = 0x0020
# Must stay clear: relocations stripped (ASLR needs them) and DLL.
RELOCS_STRIPPED = 0x0001
DLL = 0x2000
# The checksum field's place in the optional header (the same for PE32 and PE32+).
CHECKSUM_OFFSET = 64


def image_checksum(data, checksum_at):
    """The PE image checksum as Windows computes it (imagehlp's
    CheckSumMappedFile): the file's 16-bit little-endian words, the checksum
    field counted as 0, added with the carries folded back in, plus the
    file's length."""
    padded = bytes(data[:checksum_at]) + b"\0\0\0\0" + bytes(data[checksum_at + 4:])
    if len(padded) % 2:
        padded += b"\0"
    total = sum(struct.unpack(f"<{len(padded) // 2}H", padded))
    while total >> 16:
        total = (total & 0xFFFF) + (total >> 16)
    return (total + len(data)) & 0xFFFFFFFF


def main():
    path = sys.argv[1]
    with open(path, "r+b") as image:
        data = bytearray(image.read())
        header = struct.unpack_from("<I", data, 0x3C)[0]
        if data[:2] != b"MZ" or data[header:header + 4] != b"PE\0\0":
            sys.exit(f"{path}: not a PE image")
        offset = header + 4 + 18
        flags = struct.unpack_from("<H", data, offset)[0]
        if not flags & EXECUTABLE_IMAGE or not flags & LARGE_ADDRESS_AWARE or flags & (RELOCS_STRIPPED | DLL):
            sys.exit(f"{path}: unexpected characteristics 0x{flags:04x} from the linker")
        struct.pack_into("<H", data, offset, EXECUTABLE_IMAGE | LARGE_ADDRESS_AWARE)
        checksum_at = header + 24 + CHECKSUM_OFFSET
        struct.pack_into("<I", data, checksum_at, image_checksum(data, checksum_at))
        image.seek(0)
        image.write(data)


if __name__ == "__main__":
    main()
