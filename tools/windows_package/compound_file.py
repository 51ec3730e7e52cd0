"""Rewrites one stream of a compound file (the container of a Windows
Installer package) in place, keeping its length and every other byte.

msitools keeps the package's summary information to itself and writes it
whole on every save; this edits the stream in the finished file instead.
The layout is Microsoft's compound file format: a 512-byte header, sectors
chained through the FAT, a directory of 128-byte entries, and streams under
the mini-stream cutoff kept in 64-byte mini sectors inside the root entry's
stream, chained through the mini FAT.
"""
import struct

SIGNATURE = bytes.fromhex("D0CF11E0A1B11AE1")
END_OF_CHAIN = 0xFFFFFFFE
STREAM_OBJECT = 2
DIRECTORY_ENTRY_SIZE = 128


class CompoundFile:
    def __init__(self, data):
        if data[:8] != SIGNATURE:
            raise ValueError("not a compound file")
        self.data = data
        self.sector_size = 1 << struct.unpack_from("<H", data, 0x1E)[0]
        self.mini_sector_size = 1 << struct.unpack_from("<H", data, 0x20)[0]
        fat_sector_count, self.first_directory_sector = struct.unpack_from("<II", data, 0x2C)
        (self.mini_stream_cutoff, first_mini_fat_sector, _, first_difat_sector, difat_sector_count) = \
            struct.unpack_from("<IIIII", data, 0x38)
        fat_sectors = list(struct.unpack_from("<109I", data, 0x4C))
        sector = first_difat_sector
        for _ in range(difat_sector_count):
            entries = struct.unpack_from(f"<{self.sector_size // 4}I", data, self.offset(sector))
            fat_sectors.extend(entries[:-1])
            sector = entries[-1]
        self.fat = []
        for sector in fat_sectors[:fat_sector_count]:
            self.fat.extend(struct.unpack_from(f"<{self.sector_size // 4}I", data, self.offset(sector)))
        mini_fat_bytes = b"".join(self.sector(s) for s in self.chain(first_mini_fat_sector))
        self.mini_fat = list(struct.unpack(f"<{len(mini_fat_bytes) // 4}I", mini_fat_bytes))
        self.entries = self.directory()
        # The root entry's stream holds the mini sectors.
        self.mini_stream_sectors = list(self.chain(self.entries[0][2]))

    def offset(self, sector):
        return (sector + 1) * self.sector_size

    def sector(self, number):
        return self.data[self.offset(number):self.offset(number) + self.sector_size]

    def chain(self, start, table=None):
        table = self.fat if table is None else table
        seen = set()
        while start != END_OF_CHAIN:
            if start in seen or start >= len(table):
                raise ValueError("broken sector chain")
            seen.add(start)
            yield start
            start = table[start]

    def directory(self):
        """(name, type, start sector, size) of every directory entry."""
        raw = b"".join(self.sector(s) for s in self.chain(self.first_directory_sector))
        entries = []
        for position in range(0, len(raw), DIRECTORY_ENTRY_SIZE):
            entry = raw[position:position + DIRECTORY_ENTRY_SIZE]
            name_length = struct.unpack_from("<H", entry, 64)[0]
            name = entry[:max(name_length - 2, 0)].decode("utf-16-le")
            start, size = struct.unpack_from("<IQ", entry, 116)
            entries.append((name, entry[66], start, size))
        return entries

    def stream_offsets(self, name):
        """The file offsets of a stream's bytes, one per byte, in order."""
        matches = [entry for entry in self.entries if entry[0] == name and entry[1] == STREAM_OBJECT]
        if len(matches) != 1:
            raise ValueError(f"{len(matches)} streams named {name!r}")
        _, _, start, size = matches[0]
        offsets = []
        if size < self.mini_stream_cutoff:
            per_sector = self.sector_size // self.mini_sector_size
            for mini in self.chain(start, self.mini_fat):
                sector = self.mini_stream_sectors[mini // per_sector]
                base = self.offset(sector) + (mini % per_sector) * self.mini_sector_size
                offsets.extend(range(base, base + self.mini_sector_size))
        else:
            for sector in self.chain(start):
                offsets.extend(range(self.offset(sector), self.offset(sector) + self.sector_size))
        if len(offsets) < size:
            raise ValueError(f"stream {name!r} is shorter than its directory entry says")
        return offsets[:size]


def rewrite_stream(path, name, transform):
    """Replaces the stream's bytes by transform(bytes), which must keep the length."""
    with open(path, "r+b") as file:
        data = bytearray(file.read())
        offsets = CompoundFile(bytes(data)).stream_offsets(name)
        old = bytes(data[offset] for offset in offsets)
        new = transform(old)
        if len(new) != len(old):
            raise ValueError(f"stream {name!r} would change its length")
        for offset, byte in zip(offsets, new):
            data[offset] = byte
        file.seek(0)
        file.write(data)
