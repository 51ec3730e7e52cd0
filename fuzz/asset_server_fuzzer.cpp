// The asset server's whole answer for any request URL. Whatever the URL, the
// answer is never a 404: it is status 200 with the exact bytes of one entry of
// the table and a content type that the sniffer or the name gives, or, only
// when even the index page cannot be read, the 500 "asset not found: " text.
// The entries are decoded here with libbrotli itself, not with our decoder.

#include <brotli/decode.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "assets/asset_server.h"
#include "assets/content_sniffer.h"
#include "assets/content_type_by_name.h"
#include "assets/embedded_asset_table.h"
#include "assets/request_name.h"
#include "text/utf8_repair.h"

namespace kavri::fuzz {
const assets::AssetTable& fixture_asset_table();
}

namespace {

using namespace kavri::assets;

const std::string origin = "kavri://localhost";

void require(bool condition) {
    if (!condition) std::abort();
}

std::string libbrotli_decode(std::span<const std::uint8_t> stream) {
    std::string out;
    BrotliDecoderState* decoder = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
    std::size_t available_in = stream.size();
    const std::uint8_t* next_in = stream.data();
    BrotliDecoderResult result = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
    while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
        std::uint8_t buffer[65536];
        std::size_t available_out = sizeof buffer;
        std::uint8_t* next_out = buffer;
        result = BrotliDecoderDecompressStream(decoder, &available_in, &next_in, &available_out, &next_out, nullptr);
        out.append(reinterpret_cast<const char*>(buffer), sizeof buffer - available_out);
    }
    BrotliDecoderDestroyInstance(decoder);
    require(result == BROTLI_DECODER_RESULT_SUCCESS && available_in == 0);
    return out;
}

// A table with what each of its entries may be served as.
class Served {
public:
    Served(const AssetTable& table, std::optional<std::string> damaged_key = std::nullopt)
        : slots_(table.assets().slots().begin(), table.assets().slots().end()) {
        for (StoredAsset& slot : slots_) {
            if (slot.key.empty()) continue;
            if (slot.key == damaged_key) {
                // Without its last byte the stream is cut short: a damaged entry.
                slot.stored = slot.stored.first(slot.stored.size() - 1);
                continue;
            }
            const std::string decoded = libbrotli_decode(slot.stored);
            // Pages go out as valid UTF-8, everything else exactly as stored.
            bodies_.insert(std::string(slot.key).ends_with(".html") ? kavri::text::repair_utf8(decoded) : decoded);
            has_index_page_ = has_index_page_ || slot.key == "/index.html";
        }
        table_.emplace(AssetMap{table.assets().seed(), slots_}, table.global_source_hashes(),
                       table.page_source_hashes());
        server_.emplace(*table_, origin);
    }

    void check(const std::string& url) const {
        const AssetResponse response = server_->answer({url});
        const std::string name = request_name(url, origin);
        if (response.status == 500) {
            require(!has_index_page_);
            require(response.headers == std::vector<ResponseHeader>{{"Content-Type", "text/plain"},
                                                                    {"Access-Control-Allow-Origin", origin}});
            require(response.body == "asset not found: " + name);
            return;
        }
        require(response.status == 200);
        require(bodies_.contains(response.body));
        require(response.headers.size() == 2);
        require(response.headers[0] == ResponseHeader{"Access-Control-Allow-Origin", origin});
        require(response.headers[1].name == "Content-Type");
        const std::string& type = response.headers[1].value;
        const auto sniffed = sniff_content_type(response.body);
        require(type == content_type_by_name(name) || (sniffed && type == *sniffed && type != "text/plain"));
    }

private:
    std::vector<StoredAsset> slots_;
    std::optional<AssetTable> table_;
    std::optional<AssetServer> server_;
    std::set<std::string> bodies_;
    bool has_index_page_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The shipped page, the fixture files that show every lookup rule, and
    // the fixture files with a damaged index page, which leads to the 500.
    static const Served shipped(embedded_asset_table());
    static const Served fixture(kavri::fuzz::fixture_asset_table());
    static const Served without_index(kavri::fuzz::fixture_asset_table(), "/index.html");

    const std::string url(reinterpret_cast<const char*>(data), size);
    shipped.check(url);
    fixture.check(url);
    without_index.check(url);
    return 0;
}
