/*
 * Parses an icon file's directory from bytes in memory, checking sizes before reading the fields
 * they cover. One bad entry rejects the whole file, so a returned directory has at least one image
 * and its ranges can be sliced directly.
 */
#include "icon_pixels/ico_directory.h"

#include <string>

#include "icon_pixels/little_endian.h"

namespace kavri::tools {

Result<IcoDirectory> read_ico_directory(std::span<const std::uint8_t> file) {
    // Must come first, because the header reads below index the span without a bounds check of
    // their own.
    if (file.size() < ico_header_size) {
        return Error{"file of " + std::to_string(file.size()) +
                     " bytes is too short for an icon header"};
    }
    if (read_u16_le(file, 0) != 0 || read_u16_le(file, 2) != 1) {
        return Error{"not an icon file (header must hold reserved 0 and type 1)"};
    }
    const std::size_t count = read_u16_le(file, 4);
    if (count == 0) {
        return Error{"icon file holds no images"};
    }
    // Covers all the entry reads in the loop: two images need 6 + 2 * 16 = 38 bytes.
    if (file.size() < ico_header_size + count * ico_entry_size) {
        return Error{"icon directory of " + std::to_string(count) +
                     " entries runs past the end of the file"};
    }

    IcoDirectory directory;
    for (std::size_t i = 0; i < count; ++i) {
        // The second entry, i = 1, starts at byte 22.
        const std::size_t at = ico_header_size + i * ico_entry_size;
        IcoEntry entry;
        entry.stored_width = file[at];
        entry.stored_height = file[at + 1];
        entry.colour_count = file[at + 2];
        entry.reserved = file[at + 3];
        entry.planes = read_u16_le(file, at + 4);
        entry.bits_per_pixel = read_u16_le(file, at + 6);
        entry.image_size = read_u32_le(file, at + 8);
        entry.image_offset = read_u32_le(file, at + 12);

        // Compared in 64 bits so that a huge offset cannot wrap around.
        const std::uint64_t end = std::uint64_t{entry.image_offset} + entry.image_size;
        // An end equal to the file size is accepted: offset 22 with 100 bytes just fits a file of
        // 122.
        if (entry.image_size == 0 || end > file.size()) {
            return Error{"image " + std::to_string(i + 1) + " (offset " +
                         std::to_string(entry.image_offset) + ", " +
                         std::to_string(entry.image_size) +
                         " bytes) does not lie inside the file of " +
                         std::to_string(file.size()) + " bytes"};
        }
        directory.entries.push_back(entry);
    }
    return directory;
}

// Pass the same file that the entry was read from, since subspan does not check the range. The
// result is a view, valid as long as the file's bytes are.
std::span<const std::uint8_t> ico_image_bytes(std::span<const std::uint8_t> file,
                                              const IcoEntry& entry) {
    return file.subspan(entry.image_offset, entry.image_size);
}

}  // namespace kavri::tools
