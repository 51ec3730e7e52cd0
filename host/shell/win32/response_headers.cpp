/*
 * Builds the header block and reason phrase that answer_from_assets widens and passes to WebView2
 * with each response.
 */
#include "shell/win32/response_headers.h"

namespace kavri::shell::win32 {

std::string response_header_block(const std::vector<assets::ResponseHeader>& headers) {
    std::string block;
    for (const assets::ResponseHeader& header : headers) {
        // The break goes before each header but the first, so two give "A: 1\r\nB: 2" with nothing
        // trailing.
        if (!block.empty()) block += "\r\n";
        block += header.name + ": " + header.value;
    }
    return block;
}

std::string_view reason_phrase(int status) {
    switch (status) {
        case 200: return "OK";
        case 500: return "Internal Server Error";
        default: return "";
    }
}

}  // namespace kavri::shell::win32
