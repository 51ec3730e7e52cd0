/*
 * Reduces a request URL to a relative file name.
 */
#include "assets/request_name.h"

#include "assets/percent_decode.h"
#include "text/utf8_repair.h"

namespace kavri::assets {

std::string request_name(std::string_view url, std::string_view origin) {
    const std::string_view without_query = url.substr(0, url.find_first_of("?#"));

    std::string_view path;
    if (without_query.starts_with(origin)) path = without_query.substr(origin.size());

    if (path.ends_with('/')) path.remove_suffix(1);

    std::string name = text::repair_utf8(percent_decode(path));
    if (name.empty()) return "index.html";
    if (name.front() == '/') name.erase(0, 1);
    return name;
}

}  // namespace kavri::assets
