// Times the asset server answering the page's script bundle against plain
// libbrotli decoding of the same stored stream, so the cost of everything the
// server adds (lookup, windowed decoding, content type, response) shows up
// as a ratio measured in one run. Usage: kavri-asset-bench [rounds] [per-round]

#include <brotli/decode.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "assets/asset_server.h"
#include "assets/embedded_asset_table.h"
#include "shell/app_origin.h"

namespace {

using Clock = std::chrono::steady_clock;
using kavri::assets::StoredAsset;

std::optional<StoredAsset> find_script_bundle(const kavri::assets::AssetTable& table) {
    std::optional<StoredAsset> bundle;
    for (const StoredAsset& entry : table.assets().entries()) {
        if (!entry.key.ends_with(".js")) continue;
        if (bundle) return std::nullopt;  // more than one script: which one would be ambiguous
        bundle = entry;
    }
    return bundle;
}

// The plain decoder as a caller that knows the decoded size would use it:
// one call into one buffer of exactly that size.
bool plain_decode(std::span<const std::uint8_t> stored, std::vector<std::uint8_t>& out) {
    std::size_t decoded_size = out.size();
    const BrotliDecoderResult result =
        BrotliDecoderDecompress(stored.size(), stored.data(), &decoded_size, out.data());
    return result == BROTLI_DECODER_RESULT_SUCCESS && decoded_size == out.size();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

double microseconds_since(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

int positive_argument(int argc, char** argv, int index, int fallback) {
    if (argc <= index) return fallback;
    const int value = std::atoi(argv[index]);
    return value > 0 ? value : fallback;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = positive_argument(argc, argv, 1, 20);
    const int per_round = positive_argument(argc, argv, 2, 25);

    const kavri::assets::AssetTable& table = kavri::assets::embedded_asset_table();
    const std::optional<StoredAsset> bundle = find_script_bundle(table);
    if (!bundle) {
        std::fprintf(stderr, "kavri-asset-bench: the table has no single .js entry\n");
        return 1;
    }
    const kavri::assets::AssetServer server(table, std::string(kavri::shell::application_origin));
    const kavri::assets::AssetRequest request{std::string(kavri::shell::application_origin) +
                                              std::string(bundle->key)};

    // The decoded size comes from one untimed answer, which also checks that
    // both ways give the same bytes before anything is timed.
    const kavri::assets::AssetResponse reference = server.answer(request);
    std::vector<std::uint8_t> buffer(reference.body.size());
    if (reference.status != 200 || !plain_decode(bundle->stored, buffer) ||
        !std::equal(buffer.begin(), buffer.end(), reference.body.begin(),
                    [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); })) {
        std::fprintf(stderr, "kavri-asset-bench: the server and plain libbrotli disagree on %.*s\n",
                     static_cast<int>(bundle->key.size()), bundle->key.data());
        return 1;
    }

    // Interleaved rounds, alternating which side goes first, so drift in the
    // machine's load falls on both sides alike.
    std::vector<double> server_us;
    std::vector<double> plain_us;
    std::size_t sink = 0;  // keeps the work observable
    for (int round = 0; round < rounds; ++round) {
        for (int side = 0; side < 2; ++side) {
            const bool server_turn = (side == 0) == (round % 2 == 0);
            for (int i = 0; i < per_round; ++i) {
                const Clock::time_point start = Clock::now();
                if (server_turn) {
                    sink += server.answer(request).body.size();
                    server_us.push_back(microseconds_since(start));
                } else {
                    sink += plain_decode(bundle->stored, buffer) ? buffer.size() : 0;
                    plain_us.push_back(microseconds_since(start));
                }
            }
        }
    }
    if (sink != 2 * static_cast<std::size_t>(rounds) * per_round * buffer.size()) {
        std::fprintf(stderr, "kavri-asset-bench: a timed decode failed\n");
        return 1;
    }

    const double decoded_mb = static_cast<double>(buffer.size()) / 1e6;
    const double server_median = median(server_us);
    const double plain_median = median(plain_us);
    std::printf("asset %.*s: %zu bytes stored, %zu bytes decoded; %d rounds x %d each, interleaved\n",
                static_cast<int>(bundle->key.size()), bundle->key.data(), bundle->stored.size(), buffer.size(),
                rounds, per_round);
    std::printf("  AssetServer::answer   median %9.1f us  %8.1f MB/s (decoded)\n", server_median,
                decoded_mb / (server_median / 1e6));
    std::printf("  BrotliDecoderDecompress median %7.1f us  %8.1f MB/s (decoded)\n", plain_median,
                decoded_mb / (plain_median / 1e6));
    std::printf("  ratio answer / plain decode: %.2f\n", server_median / plain_median);
    return 0;
}
