// The content sniffer over arbitrary leading bytes: it must never read past
// what it is given, it decides on the first 1,445 bytes alone, and every
// answer is one of the types it knows.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "assets/content_sniffer.h"
#include "assets/content_type.h"
#include "assets/content_type_by_name.h"

namespace {

using kavri::assets::sniff_content_type;

const std::set<std::string_view> sniffed_types{
    "text/html", "text/xml", "application/pdf", "application/postscript", "text/plain",
    "video/mp4", "video/webm", "image/x-icon", "image/bmp", "image/gif", "image/webp",
    "image/png", "image/jpeg", "audio/basic", "audio/aiff", "audio/mpeg", "application/ogg",
    "audio/midi", "video/avi", "audio/wave", "application/vnd.ms-fontobject", "font/ttf",
    "font/otf", "font/collection", "font/woff", "font/woff2", "application/x-gzip",
    "application/zip", "application/x-rar-compressed", "application/vnd.microsoft.portable-executable",
};

constexpr std::size_t sniff_length = 1445;

void require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An exact-size copy, so that ASan sees any read past the end.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto sniffed = sniff_content_type(bytes);
    if (sniffed) require(sniffed_types.contains(*sniffed));

    // Only the leading bytes decide: cutting the input there, or adding more
    // after it, changes nothing.
    require(sniff_content_type(std::string_view(bytes).substr(0, sniff_length)) == sniffed);
    if (size >= sniff_length) require(sniff_content_type(bytes + "<html>") == sniffed);

    // The served type: a signature other than plain text decides, else the
    // name; names ending in ".svg" are never sniffed.
    for (const std::string_view name : {"file", "x.js", "x.svg", "x.txt"}) {
        const std::string_view type = kavri::assets::content_type(name, bytes);
        if (name.ends_with(".svg")) {
            require(type == "image/svg+xml");
        } else if (sniffed && *sniffed != "text/plain") {
            require(type == *sniffed);
        } else {
            require(type == kavri::assets::content_type_by_name(name));
        }
    }
    return 0;
}
