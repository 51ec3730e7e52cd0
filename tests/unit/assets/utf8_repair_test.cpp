/*
 * Tests the two steps that turn an encoded path into valid text: percent decoding, which yields
 * raw bytes, and UTF-8 repair, which replaces ill-formed bytes with U+FFFD. Both are checked
 * against tables of hand-written cases. The repair is also compared with Python's decoder over a
 * large generated set of short sequences, which are passed to it as lines of hex through a
 * temporary file. That last test needs python3 on the path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "assets/percent_decode.h"
#include "command_output.h"
#include "text/utf8_repair.h"

namespace kavri::assets {
namespace {

// A `std::string`, so that `+` can join copies of it. Joining also keeps a following letter such
// as "b" or "d" out of the hex escape, which would otherwise take it as a further digit.
const std::string fffd = "\xEF\xBF\xBD";

// A percent sign is consumed only together with two hex digits. In "%%41" the first one is
// followed by "%4", so it stays, and "%41" then becomes "A", giving "%A". A plus sign is not
// turned into a space.
TEST(PercentDecode, DecodesTwoHexDigitsAndKeepsEveryOtherPercent) {
    struct Case {
        std::string text;
        std::string bytes;
    };
    const Case cases[] = {
        {"index%2Ehtml", "index.html"},
        {"%2e%2E", ".."},
        {"%41%62", "Ab"},
        {"%C3%A9", "\xC3\xA9"},
        {"%00", std::string(1, '\0')},
        {"%FF", "\xFF"},                 // bytes, not yet checked as UTF-8
        {"%", "%"},
        {"%4", "%4"},
        {"%%41", "%A"},
        {"%G1%1G", "%G1%1G"},
        {"100%", "100%"},
        {"a%2", "a%2"},
        {"%252F", "%2F"},                // decoded once only
        {"+ stays", "+ stays"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(percent_decode(c.text), c.bytes) << "text: " << c.text;
    }
}

TEST(RepairUtf8, ReplacesEachMaximalIllFormedSubpartWithOneReplacementCharacter) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    // Bytes that form a correct start of a sequence are replaced together: E2 82 could begin a
    // three-byte character, so "E2 82 x" gives one U+FFFD and then "x". In E0 80 AF the byte 80
    // may not follow E0, so no two bytes belong together and three replacements result. The zero
    // byte needs an explicit length, since a plain literal would end at it.
    const Case cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        // The example of the Unicode standard (chapter 3, "U+FFFD substitution
        // of maximal subparts"): 61 F1 80 80 E1 80 C2 62 80 63 80 BF 64.
        {"\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
         "a" + fffd + fffd + fffd + "b" + fffd + "c" + fffd + fffd + "d"},
        {"\xC0\xAF", fffd + fffd},              // overlong: C0 never starts a sequence
        {"\xE0\x80\xAF", fffd + fffd + fffd},   // overlong three-byte form
        {"\xED\xA0\x80", fffd + fffd + fffd},   // surrogate
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},  // above U+10FFFF
        {"\xF5", fffd},
        {"\xE2\x82", fffd},                     // truncated at the end
        {"\xE2\x82x", fffd + "x"},
        {std::string("\x00", 1), std::string("\x00", 1)},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text::repair_utf8(c.bytes), c.text);
    }
}

std::string to_hex(const std::string& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        // Where `char` is signed, a byte such as E2 is negative and would give a negative index
        // without the cast. With it, E2 is split into 14 and 2 and written as "e2".
        hex += digits[static_cast<unsigned char>(c) >> 4];
        hex += digits[static_cast<unsigned char>(c) & 0x0F];
    }
    return hex;
}

// Every sequence of up to two bytes, and three- and four-byte sequences built
// from each lead byte and the boundary values of the continuation ranges.
std::vector<std::string> byte_sequences() {
    std::vector<std::string> sequences;
    for (int a = 0; a < 256; ++a) {
        sequences.push_back(std::string(1, static_cast<char>(a)));
        // The brace list builds the string from exactly these characters, so zero bytes are kept.
        for (int b = 0; b < 256; ++b) sequences.push_back({static_cast<char>(a), static_cast<char>(b)});
    }
    // The values lie on both sides of the limits for continuation bytes, such as 7F and 80 or BF
    // and C0. 8F/90 and 9F/A0 are included because the second byte has a narrower range after E0,
    // ED, F0 and F4.
    const int boundaries[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC2, 0xE1, 0xF1, 0xFF};
    for (int lead = 0xC0; lead < 256; ++lead) {
        for (const int b : boundaries) {
            for (const int c : boundaries) {
                sequences.push_back({static_cast<char>(lead), static_cast<char>(b), static_cast<char>(c)});
                for (const int d : boundaries) {
                    // Only leads from F0 upwards get a fourth byte. Together this makes 65,792
                    // sequences of one or two bytes, 64 * 14 * 14 = 12,544 of three and 16 * 14 *
                    // 14 * 14 = 43,904 of four.
                    if (lead >= 0xF0) {
                        sequences.push_back({static_cast<char>(lead), static_cast<char>(b),
                                             static_cast<char>(c), static_cast<char>(d)});
                    }
                }
            }
        }
    }
    return sequences;
}

// Python's "replace" error handler follows the same maximal-subpart practice,
// so it serves as the reference decoder.
TEST(RepairUtf8, AgreesWithPythonsDecoderOnShortSequences) {
    const std::vector<std::string> sequences = byte_sequences();
    const std::filesystem::path input =
        std::filesystem::temp_directory_path() / ("kavri_utf8_cases_" + std::to_string(::getpid()));
    {
        // Hex keeps one sequence per line even when it contains a newline byte. The enclosing
        // block closes the stream, so the data is on disk before python3 opens the file.
        std::ofstream out(input);
        for (const std::string& sequence : sequences) out << to_hex(sequence) << '\n';
    }
    // Python does not accept a `for` statement after `import sys;` on the same line, so a real
    // newline is passed inside the shell's double quotes. Each input line yields one output line:
    // the repaired text, again as UTF-8 in hex.
    const std::string command =
        "python3 -c \"import sys\n"
        "for line in sys.stdin: print(bytes.fromhex(line.strip()).decode('utf-8', 'replace')"
        ".encode('utf-8').hex())\" < " + input.string();
    const std::optional<std::string> output = testing::command_output(command);
    // Removed before the assertion, which would leave the test and the file behind.
    std::filesystem::remove(input);
    ASSERT_TRUE(output) << "python3 did not run";

    std::vector<std::string> expected;
    std::istringstream lines(*output);
    for (std::string line; std::getline(lines, line);) expected.push_back(line);
    // The loop uses one index for both lists, so their lengths have to agree first.
    ASSERT_EQ(expected.size(), sequences.size());
    int mismatches = 0;
    // Stops after ten mismatches, because a single wrong rule can affect thousands of sequences.
    for (std::size_t i = 0; i < sequences.size() && mismatches < 10; ++i) {
        const std::string actual = to_hex(text::repair_utf8(sequences[i]));
        if (actual != expected[i]) {
            ++mismatches;
            ADD_FAILURE() << "bytes " << to_hex(sequences[i]) << ": got " << actual
                          << ", python gives " << expected[i];
        }
    }
}

}  // namespace
}  // namespace kavri::assets
