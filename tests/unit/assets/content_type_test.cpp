/*
 * Checks the two ways of finding a content type and how they combine. sniff_content_type looks at
 * the leading bytes and may find nothing; content_type_by_name looks at the extension and falls
 * back to "text/html". content_type puts them in order: a ".svg" name decides at once, then a
 * signature other than plain text, then the name.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "assets/content_sniffer.h"
#include "assets/content_type.h"
#include "assets/content_type_by_name.h"

namespace kavri::assets {
namespace {

using namespace std::string_literals;

// Spelled in capitals so that the helpers below can derive other spellings. "<!--" has no letters
// and stays the same in each.
const std::string html_patterns[] = {
    "<!DOCTYPE HTML", "<HTML", "<HEAD", "<SCRIPT", "<IFRAME", "<H1", "<DIV", "<FONT", "<TABLE",
    "<A", "<STYLE", "<TITLE", "<B", "<BODY", "<BR", "<P", "<!--",
};

std::string lower(std::string text) {
    // The cast to unsigned char is required: std::tolower is undefined for negative values, which
    // a plain char can hold.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Every other letter lowered: "<hTmL".
std::string mixed_case(std::string text) {
    // Lowers the characters at indexes 0, 2, 4 and so on, so "<HTML" becomes "<HtMl".
    for (std::size_t i = 0; i < text.size(); i += 2) {
        text[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    }
    return text;
}

TEST(ContentSniffer, RecognisesEachHtmlPatternInAnyCaseAfterWhitespaceFollowedBySpaceOrBracket) {
    for (const std::string& pattern : html_patterns) {
        for (const std::string& spelled : {pattern, lower(pattern), mixed_case(pattern)}) {
            // The second lead holds the five bytes that count as white space: space, tab, line
            // feed, carriage return and form feed.
            for (const std::string& lead : {""s, " \t\n\r\x0C"s}) {
                for (const std::string& end : {" x"s, ">"s}) {
                    EXPECT_EQ(sniff_content_type(lead + spelled + end), "text/html")
                        << "bytes: " << lead + spelled + end;
                }
            }
        }
    }
}

// Some patterns begin with another one, as "<BODY" does with "<B". The bare "<BODY" must not pass
// as "<B" either, because the byte after the shorter pattern is "O" and not a terminator.
TEST(ContentSniffer, RejectsHtmlPatternsWithoutTheirTerminatorOrAfterOtherLeadingBytes) {
    for (const std::string& pattern : html_patterns) {
        for (const std::string& bytes : {
                 pattern,                  // the terminating byte is required
                 pattern + "\n",           // only a space or ">" terminates
                 pattern + "/",
                 pattern + "x>",
                 "\x0B" + pattern + ">",   // vertical tab is no white space here
                 "x" + pattern + ">",
                 "\xEF\xBB\xBF" + pattern + ">",  // a byte-order mark is not skipped
             }) {
            // Rules out only "text/html", since another type can be right: the bytes that start
            // with a byte-order mark sniff as "text/plain".
            EXPECT_NE(sniff_content_type(bytes), std::optional<std::string_view>("text/html"))
                << "bytes: " << bytes;
        }
    }
}

TEST(ContentSniffer, RecognisesTheUsualSignatures) {
    struct Case {
        std::string bytes;
        std::optional<std::string_view> type;
    };
    // The s suffix keeps the null bytes, at which a plain literal would end. Some literals are
    // split after a hex escape because the "f" of "ftyp" is itself a hex digit and would be read
    // as part of the number. The box lengths match the data: 0x14 is 20 bytes, which is the
    // length, "ftyp", the major brand, the version and one compatible brand at 4 bytes each.
    const Case cases[] = {
        {"\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR"s, "image/png"},
        {"GIF89a\x01\0"s, "image/gif"},
        {"GIF87a"s, "image/gif"},
        {"\xFF\xD8\xFF\xE0"s, "image/jpeg"},
        {"RIFF\x24\0\0\0WEBPVP8 "s, "image/webp"},
        {"BM\x36\0"s, "image/bmp"},
        {"\0\0\x01\0\x01\0"s, "image/x-icon"},
        {"ID3\x04\0"s, "audio/mpeg"},
        {"OggS\0\x02"s, "application/ogg"},
        {"RIFF\x24\0\0\0WAVEfmt "s, "audio/wave"},
        {"\x1A\x45\xDF\xA3\x9F\x42\x86\x81\x01\x42\x82\x84webm"s, "video/webm"},
        {"\0\0\0\x18" "ftypmp42\0\0\0\0isommp41"s, "video/mp4"},
        {"\0\0\0\x14" "ftypisom\0\0\0\0mp41"s, "video/mp4"},   // brand among the compatible ones
        {"\0\0\0\x14" "ftypqt  \0\0\0\0qt  "s, std::nullopt},  // QuickTime, not MP4
        {"wOFF\0\x01\0\0"s, "font/woff"},
        {"wOF2\0\x01\0\0"s, "font/woff2"},
        {"\0\x01\0\0\0\x0E"s, "font/ttf"},
        {"OTTO\0\x0B"s, "font/otf"},
        {"PK\x03\x04\x14\0"s, "application/zip"},
        {"\x1F\x8B\x08\0"s, "application/x-gzip"},
        {"Rar!\x1A\x07\x01\0"s, "application/x-rar-compressed"},
        {"%PDF-1.7\n"s, "application/pdf"},
        {"%!PS-Adobe-3.0\n"s, "application/postscript"},
        {"MZ\x90\0"s, "application/vnd.microsoft.portable-executable"},
        {"  <?xml version=\"1.0\"?>"s, "text/xml"},
        {"\xEF\xBB\xBFtext"s, "text/plain"},
        {"\xFE\xFF\0t"s, "text/plain"},
        {"\xFF\xFEt\0"s, "text/plain"},
        {"body { color: red; }"s, std::nullopt},
        {"console.log(1)"s, std::nullopt},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\"/>"s, std::nullopt},
        {"GIF8"s, std::nullopt},   // cut short
        {""s, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sniff_content_type(c.bytes), c.type) << "bytes: " << c.bytes;
    }
}

TEST(ContentTypeByName, UsesTheTextAfterTheLastDotCaseSensitively) {
    struct Case {
        std::string name;
        std::string_view type;
    };
    // An unknown extension and an empty one both end at "text/html", so a name alone always gives
    // some type. The type for ".ico" here differs from the sniffer's "image/x-icon", so an icon's
    // type depends on which of the two decides.
    const Case cases[] = {
        {"a.css", "text/css"},
        {"a.less", "text/css"},
        {"a.sass", "text/css"},
        {"a.styl", "text/css"},
        {"a.csv", "text/csv"},
        {"a.html", "text/html"},
        {"favicon.ico", "image/vnd.microsoft.icon"},
        {"assets/index-D1oxfW9g.js", "text/javascript"},
        {"a.mjs", "text/javascript"},
        {"a.json", "application/json"},
        {"a.jsonld", "application/ld+json"},
        {"a.mp4", "video/mp4"},
        {"a.bin", "application/octet-stream"},
        {"a.rtf", "application/rtf"},
        {"favicon.svg", "image/svg+xml"},
        {"a.txt", "text/plain"},
        {"archive.tar.css", "text/css"},   // only the last extension counts
        {"style.css.map", "text/html"},
        {"A.CSS", "text/html"},            // case-sensitive
        {"a.png", "text/html"},            // not in the table
        {"settings", "text/html"},
        {"txt", "text/plain"},             // no ".": the whole name is compared
        {"a.", "text/html"},
        {"", "text/html"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(content_type_by_name(c.name), c.type) << "name: " << c.name;
    }
}

TEST(ContentType, TypesSvgByNameThenLetsASignatureOtherThanPlainTextDecideThenTheName) {
    struct Case {
        std::string name;
        std::string bytes;
        std::string_view type;
    };
    const std::string page = "<!DOCTYPE html><html></html>";
    const std::string png = "\x89PNG\r\n\x1A\n"s;
    // For "bom.css" the byte-order mark sniffs as "text/plain", which is passed over, and the name
    // gives "text/css"; "bom" has no known extension and ends at "text/html". "LOGO.SVG" misses
    // the case-sensitive ".svg" rule, so its bytes are sniffed and the page signature decides. The
    // literal in "bom.css" is split because the "b" of "body" would otherwise extend the hex
    // escape.
    const Case cases[] = {
        {"missing.svg", page, "image/svg+xml"},            // ".svg" is never sniffed
        {"logo.svg", png, "image/svg+xml"},
        {"LOGO.SVG", page, "text/html"},                    // ".svg" is case-sensitive too
        {"settings", page, "text/html"},
        {"script.js", page, "text/html"},                   // a signature beats the name
        {"image.txt", png, "image/png"},
        {"bom.css", "\xEF\xBB\xBF" "body{}", "text/css"},   // "text/plain" does not decide
        {"bom", "\xEF\xBB\xBF" "text", "text/html"},
        {"notes.txt", "plain words", "text/plain"},
        {"style.css", "body{}", "text/css"},
        {"nothing", "", "text/html"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(content_type(c.name, c.bytes), c.type) << "name: " << c.name;
    }
}

}  // namespace
}  // namespace kavri::assets
