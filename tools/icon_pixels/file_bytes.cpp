/*
 * Reads and writes whole files, reporting failures as values with the path and the system's
 * reason. The conditional write is built from the other two: it reads the current content,
 * compares, and rewrites the file if they differ.
 */
#include "icon_pixels/file_bytes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace kavri::tools {
namespace {

// Takes the reason from errno, so call it straight after the failed operation, before another call
// can change it.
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
    if (in.bad()) {
        return file_error("read", path);
    }
    return bytes;
}

Result<Done> write_file_bytes(const std::filesystem::path& path,
                              std::span<const std::uint8_t> bytes) {
    // Truncation drops the old content at once, so a write that fails later does not bring it
    // back.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return file_error("create", path);
    }
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so the check comes after it to catch errors that show up
    // that late.
    out.close();
    if (!out) {
        return file_error("write", path);
    }
    return Done{};
}

Result<WriteOutcome> write_file_if_changed(const std::filesystem::path& path,
                                           std::span<const std::uint8_t> bytes) {
    std::error_code ignored;
    if (std::filesystem::exists(path, ignored)) {
        auto current = read_file_bytes(path);
        // A file that cannot be read counts as different and goes on to the write, which reports
        // its own error.
        if (current && std::ranges::equal(current.value(), bytes)) {
            return WriteOutcome::unchanged;
        }
    }
    auto written = write_file_bytes(path, bytes);
    if (!written) {
        return written.error();
    }
    return WriteOutcome::written;
}

}  // namespace kavri::tools
