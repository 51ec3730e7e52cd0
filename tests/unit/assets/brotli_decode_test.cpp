/*
 * Checks brotli_decode against streams made here with the Brotli encoder. Whole streams must give
 * back their content, while streams that are cut, extended or not Brotli must fail. The last test
 * repeats decodes with one shared DecoderScratch and varying size hints, to show that neither
 * leftover state nor a wrong hint changes the result and that the scratch's memory settles after
 * one round.
 */
#include "assets/brotli_decode.h"

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace kavri::assets {
namespace {

std::vector<std::uint8_t> compress(const std::string& content) {
    std::vector<std::uint8_t> stream(BrotliEncoderMaxCompressedSize(content.size()));
    // Goes in as the buffer's capacity and comes back as the number of bytes written, to which the
    // stream is then cut.
    std::size_t size = stream.size();
    const bool ok = BrotliEncoderCompress(BROTLI_MAX_QUALITY, 22, BROTLI_MODE_GENERIC, content.size(),
                                          reinterpret_cast<const std::uint8_t*>(content.data()),
                                          &size, stream.data());
    EXPECT_TRUE(ok);
    stream.resize(size);
    return stream;
}

// Bytes that compress poorly, so the stream spans several 4,096-byte input
// windows, and text that compresses well, so the output spans many windows.
std::string random_bytes(std::size_t size) {
    // The seed is fixed and the standard defines this generator's output, so each run compresses
    // the same bytes.
    std::mt19937 generator(42);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(generator() & 0xFF);
    return bytes;
}

std::string repeated_text(std::size_t size) {
    std::string text;
    while (text.size() < size) text += "the rule of three: a : b = c : d\n";
    // The loop may overshoot by part of a line; this cuts the text to the exact size.
    text.resize(size);
    return text;
}

TEST(BrotliDecode, RestoresTheContentOfWholeStreamsOfAnySize) {
    // 4,096 and 4,097 lie on either side of a window boundary. The random content is 12,305 bytes,
    // 17 more than three windows, so its last window is only partly filled.
    const std::string contents[] = {
        "",
        "x",
        repeated_text(4096),
        repeated_text(4097),
        repeated_text(400000),
        random_bytes(3 * 4096 + 17),
    };
    for (const std::string& content : contents) {
        const Result<std::string> decoded = brotli_decode(compress(content));
        ASSERT_TRUE(decoded) << decoded.error().description;
        EXPECT_EQ(decoded.value(), content) << "size " << content.size();
    }
}

TEST(BrotliDecode, FailsOnDamagedTruncatedOrOverlongStreams) {
    const std::vector<std::uint8_t> good = compress(random_bytes(10000));
    const std::vector<std::uint8_t> text_stream = compress(repeated_text(20000));

    struct Case {
        const char* what;
        std::vector<std::uint8_t> stream;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"cut after one byte", {good.begin(), good.begin() + 1}});
    cases.push_back({"cut in the middle", {good.begin(), good.begin() + good.size() / 2}});
    cases.push_back({"last byte missing", {good.begin(), good.end() - 1}});
    cases.push_back({"text stream cut", {text_stream.begin(), text_stream.end() - 1}});
    std::vector<std::uint8_t> followed_by_junk = good;
    // The stream before this byte is complete, so a decoder that stops at the end mark without
    // checking for leftover input would accept it.
    followed_by_junk.push_back(0x00);
    cases.push_back({"bytes after the end", followed_by_junk});
    // A second valid stream counts as leftover input too; the two are not decoded one after the
    // other and joined.
    std::vector<std::uint8_t> two_streams = text_stream;
    two_streams.insert(two_streams.end(), text_stream.begin(), text_stream.end());
    cases.push_back({"two streams", two_streams});
    // Not Brotli at all.
    const std::string text = "not a brotli stream";
    cases.push_back({"plain text", {text.begin(), text.end()}});

    for (const Case& c : cases) {
        EXPECT_FALSE(brotli_decode(c.stream)) << c.what;
    }
}

// One scratch lends its memory to every decode of a server, damaged streams
// and decodes with a wrong size hint included: no decode may see another's
// state, and after the first round the scratch must not grow any more.
TEST(BrotliDecode, GivesTheSameBytesWithAScratchUsedByEveryDecode) {
    struct Case {
        const char* what;
        std::string content;
        std::size_t decoded_size;  // the size the table would carry (0: unknown)
        bool damaged;
    };
    const std::string big = repeated_text(400000);
    const std::string noise = random_bytes(3 * 4096 + 17);
    // The hint is not a limit: 10 must still give all 400,000 bytes. Nor is it the result's
    // length: 24,610 for the noise must still give 12,305. The cut stream stands before others so
    // that they run on a scratch whose last decode failed.
    const Case cases[] = {
        {"big text, exact size", big, big.size(), false},
        {"noise, exact size", noise, noise.size(), false},
        {"big text, cut", big, big.size(), true},
        {"small text, size unknown", "x", 0, false},
        {"big text, size too small", big, 10, false},
        {"noise, size too large", noise, noise.size() * 2, false},
        {"empty", "", 0, false},
    };
    DecoderScratch scratch;
    std::size_t held_after_first_round = 0;
    for (int round = 0; round < 3; ++round) {
        for (const Case& c : cases) {
            std::vector<std::uint8_t> stream = compress(c.content);
            if (c.damaged) stream.pop_back();
            const Result<std::string> decoded = brotli_decode(stream, c.decoded_size, &scratch);
            if (c.damaged) {
                EXPECT_FALSE(decoded) << c.what;
                // A failed result has no value to compare.
                continue;
            }
            ASSERT_TRUE(decoded) << c.what << ": " << decoded.error().description;
            EXPECT_EQ(decoded.value(), c.content) << c.what << " (round " << round << ")";
        }
        if (round == 0) held_after_first_round = scratch.held_bytes();
        // In the first round this compares the value with itself; rounds two and three do the real
        // checking.
        EXPECT_EQ(scratch.held_bytes(), held_after_first_round) << "round " << round;
    }
    // Without this, a decoder that ignored the scratch would pass, since 0 equals 0 in each round.
    EXPECT_GT(held_after_first_round, 0u);
}

}  // namespace
}  // namespace kavri::assets
