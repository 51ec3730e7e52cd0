// draw_icon <icons folder>
//   Draws the logo mark and writes the product's icon files into the folder
//   (host/icons/ in the tree): icon.ico, icon.icns and the PNGs that the
//   configuration's icon list names. Run by hand (target redraw_icons) after
//   changing the mark; the files it writes are committed.
// draw_icon --hicolor <theme folder>
//   Writes the mark into an icon theme folder laid out like hicolor:
//   <size>x<size>/apps/<identifier>.png for each size and
//   scalable/apps/<identifier>.svg. The build runs this for the Linux install.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "build_files/file_bytes.h"
#include "config/product.h"
#include "draw_icon/icon_set.h"
#include "draw_icon/logo_svg.h"

namespace {

using kavri::tools::PngIcon;

bool report_error(const kavri::Error& error) {
    std::fprintf(stderr, "draw_icon: %s\n", error.description.c_str());
    return false;
}

bool write_or_report(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    auto written = kavri::tools::write_file_bytes(path, bytes);
    if (!written) {
        return report_error(written.error());
    }
    std::printf("%-16s %7zu bytes\n", path.filename().string().c_str(), bytes.size());
    return true;
}

// Leaves unchanged files alone, so the install step sees nothing new on a rebuild.
bool write_if_changed_or_report(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    auto written = kavri::tools::write_file_if_changed(path, bytes);
    return written ? true : report_error(written.error());
}

const PngIcon* find_size(const std::vector<PngIcon>& icons, std::uint32_t size) {
    for (const PngIcon& icon : icons) {
        if (icon.size == size) {
            return &icon;
        }
    }
    return nullptr;
}

int write_product_icons(const std::filesystem::path& folder) {
    using namespace kavri::tools;
    auto ico_images = render_logo_icons(ico_image_sizes);
    auto icns_images = render_logo_icons(icns_image_sizes);
    if (!ico_images || !icns_images) {
        report_error(!ico_images ? ico_images.error() : icns_images.error());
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

int write_hicolor_icons(const std::filesystem::path& theme) {
    using namespace kavri::tools;
    const std::string icon_name = std::string(kavri::config::identifier);
    auto images = render_logo_icons(hicolor_image_sizes);
    if (!images) {
        report_error(images.error());
        return 1;
    }
    bool ok = true;
    for (const PngIcon& image : images.value()) {
        const std::string size = std::to_string(image.size) + "x" + std::to_string(image.size);
        ok = ok && write_if_changed_or_report(theme / size / "apps" / (icon_name + ".png"), image.png);
    }
    const std::string svg = logo_mark_svg();
    const auto* svg_bytes = reinterpret_cast<const std::uint8_t*>(svg.data());
    ok = ok && write_if_changed_or_report(theme / "scalable" / "apps" / (icon_name + ".svg"),
                                          std::span(svg_bytes, svg.size()));
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2) {
        return write_product_icons(argv[1]);
    }
    if (argc == 3 && std::string_view(argv[1]) == "--hicolor") {
        return write_hicolor_icons(argv[2]);
    }
    std::fprintf(stderr, "usage: draw_icon <icons folder>\n       draw_icon --hicolor <theme folder>\n");
    return 2;
}
