/*
 * Moves whole files between disk and memory and reports failures as Error values; the conditional
 * write builds on the other two functions, comparing the old bytes before it replaces them.
 */
#include "build_files/file_bytes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace kavri::tools {
namespace {

// Reads errno, so call it directly after the failed operation, before another call can change the
// value.
Error file_error(const char* what, const std::filesystem::path& path) {
    return Error{std::string{"cannot "} + what + " " + path.string() + ": " +
                 std::strerror(errno)};
}

}  // namespace

Result<std::vector<std::uint8_t>> read_file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return file_error("open", path);
    }
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
    // Reaching the end of the file does not set bad(), so an empty file is a success with an empty
    // vector.
    if (in.bad()) {
        return file_error("read", path);
    }
    return bytes;
}

Result<Done> write_file_bytes(const std::filesystem::path& path,
                              std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return file_error("create", path);
    }
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a full disk may show only here; the check has to come after
    // it.
    out.close();
    if (!out) {
        return file_error("write", path);
    }
    return Done{};
}

Result<WriteOutcome> write_file_if_changed(const std::filesystem::path& path,
                                           std::span<const std::uint8_t> bytes) {
    std::error_code ignored;
    // If the check fails or the old file cannot be read, the code goes on to write.
    if (std::filesystem::exists(path, ignored)) {
        auto current = read_file_bytes(path);
        if (current && std::ranges::equal(current.value(), bytes)) {
            return WriteOutcome::unchanged;
        }
    }
    // Write beside the target and rename, so an interrupted run never leaves
    // a half-written source that looks up to date.
    std::filesystem::path temporary = path;
    // Appended to the full name, "a.h" becoming "a.h.tmp", which keeps the temporary in the
    // target's directory.
    temporary += ".tmp";
    auto written = write_file_bytes(temporary, bytes);
    if (!written) {
        return written.error();
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        return Error{"cannot replace " + path.string() + ": " + error.message()};
    }
    return WriteOutcome::written;
}

}  // namespace kavri::tools
