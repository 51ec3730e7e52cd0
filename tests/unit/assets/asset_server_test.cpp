// The asset server over the fixture table made from tests/fixtures/assets.
// Each fixture file shows one rule:
//   index.html, about.html, about/index.html, docs/index.html: the lookup order
//   notes: no extension and no signature gives "text/html"
//   café.txt: a non-ASCII name, requested percent-encoded
//   bom.css: a byte-order mark sniffs as "text/plain", which does not decide
//   pixel.bin: a PNG signature decides over the name
//   icon.svg: starts with an HTML comment, yet ".svg" is typed by name
//   latin1.html: an invalid UTF-8 byte in a page goes out as U+FFFD
//   app.js: the one script, whose source hash the table carries

#include "assets/asset_server.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "brotli_window_bits.h"
#include "command_output.h"
#include "fixture_asset_table.h"
#include "folder_files.h"
#include "response_printing.h"

namespace kavri::assets {
namespace {

using namespace std::string_literals;

// The server gets this both as the prefix that request URLs are matched against and as the value
// of the Access-Control-Allow-Origin header.
const std::string origin = "kavri://localhost";

// Vector equality is order-sensitive, so this fixes the order of the headers as well as their
// values: origin first, then type.
std::vector<ResponseHeader> ok_headers(std::string_view type) {
    return {{"Access-Control-Allow-Origin", origin}, {"Content-Type", std::string(type)}};
}

// The failure response carries its headers in the opposite order from ok_headers, type first, and
// the comparison depends on that.
std::vector<ResponseHeader> not_found_headers() {
    return {{"Content-Type", "text/plain"}, {"Access-Control-Allow-Origin", origin}};
}

// Pairs the embedded table with the same folder read from disk while the test runs, so expected
// bodies come from the files themselves and not from the table under test.
class FixtureTable : public ::testing::Test {
protected:
    const AssetTable& table = testing::fixture_asset_table();
    // Uses the table's key form, such as "/index.html", so an entry's key can index the map
    // directly.
    const std::map<std::string, std::string> files = testing::read_folder_files(KAVRI_ASSET_FIXTURE_DIR);
};

TEST_F(FixtureTable, HoldsEveryFileOfTheFolderUnderItsKeyAsA22BitWindowStream) {
    std::vector<std::string> keys;
    for (const StoredAsset& entry : table.assets().entries()) {
        keys.push_back(std::string(entry.key));
        EXPECT_EQ(testing::brotli_window_bits(entry.stored), 22) << entry.key;
        const auto decoded = table.get(entry.key);
        ASSERT_TRUE(decoded) << entry.key;
        // Checked before files.at below, which would throw for a key that the folder does not
        // have.
        ASSERT_TRUE(files.contains(std::string(entry.key))) << entry.key;
        EXPECT_EQ(*decoded, files.at(std::string(entry.key))) << entry.key;
        EXPECT_EQ(entry.decoded_size, files.at(std::string(entry.key)).size()) << entry.key;
    }
    std::vector<std::string> folder_keys;
    for (const auto& [key, content] : files) folder_keys.push_back(key);
    // The map iterates in byte order of its keys, so equality demands that the entries come in
    // that same order, with no file left out and none listed twice.
    EXPECT_EQ(keys, folder_keys);
}

// The fallbacks to ".html" and "/index.html" belong to AssetServer. The table itself finds a file
// under its full key or not at all, which is why "/docs" misses although "/docs/index.html"
// exists.
TEST_F(FixtureTable, GetMatchesKeysExactly) {
    // The s suffix keeps the null in the last literal, giving a key of 12 bytes where the real one
    // has 11. A lookup that stopped at the null would wrongly find the page.
    const std::string missing[] = {
        "", "/", "index.html", "/INDEX.HTML", "/index.htm", "/index.html/", "/about/", "/docs",
        "//index.html", "/index.html\0"s,
    };
    for (const std::string& key : missing) EXPECT_FALSE(table.get(key)) << key;
    EXPECT_TRUE(table.get("/caf\xC3\xA9.txt"));
    EXPECT_TRUE(table.get("/about/index.html"));
}

TEST_F(FixtureTable, CarriesTheScriptHashAndNoPerPageHashes) {
    const std::optional<std::string> expected =
        testing::openssl_script_hash(std::string(KAVRI_ASSET_FIXTURE_DIR) + "/app.js");
    ASSERT_TRUE(expected) << "openssl did not run";
    ASSERT_EQ(table.global_source_hashes().size(), 1u);
    EXPECT_EQ(table.global_source_hashes()[0].kind, SourceKind::script);
    EXPECT_EQ(table.global_source_hashes()[0].expression, *expected);
    // The opening quote and "sha256-" take 8 characters, the Base64 of a 32-byte digest takes 44
    // and the closing quote 1, which makes 53.
    EXPECT_EQ(table.global_source_hashes()[0].expression.size(), 53u);
    EXPECT_TRUE(table.page_source_hashes().empty());
    // With no per-page hashes, a key gets just the global one, even "/nothing", which has no file.
    for (const char* key : {"/index.html", "/about.html", "/app.js", "/nothing"}) {
        const std::vector<SourceHash> hashes = table.source_hashes(key);
        ASSERT_EQ(hashes.size(), 1u) << key;
        EXPECT_EQ(hashes[0].expression, *expected) << key;
    }
    EXPECT_TRUE(table.setup());
}

TEST_F(FixtureTable, AnswersEachRequestFromTheFirstKeyThatHasAFile) {
    struct Case {
        std::string url;
        std::string file;  // key of the fixture file whose bytes are the body
        std::string_view type;
    };
    // The order is the name itself, name + ".html", name + "/index.html", then "/index.html". For
    // "/about" the first misses and "/about.html" answers, so "/about/index.html" is reached here
    // by its full path. "..%2Fapp.js" decodes to "../app.js"; its ".." is kept in the key, which
    // matches no file, so the index page answers instead of "/app.js". "caf%E9" is not valid UTF-8
    // once decoded and misses "/café.txt" in the same way.
    const Case cases[] = {
        {"kavri://localhost", "/index.html", "text/html"},
        {"kavri://localhost/", "/index.html", "text/html"},
        {"kavri://localhost/about", "/about.html", "text/html"},           // name + ".html" first
        {"kavri://localhost/about/", "/about.html", "text/html"},
        {"kavri://localhost/about/index.html", "/about/index.html", "text/html"},
        {"kavri://localhost/docs", "/docs/index.html", "text/html"},       // then name + "/index.html"
        {"kavri://localhost/docs/", "/docs/index.html", "text/html"},
        {"kavri://localhost/docs/index", "/docs/index.html", "text/html"},
        {"kavri://localhost/nowhere/deep", "/index.html", "text/html"},    // then the index page
        {"kavri://localhost/notes", "/notes", "text/html"},
        {"kavri://localhost/caf%C3%A9.txt", "/caf\xC3\xA9.txt", "text/plain"},
        {"kavri://localhost/caf%E9.txt", "/index.html", "text/html"},
        {"kavri://localhost/bom.css", "/bom.css", "text/css"},
        {"kavri://localhost/pixel.bin", "/pixel.bin", "image/png"},        // exact bytes, not UTF-8
        {"kavri://localhost/icon.svg", "/icon.svg", "image/svg+xml"},
        {"kavri://localhost/app.js", "/app.js", "text/javascript"},
        {"kavri://localhost/app.js/?v=2#x", "/app.js", "text/javascript"},
        {"kavri://localhost/missing.js", "/index.html", "text/html"},      // sniffed before the name
        {"kavri://localhost/missing.txt", "/index.html", "text/html"},
        {"kavri://localhost/..%2Fapp.js", "/index.html", "text/html"},
        {"kavri://localhost\\app.js", "/app.js", "text/javascript"},
        {"http://kavri.localhost/app.js", "/index.html", "text/html"},     // not our origin
    };
    const AssetServer server(table, origin);
    for (const Case& c : cases) {
        const AssetResponse response = server.answer({c.url});
        EXPECT_EQ(response.status, 200) << c.url;
        EXPECT_EQ(response.headers, ok_headers(c.type)) << c.url;
        // Compares with the raw file bytes, so pages that are already valid UTF-8 and files of
        // other types must pass through unchanged.
        EXPECT_EQ(response.body, files.at(c.file)) << c.url;
    }
}

// The second URL reaches the same file through the ".html" step, so the repair must not depend on
// how the page was found.
TEST_F(FixtureTable, SendsPagesAsValidUtf8) {
    const AssetServer server(table, origin);
    for (const char* url : {"kavri://localhost/latin1.html", "kavri://localhost/latin1"}) {
        const AssetResponse response = server.answer({url});
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.headers, ok_headers("text/html"));
        // The one invalid byte becomes the three bytes EF BF BD, so the body is longer than the
        // file and cannot be compared with the fixture's own bytes.
        EXPECT_EQ(response.body, "<!doctype html><p>caf\xEF\xBF\xBD in Latin-1</p>\n");
    }
}

// A copy of the fixture table in which the stream of `damaged_key` lacks its
// last byte. The copy keeps the slot layout, so every other key still answers.
class DamagedTable {
public:
    // Copies the slots rather than the entries and passes on the same seed, because a key's place
    // in the map depends on both.
    DamagedTable(const AssetTable& original, const std::string& damaged_key)
        : slots_(original.assets().slots().begin(), original.assets().slots().end()) {
        for (StoredAsset& slot : slots_) {
            // Shortens this copy's view of the stream; the original's slot and the bytes
            // themselves stay as they are. The stream must not be empty, or the size would wrap
            // around. A key that matches no slot leaves the copy undamaged.
            if (slot.key == damaged_key) slot.stored = slot.stored.first(slot.stored.size() - 1);
        }
        table_.emplace(AssetMap{original.assets().seed(), slots_}, original.global_source_hashes(),
                       original.page_source_hashes());
    }
    const AssetTable& table() const { return *table_; }

private:
    // Declared before table_, so the slots exist before the table made from them and are destroyed
    // after it.
    std::vector<StoredAsset> slots_;
    // Optional because the table can be built only once the constructor's body has shortened the
    // slot.
    std::optional<AssetTable> table_;
};

TEST_F(FixtureTable, TreatsADamagedStreamLikeAMissingFile) {
    struct Case {
        std::string damaged_key;
        std::string url;
        std::string file;
        std::string_view type;
    };
    // A file that fails to decode passes the request to the next key in the lookup order: with
    // "/about.html" damaged, "/about" goes on to "/about/index.html". The ".svg" row shows that
    // the type follows the requested name even when the index page supplies the body. The last row
    // shows that damage to one file leaves the others alone.
    const Case cases[] = {
        {"/about.html", "kavri://localhost/about", "/about/index.html", "text/html"},
        {"/app.js", "kavri://localhost/app.js", "/index.html", "text/html"},
        {"/icon.svg", "kavri://localhost/icon.svg", "/index.html", "image/svg+xml"},
        {"/index.html", "kavri://localhost/app.js", "/app.js", "text/javascript"},
    };
    for (const Case& c : cases) {
        const DamagedTable damaged(table, c.damaged_key);
        // Makes sure the damage took effect; otherwise the requests below would not test the
        // fallback.
        EXPECT_FALSE(damaged.table().get(c.damaged_key)) << c.damaged_key;
        const AssetResponse response = AssetServer(damaged.table(), origin).answer({c.url});
        EXPECT_EQ(response.status, 200) << c.url;
        EXPECT_EQ(response.headers, ok_headers(c.type)) << c.url;
        EXPECT_EQ(response.body, files.at(c.file)) << c.url;
    }
}

TEST_F(FixtureTable, AnswersAssetNotFoundWhenEvenTheIndexPageFails) {
    struct Case {
        std::string url;
        std::string body;
    };
    // The message names the decoded path without its leading slash, trailing slash, query or
    // fragment: "/settings?x#y" gives "settings". The bare root is reported as "index.html", and
    // an invalid byte as U+FFFD.
    const Case cases[] = {
        {"kavri://localhost/", "asset not found: index.html"},
        {"kavri://localhost/settings?x#y", "asset not found: settings"},
        {"kavri://localhost/caf%E9", "asset not found: caf\xEF\xBF\xBD"},
        {"kavri://localhost/a/b/", "asset not found: a/b"},
    };
    const DamagedTable without_index(table, "/index.html");
    const AssetTable empty_table(AssetMap{}, {}, {});
    // An index page that does not decode and one that does not exist must give the same answer.
    for (const AssetTable* broken : {&without_index.table(), &empty_table}) {
        const AssetServer server(*broken, origin);
        for (const Case& c : cases) {
            const AssetResponse response = server.answer({c.url});
            // The status is 500, not 404: an unknown path normally gets the index page, so
            // arriving here means that page itself could not be served.
            EXPECT_EQ(response.status, 500) << c.url;
            EXPECT_EQ(response.headers, not_found_headers()) << c.url;
            EXPECT_EQ(response.body, c.body) << c.url;
        }
    }
}

TEST_F(FixtureTable, NamesTheOriginItIsGivenInEveryResponse) {
    const std::string windows_origin = "http://kavri.localhost";
    const AssetServer server(table, windows_origin);
    // With the other origin this same URL fell back to the index page; here it matches the
    // server's own origin and finds the script.
    const AssetResponse found = server.answer({"http://kavri.localhost/app.js"});
    EXPECT_EQ(found.body, files.at("/app.js"));
    const std::vector<ResponseHeader> expected{{"Access-Control-Allow-Origin", windows_origin},
                                               {"Content-Type", "text/javascript"}};
    EXPECT_EQ(found.headers, expected);

    const AssetTable empty_table(AssetMap{}, {}, {});
    const AssetResponse missing = AssetServer(empty_table, windows_origin).answer({"http://kavri.localhost/x"});
    const std::vector<ResponseHeader> expected_missing{{"Content-Type", "text/plain"},
                                                       {"Access-Control-Allow-Origin", windows_origin}};
    EXPECT_EQ(missing.headers, expected_missing);
}

}  // namespace
}  // namespace kavri::assets
