/*
 * Reads files as raw bytes and gathers a folder tree into a map sorted by key, using the
 * single-file reader for each regular file. A file that cannot be opened throws, so it is not
 * mistaken for an empty one.
 */
#include "folder_files.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kavri::assets::testing {

std::string read_file(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) throw std::runtime_error("cannot open " + path.string());
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

std::map<std::string, std::string> read_folder_files(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        // With folder "dist", the file "dist/assets/x.js" gets the key "/assets/x.js"; the generic
        // form uses forward slashes on every platform.
        files["/" + entry.path().lexically_relative(folder).generic_string()] = read_file(entry.path());
    }
    return files;
}

}  // namespace kavri::assets::testing
