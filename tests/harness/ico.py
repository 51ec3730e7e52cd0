"""Reads the first image of a Windows icon file with Python's own zlib, as a
check on the build step that turns it into the window icon: nothing of the
program's code is used here."""
import struct
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def first_image(path):
    """(width, height, [(r, g, b, a), ...] top row first) of the icon's first image."""
    with open(path, "rb") as ico:
        data = ico.read()
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if (reserved, kind) != (0, 1) or count == 0:
        raise ValueError(f"{path} is not an icon file")
    size, offset = struct.unpack_from("<II", data, 6 + 8)
    image = data[offset:offset + size]
    if not image.startswith(PNG_SIGNATURE):
        raise ValueError("the first image is not a PNG; this reader knows PNG only")
    return decode_png(image)


def decode_png(png):
    """RGBA pixels of an 8-bit, non-interlaced RGBA PNG."""
    at, header, compressed = len(PNG_SIGNATURE), None, b""
    while at < len(png):
        length, kind = struct.unpack_from(">I4s", png, at)
        body = png[at + 8:at + 8 + length]
        if zlib.crc32(kind + body) != struct.unpack_from(">I", png, at + 8 + length)[0]:
            raise ValueError(f"bad CRC in the {kind!r} chunk")
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if (depth, colour, interlace) != (8, 6, 0):
        raise ValueError(f"only 8-bit RGBA without interlace is read here, not {header}")
    raw = zlib.decompress(compressed)
    stride, rows, previous = width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - 4] if x >= 4 else 0
            up = previous[x]
            up_left = previous[x - 4] if x >= 4 else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                estimate = left + up - up_left
                pa, pb, pc = abs(estimate - left), abs(estimate - up), abs(estimate - up_left)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else up_left)) & 0xFF
            elif kind != 0:
                raise ValueError(f"unknown PNG filter {kind}")
        rows.append(bytes(line))
        previous = line
    pixels = b"".join(rows)
    return width, height, [tuple(pixels[i:i + 4]) for i in range(0, len(pixels), 4)]
