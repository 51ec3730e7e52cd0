// draw_icon <icons folder>
// Draws the logo mark and writes the product's icon files into the folder
// (host/icons/ in the tree): icon.ico, icon.icns and the PNGs that the
// configuration's icon list names. Run by hand (target redraw_icons) after
// changing the mark; the files it writes are committed.

#include <cstdio>
#include <filesystem>
#include <string>

#include "draw_icon/icon_set.h"
#include "build_files/file_bytes.h"

namespace {

using kavri::tools::PngIcon;

bool write_or_report(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    auto written = kavri::tools::write_file_bytes(path, bytes);
    if (!written) {
        std::fprintf(stderr, "draw_icon: %s\n", written.error().description.c_str());
        return false;
    }
    std::printf("%-16s %7zu bytes\n", path.filename().string().c_str(), bytes.size());
    return true;
}

const PngIcon* find_size(const std::vector<PngIcon>& icons, std::uint32_t size) {
    for (const PngIcon& icon : icons) {
        if (icon.size == size) {
            return &icon;
        }
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace kavri::tools;
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_icon <icons folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];

    auto ico_images = render_logo_icons(ico_image_sizes);
    auto icns_images = render_logo_icons(icns_image_sizes);
    if (!ico_images || !icns_images) {
        const auto& error = !ico_images ? ico_images.error() : icns_images.error();
        std::fprintf(stderr, "draw_icon: %s\n", error.description.c_str());
        return 1;
    }

    for (const PngIcon& image : ico_images.value()) {
        std::printf("icon.ico image %3ux%-3u %5zu bytes\n", image.size, image.size,
                    image.png.size());
    }
    // The configuration's icon list names these files, the @2x one at 256 px.
    const struct {
        const char* name;
        std::uint32_t size;
    } loose_pngs[] = {{"32x32.png", 32}, {"128x128.png", 128}, {"128x128@2x.png", 256}};

    bool ok = write_or_report(folder / "icon.ico", build_ico(ico_images.value())) &&
              write_or_report(folder / "icon.icns", build_icns(icns_images.value()));
    for (const auto& loose : loose_pngs) {
        const PngIcon* icon = find_size(icns_images.value(), loose.size);
        ok = ok && icon != nullptr && write_or_report(folder / loose.name, icon->png);
    }
    return ok ? 0 : 1;
}
