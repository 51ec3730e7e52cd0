// Times the asset server answering the page's script bundle against plain
// libbrotli decoding of the same stored stream into a buffer of the known
// size, so the cost of everything the server adds (lookup, windowed decoding,
// content type, response) shows up as a ratio measured in one run. The
// server's decoder alone is timed too, and so is the decode as it was before
// the decoder had scratch memory of its own, with the minor page faults of
// each: they, not the 4,096-byte windows, are where a decode loses its time.
// Usage: kavri-asset-bench [rounds] [per-round]

#include <brotli/decode.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "assets/asset_server.h"
#include "assets/brotli_decode.h"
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

long minor_faults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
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

    // Four ways to get the same bytes: the server's full answer; the plain
    // decoder; the server's own windowed decoder alone (exact-size result,
    // scratch memory), which tells how much of the gap is decoding and how
    // much the rest of answer(); and that decoder as it ran before, with
    // malloc's memory and a result grown from the stored size.
    kavri::assets::DecoderScratch scratch;
    struct Contender {
        const char* name;
        std::function<std::size_t()> run;
        std::vector<double> us;
        long faults = 0;
    };
    std::vector<Contender> contenders{
        {"AssetServer::answer", [&] { return server.answer(request).body.size(); }, {}},
        {"BrotliDecoderDecompress", [&] { return plain_decode(bundle->stored, buffer) ? buffer.size() : 0; }, {}},
        {"brotli_decode, scratch", [&] {
             const auto decoded = kavri::assets::brotli_decode(bundle->stored, bundle->decoded_size, &scratch);
             return decoded ? decoded.value().size() : 0;
         }, {}},
        {"brotli_decode, malloc", [&] {
             const auto decoded = kavri::assets::brotli_decode(bundle->stored);
             return decoded ? decoded.value().size() : 0;
         }, {}},
    };

    // Interleaved rounds, each starting with a different contender, so drift
    // in the machine's load falls on all alike.
    std::size_t sink = 0;  // keeps the work observable
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t turn = 0; turn < contenders.size(); ++turn) {
            Contender& contender = contenders[(turn + static_cast<std::size_t>(round)) % contenders.size()];
            const long faults_before = minor_faults();
            for (int i = 0; i < per_round; ++i) {
                const Clock::time_point start = Clock::now();
                sink += contender.run();
                contender.us.push_back(microseconds_since(start));
            }
            contender.faults += minor_faults() - faults_before;
        }
    }
    if (sink != contenders.size() * static_cast<std::size_t>(rounds) * per_round * buffer.size()) {
        std::fprintf(stderr, "kavri-asset-bench: a timed decode failed\n");
        return 1;
    }

    const double decoded_mb = static_cast<double>(buffer.size()) / 1e6;
    std::printf("asset %.*s: %zu bytes stored, %zu bytes decoded; %d rounds x %d each, interleaved\n",
                static_cast<int>(bundle->key.size()), bundle->key.data(), bundle->stored.size(), buffer.size(),
                rounds, per_round);
    std::vector<double> medians;
    for (const Contender& contender : contenders) {
        medians.push_back(median(contender.us));
        const double faults_per_call = static_cast<double>(contender.faults) / static_cast<double>(contender.us.size());
        std::printf("  %-24s median %9.1f us  %8.1f MB/s (decoded)  %6.1f minor faults per call\n", contender.name,
                    medians.back(), decoded_mb / (medians.back() / 1e6), faults_per_call);
    }
    std::printf("  ratio answer / plain decode: %.2f\n", medians[0] / medians[1]);
    std::printf("  ratio brotli_decode with scratch / plain decode: %.2f\n", medians[2] / medians[1]);
    std::printf("  ratio brotli_decode with malloc (as before) / plain decode: %.2f\n", medians[3] / medians[1]);
    std::printf("  decoder scratch kept mapped between requests: %zu KiB\n", scratch.held_bytes() / 1024);
    std::printf("  The 4,096-byte windows cost a few per cent; a decode that takes its memory from malloc\n"
                "  gives the ring buffer and the result back to the kernel after each request and faults\n"
                "  them in again on the next one. Scratch memory that stays mapped and a result of the\n"
                "  decoded size from the table avoid that.\n");
    return 0;
}
