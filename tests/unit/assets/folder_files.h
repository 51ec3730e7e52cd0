#pragma once
// Reads a folder the way the generator sees it, so tests can compare a table
// with the files it was made from.

#include <filesystem>
#include <map>
#include <string>

namespace kavri::assets::testing {

// Asset key ("/" + relative path) to file content, for every regular file.
std::map<std::string, std::string> read_folder_files(const std::filesystem::path& folder);

std::string read_file(const std::filesystem::path& path);

}  // namespace kavri::assets::testing
