"""The installer's summary information stream (an OLE property set) with the
package code and dates of the build's choosing.

wixl writes a random package code (the Revision Number property) and the
clock's time as the creation and last-saved dates. This rewrites those three
values in place, leaving every other property and byte as wixl wrote them:
the package code keeps its length (a GUID in braces) and the dates are fixed-
size FILETIMEs.

Layout (Microsoft's property set format): a 28-byte header that ends in the
number of sets, then per set its FMTID and offset; a set starts with its size
and property count, then (property id, offset from the set's start) pairs;
each value starts with its 32-bit type.
"""
import struct
import uuid

STREAM_NAME = "\x05SummaryInformation"
SUMMARY_INFORMATION_FMTID = uuid.UUID("F29F85E0-4FF9-1068-AB91-08002B27B3D9")
PID_REVNUMBER, PID_CREATE_DTM, PID_LASTSAVE_DTM = 9, 12, 13
VT_LPSTR, VT_FILETIME = 0x1E, 0x40
# FILETIME counts 100-nanosecond steps from 1601-01-01 UTC.
SECONDS_FROM_1601_TO_1970 = 11_644_473_600


def filetime(seconds_since_1970):
    return (seconds_since_1970 + SECONDS_FROM_1601_TO_1970) * 10_000_000


def _property_offsets(stream):
    """property id -> offset of its value (its type word) in the stream."""
    if stream[:2] != b"\xfe\xff":
        raise ValueError("not a property set stream")
    (set_count,) = struct.unpack_from("<I", stream, 24)
    for index in range(set_count):
        fmtid = uuid.UUID(bytes_le=stream[28 + 20 * index:44 + 20 * index])
        (set_offset,) = struct.unpack_from("<I", stream, 44 + 20 * index)
        if fmtid == SUMMARY_INFORMATION_FMTID:
            _, count = struct.unpack_from("<II", stream, set_offset)
            pairs = struct.unpack_from(f"<{2 * count}I", stream, set_offset + 8)
            return {pairs[i]: set_offset + pairs[i + 1] for i in range(0, len(pairs), 2)}
    raise ValueError("no summary information property set")


def stamped(stream, package_code, seconds_since_1970):
    """The stream with the given package code ("{...}", upper case) and both
    dates set to the given moment."""
    result = bytearray(stream)
    offsets = _property_offsets(stream)
    missing = {PID_REVNUMBER, PID_CREATE_DTM, PID_LASTSAVE_DTM} - offsets.keys()
    if missing:
        raise ValueError(f"summary information lacks properties {sorted(missing)}")

    kind, size = struct.unpack_from("<II", stream, offsets[PID_REVNUMBER])
    code = package_code.encode("ascii") + b"\0"
    if kind != VT_LPSTR or size != len(code):
        raise ValueError(f"the package code is stored as type 0x{kind:x} of {size} bytes, not as a GUID text")
    start = offsets[PID_REVNUMBER] + 8
    result[start:start + size] = code

    for pid in (PID_CREATE_DTM, PID_LASTSAVE_DTM):
        (kind,) = struct.unpack_from("<I", stream, offsets[pid])
        if kind != VT_FILETIME:
            raise ValueError(f"summary property {pid} is of type 0x{kind:x}, not a FILETIME")
        struct.pack_into("<Q", result, offsets[pid] + 4, filetime(seconds_since_1970))
    return bytes(result)
