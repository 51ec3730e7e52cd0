/*
 * Walks a folder tree, loads its regular files whole into memory and turns their paths into keys.
 * The first file that fails to load ends the walk with its error, so a caller gets no partial
 * list.
 */
#include "input_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace kavri::embed_assets {

namespace {

Result<std::string> read_file(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) return Error{"cannot open " + path.string()};
    std::string content{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    if (stream.bad()) return Error{"cannot read " + path.string()};
    return content;
}

}  // namespace

Result<std::vector<InputFile>> read_input_files(const std::filesystem::path& folder) {
    std::error_code error;
    // With the error code overload a missing folder yields false, not an exception, and gets this
    // message too.
    if (!std::filesystem::is_directory(folder, error)) {
        return Error{folder.string() + " is not a folder"};
    }
    std::vector<InputFile> files;
    std::filesystem::recursive_directory_iterator entries(folder, error);
    if (error) return Error{"cannot list " + folder.string() + ": " + error.message()};
    for (const auto& entry : entries) {
        if (!entry.is_regular_file()) continue;
        Result<std::string> content = read_file(entry.path());
        if (!content) return content.error();
        // For folder "dist", the entry "dist/js/app.js" becomes "js/app.js" and its key
        // "/js/app.js".
        const std::filesystem::path relative = entry.path().lexically_relative(folder);
        files.push_back({"/" + relative.generic_string(), std::move(content).value()});
    }
    // build_table finds duplicates by comparing neighbours, so it depends on this order.
    std::sort(files.begin(), files.end(),
              [](const InputFile& a, const InputFile& b) { return a.key < b.key; });
    return files;
}

}  // namespace kavri::embed_assets
