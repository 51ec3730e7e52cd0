#pragma once
// The raw header block that WebView2 takes with a custom response: one
// "Name: value" line per header. Platform-neutral.

#include <string>
#include <string_view>
#include <vector>

#include "assets/asset_response.h"

namespace kavri::shell::win32 {

std::string response_header_block(const std::vector<assets::ResponseHeader>& headers);

// The reason phrase that goes with the asset server's statuses.
std::string_view reason_phrase(int status);

}  // namespace kavri::shell::win32
