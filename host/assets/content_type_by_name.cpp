/*
 * Maps the extension of a name to a type by a linear search through a small constant table, with
 * HTML as the default.
 */
#include "assets/content_type_by_name.h"

#include <array>
#include <utility>

namespace kavri::assets {

namespace {

using ExtensionType = std::pair<std::string_view, std::string_view>;

constexpr std::array<ExtensionType, 16> types_by_extension{{
    {"css", "text/css"},
    {"less", "text/css"},
    {"sass", "text/css"},
    {"styl", "text/css"},
    {"csv", "text/csv"},
    {"html", "text/html"},
    {"ico", "image/vnd.microsoft.icon"},
    {"js", "text/javascript"},
    {"mjs", "text/javascript"},
    {"json", "application/json"},
    {"jsonld", "application/ld+json"},
    {"mp4", "video/mp4"},
    {"bin", "application/octet-stream"},
    {"rtf", "application/rtf"},
    {"svg", "image/svg+xml"},
    {"txt", "text/plain"},
}};

}  // namespace

std::string_view content_type_by_name(std::string_view request_name) {
    const std::size_t last_dot = request_name.rfind('.');
    // "app.min.js" gives "js", and "about" gives "about", which is not in the table. A name
    // without a dot that equals an entry, such as "css", gets that entry's type.
    const std::string_view extension =
        last_dot == std::string_view::npos ? request_name : request_name.substr(last_dot + 1);
    for (const auto& [known_extension, type] : types_by_extension) {
        if (extension == known_extension) return type;
    }
    // A name ending in a dot has an empty extension and lands here too.
    return "text/html";
}

}  // namespace kavri::assets
