#pragma once
// Writing generated files without touching them when nothing changed.

#include <filesystem>
#include <string_view>

#include "result.h"

namespace kavri::embed_assets {

// Leaves `path` and its time stamp alone when it already holds `content`, so
// the build does not recompile an unchanged table.
Result<Done> write_if_changed(const std::filesystem::path& path, std::string_view content);

}  // namespace kavri::embed_assets
