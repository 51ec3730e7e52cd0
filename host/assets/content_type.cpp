/*
 * Tries the bytes first and the name second, except for SVG names.
 */
#include "assets/content_type.h"

#include "assets/content_sniffer.h"
#include "assets/content_type_by_name.h"

namespace kavri::assets {

std::string_view content_type(std::string_view request_name, std::string_view bytes) {
    // An SVG file opening with "<?xml" would otherwise be sniffed as "text/xml".
    if (!request_name.ends_with(".svg")) {
        const auto sniffed = sniff_content_type(bytes);
        if (sniffed && *sniffed != "text/plain") return *sniffed;
    }
    return content_type_by_name(request_name);
}

}  // namespace kavri::assets
