#pragma once
// Loads the committed icon files for the tests.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "build_files/file_bytes.h"

namespace kavri::tests {

inline std::filesystem::path icons_folder() { return KAVRI_ICONS_DIR; }

// Empty when the file cannot be read; tests then fail on its size or format.
inline std::vector<std::uint8_t> load_icon_file(const std::string& name) {
    auto bytes = tools::read_file_bytes(icons_folder() / name);
    return bytes ? std::move(bytes).value() : std::vector<std::uint8_t>{};
}

}  // namespace kavri::tests
