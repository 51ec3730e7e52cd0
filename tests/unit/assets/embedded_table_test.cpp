// The table generated from the page build output, checked against the files
// of that folder as they are when the test runs.

#include "assets/embedded_asset_table.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "assets/asset_server.h"
#include "brotli_window_bits.h"
#include "command_output.h"
#include "folder_files.h"
#include "response_printing.h"

namespace kavri::assets {
namespace {

const std::string origin = "kavri://localhost";

// The one key under `folder` with `extension`; its name carries a build hash.
std::string only_key(const AssetTable& table, std::string_view folder, std::string_view extension) {
    // The entries' keys are copied into strings, so the result does not depend on the table's own
    // storage.
    std::vector<std::string> keys;
    for (const StoredAsset& entry : table.assets().entries()) {
        if (entry.key.starts_with(folder) && entry.key.ends_with(extension)) keys.emplace_back(entry.key);
    }
    // ASSERT_* returns without a value and cannot be used in a function that returns a string. The
    // failure is recorded and the test goes on, with the first match if there are several or an
    // empty string if there is none.
    EXPECT_EQ(keys.size(), 1u) << "keys under " << folder << " ending in " << extension;
    return keys.empty() ? std::string() : keys.front();
}

class EmbeddedTable : public ::testing::Test {
protected:
    // Members are initialised in this order, so `table` has to come before the two keys that are
    // searched for in it. The folder is read again for each test, because GoogleTest builds a new
    // fixture object every time.
    const AssetTable& table = embedded_asset_table();
    const std::map<std::string, std::string> files = testing::read_folder_files(KAVRI_DIST_DIR);
    const std::string bundle_key = only_key(table, "/assets/", ".js");
    const std::string stylesheet_key = only_key(table, "/assets/", ".css");
};

TEST_F(EmbeddedTable, HoldsEveryFileOfThePageBuildAsA22BitWindowStream) {
    std::vector<std::string> keys;
    std::size_t stored_total = 0;
    std::size_t decoded_total = 0;
    for (const StoredAsset& entry : table.assets().entries()) {
        const std::string key(entry.key);
        keys.push_back(key);
        // Looks at the stored bytes themselves, whereas the content check below goes through `get`
        // and sees only the decoded result.
        EXPECT_EQ(testing::brotli_window_bits(entry.stored), 22) << key;
        const std::optional<std::string> decoded = table.get(key);
        ASSERT_TRUE(decoded) << key;
        // Stops here with a readable message; `files.at` below would throw for a key that has no
        // file.
        ASSERT_TRUE(files.contains(key)) << key << " is not in " << KAVRI_DIST_DIR;
        EXPECT_EQ(*decoded, files.at(key)) << key;
        stored_total += entry.stored.size();
        decoded_total += decoded->size();
        std::printf("%-32s %8zu stored %8zu decoded\n", key.c_str(), entry.stored.size(), decoded->size());
    }
    std::printf("%-32s %8zu stored %8zu decoded\n", "total", stored_total, decoded_total);
    std::vector<std::string> folder_keys;
    for (const auto& [key, content] : files) folder_keys.push_back(key);
    // The loop shows that each stored key has a file; this adds the other direction. A `std::map`
    // iterates in ascending key order, so the comparison also fails if the table is unsorted,
    // repeats a key or lacks a file.
    EXPECT_EQ(keys, folder_keys);
    EXPECT_TRUE(table.setup());
}

TEST_F(EmbeddedTable, CarriesTheBundlesScriptHashAndNoPerPageHashes) {
    // `bundle_key` begins with "/", so appending it to the folder gives the path of the file. The
    // expected hash is thus made from the file on disk and not from anything the table holds.
    const std::optional<std::string> expected =
        testing::openssl_script_hash(std::string(KAVRI_DIST_DIR) + bundle_key);
    ASSERT_TRUE(expected) << "openssl did not run";
    EXPECT_EQ(expected->size(), 53u);
    ASSERT_EQ(table.global_source_hashes().size(), 1u);
    EXPECT_EQ(table.global_source_hashes()[0].kind, SourceKind::script);
    EXPECT_EQ(table.global_source_hashes()[0].expression, *expected);
    EXPECT_TRUE(table.page_source_hashes().empty());
    // The page has no hashes of its own, so the answer for it is exactly the one global script
    // hash.
    const std::vector<SourceHash> for_index = table.source_hashes("/index.html");
    ASSERT_EQ(for_index.size(), 1u);
    EXPECT_EQ(for_index[0].expression, *expected);
}

TEST_F(EmbeddedTable, AnswersTheEdgeCasesOfThePageOrigin) {
    // Keeps only the file name, so "/assets/x.js" gives "x.js" and the cases below can put unusual
    // paths in front of it.
    const std::string bundle_name = bundle_key.substr(std::string("/assets/").size());
    struct Case {
        std::string path;  // after the origin
        std::string file;  // key of the dist file whose bytes are the body
        std::string_view type;
    };
    // A path that matches no file is answered with the index page and status 200, not with an
    // error. The type can follow the requested path instead of the body: "/missing.svg" returns
    // the bytes of index.html as image/svg+xml. "/FAVICON.SVG" shows that case matters, since
    // neither the key nor the extension is recognised. Doubled slashes, "." and ".." are resolved
    // before the lookup, so "/assets/./" plus the bundle name still finds the bundle.
    const Case cases[] = {
        {"/", "/index.html", "text/html"},
        {"", "/index.html", "text/html"},
        {"/index.html", "/index.html", "text/html"},
        {"/index.html?lang=de#top", "/index.html", "text/html"},
        {bundle_key, bundle_key, "text/javascript"},
        {stylesheet_key, stylesheet_key, "text/css"},
        {"/favicon.svg", "/favicon.svg", "image/svg+xml"},
        {"/icons.svg", "/icons.svg", "image/svg+xml"},
        {"/naltoKAVRI.svg", "/naltoKAVRI.svg", "image/svg+xml"},
        {"/settings", "/index.html", "text/html"},
        {"/assets/", "/index.html", "text/html"},
        {"/assets", "/index.html", "text/html"},
        {"/missing.svg", "/index.html", "image/svg+xml"},
        {"/FAVICON.SVG", "/index.html", "text/html"},
        {"/assets//" + bundle_name, bundle_key, "text/javascript"},
        {"/assets/./" + bundle_name, bundle_key, "text/javascript"},
        {"/assets/../index.html", "/index.html", "text/html"},
        {"/index%2Ehtml", "/index.html", "text/html"},
    };
    const AssetServer server(table, origin);
    for (const Case& c : cases) {
        const AssetResponse response = server.answer({origin + c.path});
        EXPECT_EQ(response.status, 200) << c.path;
        // The whole list is compared, so an additional header or another order fails as well.
        const std::vector<ResponseHeader> expected_headers{
            {"Access-Control-Allow-Origin", origin}, {"Content-Type", std::string(c.type)}};
        EXPECT_EQ(response.headers, expected_headers) << c.path;
        // The expected body is read from the dist folder, so the comparison covers lookup and
        // decompression together.
        EXPECT_EQ(response.body, files.at(c.file)) << c.path;
    }
}

}  // namespace
}  // namespace kavri::assets
