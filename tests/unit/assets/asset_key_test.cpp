/*
 * Checks how a path becomes an asset key: one leading slash, then the kept segments joined by
 * single slashes, with their bytes unchanged.
 */
#include "assets/asset_key.h"

#include <gtest/gtest.h>

#include <string>

namespace kavri::assets {
namespace {

TEST(AssetKey, JoinsSegmentsDroppingEmptyAndDotButKeepingDotDot) {
    struct Case {
        std::string text;
        std::string key;
    };
    // In the case with mixed separators, "\", "/" and "\" leave the segments "assets", "", "" and
    // "index.js"; the empty ones go and the rest join to "/assets/index.js". When no segment is
    // left, the key is "/".
    const Case cases[] = {
        {"index.html", "/index.html"},
        {"/index.html", "/index.html"},
        {"assets/index-D1oxfW9g.js", "/assets/index-D1oxfW9g.js"},
        {"assets\\index.js", "/assets/index.js"},          // backslash separates too
        {"assets\\/\\index.js", "/assets/index.js"},
        {"assets//index.js", "/assets/index.js"},          // empty segment dropped
        {"assets/./index.js", "/assets/index.js"},         // "." dropped
        {"./assets/.", "/assets"},
        {"assets/../index.html", "/assets/../index.html"}, // ".." never resolved
        {"..", "/.."},
        {"...", "/..."},
        {".hidden", "/.hidden"},
        {"a/b/", "/a/b"},
        {"", "/"},
        {"/", "/"},
        {"//\\./.", "/"},
        {"Caf\xC3\xA9 menu.TXT", "/Caf\xC3\xA9 menu.TXT"},   // bytes and case kept
    };
    for (const Case& c : cases) {
        EXPECT_EQ(asset_key(c.text), c.key) << "text: " << c.text;
    }
}

}  // namespace
}  // namespace kavri::assets
