#pragma once
// Whole-file reads and writes for the build tools.

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "result.h"

namespace kavri::tools {

Result<std::vector<std::uint8_t>> read_file_bytes(const std::filesystem::path& path);

Result<Done> write_file_bytes(const std::filesystem::path& path,
                              std::span<const std::uint8_t> bytes);

enum class WriteOutcome { written, unchanged };

// Leaves a file that already holds exactly these bytes alone, so that its
// timestamp stays and the build does not recompile what depends on it.
Result<WriteOutcome> write_file_if_changed(const std::filesystem::path& path,
                                           std::span<const std::uint8_t> bytes);

}  // namespace kavri::tools
