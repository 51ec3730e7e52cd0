#include "assets/content_sniffer.h"

#include <array>
#include <cstdint>

namespace kavri::assets {

namespace {

using namespace std::string_view_literals;

// The standard looks at no more than this many leading bytes.
constexpr std::size_t sniff_length = 1445;

bool is_whitespace_byte(char c) {
    return c == '\t' || c == '\n' || c == '\x0C' || c == '\r' || c == ' ';
}

char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string_view skip_whitespace(std::string_view bytes) {
    std::size_t start = 0;
    while (start < bytes.size() && is_whitespace_byte(bytes[start])) ++start;
    return bytes.substr(start);
}

constexpr std::array<std::string_view, 17> html_patterns{
    "<!DOCTYPE HTML", "<HTML", "<HEAD", "<SCRIPT", "<IFRAME", "<H1",
    "<DIV", "<FONT", "<TABLE", "<A", "<STYLE", "<TITLE",
    "<B", "<BODY", "<BR", "<P", "<!--",
};

// The patterns are upper case; the standard's masks make exactly their letters
// case-insensitive, which is what comparing in upper case does.
bool starts_with_html_pattern(std::string_view bytes) {
    const std::string_view text = skip_whitespace(bytes);
    for (const std::string_view pattern : html_patterns) {
        if (text.size() <= pattern.size()) continue;  // the terminating byte is required
        bool same = true;
        for (std::size_t i = 0; i < pattern.size() && same; ++i) {
            same = ascii_upper(text[i]) == pattern[i];
        }
        const char terminator = text[pattern.size()];
        if (same && (terminator == ' ' || terminator == '>')) return true;
    }
    return false;
}

struct Signature {
    std::string_view pattern;
    std::string_view mask;  // empty: every byte must match exactly
    std::string_view type;
};

bool matches(std::string_view bytes, const Signature& signature) {
    if (bytes.size() < signature.pattern.size()) return false;
    for (std::size_t i = 0; i < signature.pattern.size(); ++i) {
        const auto mask = signature.mask.empty() ? std::uint8_t{0xFF}
                                                 : static_cast<std::uint8_t>(signature.mask[i]);
        if ((static_cast<std::uint8_t>(bytes[i]) & mask) !=
            static_cast<std::uint8_t>(signature.pattern[i])) {
            return false;
        }
    }
    return true;
}

constexpr std::string_view riff_mask = "\xFF\xFF\xFF\xFF\x00\x00\x00\x00\xFF\xFF\xFF\xFF"sv;

// Byte-order marks say "text" and nothing about the format; they are listed
// so that such files are recognised as text, which then does not decide.
constexpr std::array<Signature, 5> text_signatures{{
    {"%PDF-"sv, {}, "application/pdf"},
    {"%!PS-Adobe-"sv, {}, "application/postscript"},
    {"\xFE\xFF"sv, {}, "text/plain"},
    {"\xFF\xFE"sv, {}, "text/plain"},
    {"\xEF\xBB\xBF"sv, {}, "text/plain"},
}};

constexpr std::array<Signature, 25> binary_signatures{{
    // Images.
    {"\x00\x00\x01\x00"sv, {}, "image/x-icon"},
    {"\x00\x00\x02\x00"sv, {}, "image/x-icon"},
    {"BM"sv, {}, "image/bmp"},
    {"GIF87a"sv, {}, "image/gif"},
    {"GIF89a"sv, {}, "image/gif"},
    {"RIFF\x00\x00\x00\x00WEBPVP"sv, "\xFF\xFF\xFF\xFF\x00\x00\x00\x00\xFF\xFF\xFF\xFF\xFF\xFF"sv,
     "image/webp"},
    {"\x89PNG\r\n\x1A\n"sv, {}, "image/png"},
    {"\xFF\xD8\xFF"sv, {}, "image/jpeg"},
    // Audio and video with a fixed signature; MP4 and WebM need a parse below.
    {".snd"sv, {}, "audio/basic"},
    {"FORM\x00\x00\x00\x00" "AIFF"sv, riff_mask, "audio/aiff"},
    {"ID3"sv, {}, "audio/mpeg"},
    {"OggS\x00"sv, {}, "application/ogg"},
    {"MThd\x00\x00\x00\x06"sv, {}, "audio/midi"},
    {"RIFF\x00\x00\x00\x00" "AVI "sv, riff_mask, "video/avi"},
    {"RIFF\x00\x00\x00\x00WAVE"sv, riff_mask, "audio/wave"},
    // Fonts; an Embedded OpenType file has "LP" after a 34-byte header.
    {"\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
     "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00LP"sv,
     "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
     "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xFF\xFF"sv,
     "application/vnd.ms-fontobject"},
    {"\x00\x01\x00\x00"sv, {}, "font/ttf"},
    {"OTTO"sv, {}, "font/otf"},
    {"ttcf"sv, {}, "font/collection"},
    {"wOFF"sv, {}, "font/woff"},
    {"wOF2"sv, {}, "font/woff2"},
    // Archives. The standard writes RAR's signature as "Rar " + 1A 07 00, but
    // real RAR files (versions 4 and 5) start with "Rar!" 1A 07.
    {"\x1F\x8B\x08"sv, {}, "application/x-gzip"},
    {"PK\x03\x04"sv, {}, "application/zip"},
    {"Rar!\x1A\x07"sv, {}, "application/x-rar-compressed"},
    // Windows executables (DOS header), beyond the standard's list.
    {"MZ"sv, {}, "application/vnd.microsoft.portable-executable"},
}};

std::uint32_t read_big_endian_32(std::string_view bytes, std::size_t at) {
    return (std::uint32_t{static_cast<std::uint8_t>(bytes[at])} << 24) |
           (std::uint32_t{static_cast<std::uint8_t>(bytes[at + 1])} << 16) |
           (std::uint32_t{static_cast<std::uint8_t>(bytes[at + 2])} << 8) |
           std::uint32_t{static_cast<std::uint8_t>(bytes[at + 3])};
}

// An ISO base media file whose "ftyp" box names the "mp4" brand, as major
// brand or among the compatible brands.
bool is_mp4(std::string_view bytes) {
    if (bytes.size() < 12) return false;
    const std::uint32_t box_size = read_big_endian_32(bytes, 0);
    if (box_size < 12 || box_size % 4 != 0 || bytes.size() < box_size) return false;
    if (bytes.substr(4, 4) != "ftyp") return false;
    if (bytes.substr(8, 3) == "mp4") return true;
    for (std::size_t at = 16; at + 3 <= box_size; at += 4) {
        if (bytes.substr(at, 3) == "mp4") return true;
    }
    return false;
}

// An EBML header whose DocType element (ID 42 82) says "webm".
bool is_webm(std::string_view bytes) {
    if (!bytes.starts_with("\x1A\x45\xDF\xA3"sv)) return false;
    for (std::size_t at = 4; at + 1 < bytes.size() && at < 38; ++at) {
        if (bytes[at] != '\x42' || bytes[at + 1] != '\x82') continue;
        std::size_t size_at = at + 2;
        if (size_at >= bytes.size()) return false;
        // The element size is a variable-length integer: its length is the
        // number of leading zero bits of its first byte, plus one.
        const auto first = static_cast<std::uint8_t>(bytes[size_at]);
        std::size_t size_length = 1;
        for (std::uint8_t bit = 0x80; bit != 0 && (first & bit) == 0; bit >>= 1) ++size_length;
        const std::size_t doc_type_at = size_at + size_length;
        return bytes.substr(doc_type_at < bytes.size() ? doc_type_at : bytes.size(), 4) == "webm";
    }
    return false;
}

}  // namespace

std::optional<std::string_view> sniff_content_type(std::string_view bytes) {
    const std::string_view header = bytes.substr(0, sniff_length);

    if (starts_with_html_pattern(header)) return "text/html";
    if (skip_whitespace(header).starts_with("<?xml")) return "text/xml";
    for (const Signature& signature : text_signatures) {
        if (matches(header, signature)) return signature.type;
    }
    if (is_mp4(header)) return "video/mp4";
    if (is_webm(header)) return "video/webm";
    for (const Signature& signature : binary_signatures) {
        if (matches(header, signature)) return signature.type;
    }
    return std::nullopt;
}

}  // namespace kavri::assets
