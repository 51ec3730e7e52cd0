#!/usr/bin/env python3
"""Sets the COFF characteristics of a linked Windows executable to exactly
"executable image, large-address aware".

GNU ld also sets the old COFF flags "line numbers stripped", "local symbols
stripped" and (after -s) "debug stripped", which Microsoft's linker never sets
on an image and the PE format marks as deprecated; Windows reads none of them.
Nothing else of the file changes (the image has no checksum to keep).

Usage: pe_characteristics.py <file.exe>
"""

import struct
import sys

EXECUTABLE_IMAGE = 0x0002
LARGE_ADDRESS_AWARE = 0x0020
# Must stay clear: relocations stripped (ASLR needs them) and DLL.
RELOCS_STRIPPED = 0x0001
DLL = 0x2000


def main():
    path = sys.argv[1]
    with open(path, "r+b") as image:
        data = bytearray(image.read(4096))
        header = struct.unpack_from("<I", data, 0x3C)[0]
        if data[:2] != b"MZ" or data[header:header + 4] != b"PE\0\0":
            sys.exit(f"{path}: not a PE image")
        offset = header + 4 + 18
        flags = struct.unpack_from("<H", data, offset)[0]
        if not flags & EXECUTABLE_IMAGE or not flags & LARGE_ADDRESS_AWARE or flags & (RELOCS_STRIPPED | DLL):
            sys.exit(f"{path}: unexpected characteristics 0x{flags:04x} from the linker")
        image.seek(offset)
        image.write(struct.pack("<H", EXECUTABLE_IMAGE | LARGE_ADDRESS_AWARE))


if __name__ == "__main__":
    main()
