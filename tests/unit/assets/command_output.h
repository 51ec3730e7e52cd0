#pragma once
// Runs a shell command for a test and collects what it prints.

#include <optional>
#include <string>

namespace kavri::assets::testing {

// The command's standard output, or nothing when it cannot run or exits
// with a status other than 0.
std::optional<std::string> command_output(const std::string& command);

// "'sha256-" + Base64 of the file's SHA-256 + "'", computed by the openssl
// and base64 command-line tools, independently of the generator.
std::optional<std::string> openssl_script_hash(const std::string& path);

}  // namespace kavri::assets::testing
