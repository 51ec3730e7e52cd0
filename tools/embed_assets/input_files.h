#pragma once
// The files of the page build output, each with the asset key it is served under.

#include <filesystem>
#include <string>
#include <vector>

#include "result.h"

namespace kavri::embed_assets {

struct InputFile {
    std::string key;      // path relative to the folder, "/" separated, leading "/"
    std::string content;  // the file's bytes
};

// Every regular file below `folder`, sorted by key byte for byte so that the
// generated source does not depend on the order the file system lists them in.
Result<std::vector<InputFile>> read_input_files(const std::filesystem::path& folder);

}  // namespace kavri::embed_assets
