#pragma once
// The content-security-policy source expression that allows one script.

#include <string>
#include <string_view>

#include "result.h"

namespace kavri::embed_assets {

// "'sha256-" + the standard Base64 of the SHA-256 digest of `script` + "'":
// 53 characters.
Result<std::string> script_source_hash(std::string_view script);

}  // namespace kavri::embed_assets
