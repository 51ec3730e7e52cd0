// icon_pixels <icon.ico> <out.cpp>
// Build step: compiles the default window icon (the icon file's first image,
// 32x32) into a C++ source, so the running program never reads the file.

#include <cstdio>
#include <filesystem>
#include <span>
#include <string>

#include "build_files/file_bytes.h"
#include "icon_pixels/pixel_table_source.h"
#include "icon_pixels/window_icon_extraction.h"

namespace {

int fail(const std::filesystem::path& path, const std::string& description) {
    std::fprintf(stderr, "icon_pixels: %s: %s\n", path.string().c_str(), description.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace kavri::tools;
    if (argc != 3) {
        std::fprintf(stderr, "usage: icon_pixels <icon.ico> <out.cpp>\n");
        return 2;
    }
    const std::filesystem::path ico_path = argv[1];
    const std::filesystem::path out_path = argv[2];

    auto ico = read_file_bytes(ico_path);
    if (!ico) {
        return fail(ico_path, ico.error().description);
    }
    auto icon = extract_window_icon(ico.value());
    if (!icon) {
        return fail(ico_path, icon.error().description);
    }
    const std::string source = window_icon_source(icon.value(), ico_path.filename().string());
    auto written = write_file_if_changed(
        out_path, {reinterpret_cast<const std::uint8_t*>(source.data()), source.size()});
    if (!written) {
        return fail(out_path, written.error().description);
    }
    return 0;
}
