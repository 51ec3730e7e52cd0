// The Windows backend's rules that need no Windows: which runtime folders
// count, and the header block handed to WebView2 with each response.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "shell/win32/response_headers.h"
#include "shell/win32/runtime_version.h"

namespace kavri::shell::win32 {
namespace {

TEST(RuntimeVersion, ReadsExactlyFourDecimalNumbers) {
    struct Case {
        const char* text;
        std::optional<RuntimeVersion> version;
    };
    // The whole text must match: three or five parts, an empty part, a sign, a leading space or a
    // trailing letter all give no version. 99999999999 does not fit in 32 bits and is refused
    // instead of wrapping round to a smaller number.
    const Case cases[] = {
        {"120.0.2210.91", RuntimeVersion{{120, 0, 2210, 91}}},
        {"86.0.616.0", RuntimeVersion{{86, 0, 616, 0}}},
        {"120.0.2210", std::nullopt},
        {"120.0.2210.91.1", std::nullopt},
        {"120..2210.91", std::nullopt},
        {"120.0.2210.9a", std::nullopt},
        {"-1.0.0.0", std::nullopt},
        {" 120.0.2210.91", std::nullopt},
        {"", std::nullopt},
        {"99999999999.0.0.0", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_runtime_version(c.text), c.version) << c.text;
}

TEST(RuntimeVersion, OrdersNumericallyPartByPart) {
    // As text "86" would sort after "120", and "999" after "2210" in the next check; both pairs
    // come out right only when the parts are compared as numbers.
    EXPECT_LT(*parse_runtime_version("86.0.616.0"), *parse_runtime_version("120.0.0.0"));
    EXPECT_LT(*parse_runtime_version("120.0.999.0"), *parse_runtime_version("120.0.2210.0"));
    EXPECT_EQ(*parse_runtime_version("120.0.2210.91"), *parse_runtime_version("120.0.2210.91"));
}

TEST(RuntimeVersion, UsesTheFoldersLastComponentFromTheFirstGaRuntimeOn) {
    struct Case {
        const char* folder;
        bool usable;
    };
    const Case cases[] = {
        {"C:\\Program Files (x86)\\Microsoft\\EdgeWebView\\Application\\120.0.2210.91", true},
        {"C:\\Program Files (x86)\\Microsoft\\EdgeWebView\\Application\\120.0.2210.91\\", true},
        {"C:/Users/u/AppData/Local/Microsoft/EdgeWebView/Application/86.0.616.0", true},
        {"120.0.2210.91", true},
        {"C:\\Microsoft\\EdgeWebView\\Application\\86.0.615.99", false},  // older than the first release SDK's
        {"C:\\Microsoft\\EdgeWebView\\Application\\SetupMetrics", false},
        {"C:\\Microsoft\\EdgeWebView\\Application", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(usable_runtime_folder_version(c.folder).has_value(), c.usable) << c.folder;
}

TEST(ResponseHeaders, OneLinePerHeaderInTheServersOrder) {
    // No headers give an empty block, without a stray line break.
    EXPECT_EQ(response_header_block({}), "");
    // CR LF stands between the lines only, not after the last one, and the headers are not sorted.
    EXPECT_EQ(response_header_block({{"Access-Control-Allow-Origin", "http://kavri.localhost"},
                                     {"Content-Type", "text/html"}}),
              "Access-Control-Allow-Origin: http://kavri.localhost\r\nContent-Type: text/html");
}

TEST(ResponseHeaders, NamesTheReasonOfEachStatusTheServerSends) {
    EXPECT_EQ(reason_phrase(200), "OK");
    EXPECT_EQ(reason_phrase(500), "Internal Server Error");
    // A status outside the server's own set gets an empty phrase, not the standard one, so a new
    // status needs its phrase added.
    EXPECT_EQ(reason_phrase(404), "");
}

}  // namespace
}  // namespace kavri::shell::win32
