"""Reading a Windows executable's resources as Windows lays them out: the
resource type numbers and the version record's nested blocks."""
import struct

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24


def version_blocks(data, offset=0):
    """Parses one VS_VERSIONINFO-style block: returns (key, length,
    value_length, type, value bytes, children)."""
    length, value_length, kind = struct.unpack_from("<HHH", data, offset)
    key_end = offset + 6
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[offset + 6:key_end].decode("utf-16-le")
    position = (key_end + 2 + 3) & ~3
    value_size = value_length * 2 if kind == 1 else value_length
    value = data[position:position + value_size]
    position = (position + value_size + 3) & ~3
    children = []
    while position < offset + length:
        child = version_blocks(data, position)
        children.append(child)
        position = (position + child[1] + 3) & ~3
    return key, length, value_length, kind, value, children
