/*
 * Hashes a script with OpenSSL and wraps the Base64 digest in the quoted form that a content
 * security policy expects.
 */
#include "script_source_hash.h"

#include <openssl/evp.h>

#include <array>

namespace kavri::embed_assets {

Result<std::string> script_source_hash(std::string_view script) {
    std::array<unsigned char, 32> digest{};
    unsigned int digest_size = 0;
    if (EVP_Digest(script.data(), script.size(), digest.data(), &digest_size, EVP_sha256(),
                   nullptr) != 1 ||
        digest_size != digest.size()) {
        return Error{"SHA-256 of the script failed"};
    }
    // 32 bytes give 44 Base64 characters plus the terminating NUL that
    // EVP_EncodeBlock writes.
    std::array<unsigned char, 45> base64{};
    // The returned length is 44 and leaves out the NUL, so passing it on keeps that byte out of
    // the string.
    const int base64_size = EVP_EncodeBlock(base64.data(), digest.data(), digest.size());
    return "'sha256-" + std::string(reinterpret_cast<const char*>(base64.data()), base64_size) + "'";
}

}  // namespace kavri::embed_assets
