/*
 * Runs a shell command and collects its output, and uses that to get a script's source hash from
 * command-line tools.
 */
#include "command_output.h"

#include <array>
#include <cstdio>

namespace kavri::assets::testing {

std::optional<std::string> command_output(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string output;
    std::array<char, 4096> buffer{};
    std::size_t count = 0;
    while ((count = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), count);
    // Closing the pipe waits for the command and yields its status, so output already read is
    // dropped if the command failed.
    if (pclose(pipe) != 0) return std::nullopt;
    return output;
}

std::optional<std::string> openssl_script_hash(const std::string& path) {
    // A 32-byte digest gives 44 Base64 characters with padding. Without -w0 a line break would
    // follow and the length would be 45.
    std::optional<std::string> base64 =
        command_output("openssl dgst -sha256 -binary '" + path + "' | base64 -w0");
    // The pipe's status is base64's, so a failed digest shows as a short text.
    if (!base64 || base64->size() != 44) return std::nullopt;
    return "'sha256-" + *base64 + "'";
}

}  // namespace kavri::assets::testing
