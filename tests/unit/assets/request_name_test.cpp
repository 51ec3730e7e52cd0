/*
 * Pins down how a request address becomes an asset name, using pairs of address and expected name.
 * The query or fragment and one slash at either end are removed first, and only then is the rest
 * percent-decoded and repaired as UTF-8. An empty result becomes "index.html", and so does an
 * address that does not start with the given origin.
 */
#include "assets/request_name.h"

#include <gtest/gtest.h>

#include <string>

namespace kavri::assets {
namespace {

TEST(RequestName, TakesThePathAfterTheOriginDecodedWithoutQueryFragmentAndOuterSlashes) {
    struct Case {
        std::string url;
        std::string name;
    };
    const std::string origin = "kavri://localhost";
    // The order of steps shows in the encoded cases. "/a%2F" loses its leading slash, has no
    // literal slash at the end to lose, and decodes to "a/". In the same way "%23frag" keeps its
    // "#", because the cut has already happened.
    const Case cases[] = {
        {"kavri://localhost", "index.html"},
        {"kavri://localhost/", "index.html"},
        {"kavri://localhost/index.html", "index.html"},
        {"kavri://localhost/index.html?lang=de#top", "index.html"},
        {"kavri://localhost/assets/x.js?v=1#f", "assets/x.js"},
        {"kavri://localhost/a#b?c", "a"},                     // the first of "?" and "#" cuts
        {"kavri://localhost/?x", "index.html"},
        {"kavri://localhost/assets/", "assets"},              // one trailing "/" removed
        {"kavri://localhost/assets//", "assets/"},            // only one
        {"kavri://localhost//x", "/x"},                       // only one leading "/" removed
        {"kavri://localhost/index%2Ehtml", "index.html"},
        {"kavri://localhost/caf%C3%A9.txt", "caf\xC3\xA9.txt"},
        {"kavri://localhost/caf%E9.txt", "caf\xEF\xBF\xBD.txt"},  // invalid UTF-8 -> U+FFFD
        {"kavri://localhost/a%2Fb", "a/b"},
        {"kavri://localhost/a%2F", "a/"},                     // decoding comes after the "/" cut
        {"kavri://localhost/100%", "100%"},
        {"kavri://localhost/%zz%4", "%zz%4"},
        {"kavri://localhost/%23frag", "#frag"},               // decoded after the cut
        {"http://kavri.localhost/index.html", "index.html"},  // another origin: empty path
        {"kavri://otherhost/secret.txt", "index.html"},
        {"", "index.html"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(request_name(c.url, origin), c.name) << "url: " << c.url;
    }
}

// The outcomes are swapped against the table above: the http address now gives its path, and the
// kavri address falls back to "index.html". The origin therefore has to come from the argument.
TEST(RequestName, UsesTheOriginItIsGiven) {
    const std::string windows_origin = "http://kavri.localhost";
    EXPECT_EQ(request_name("http://kavri.localhost/assets/x.css", windows_origin), "assets/x.css");
    EXPECT_EQ(request_name("kavri://localhost/assets/x.css", windows_origin), "index.html");
}

}  // namespace
}  // namespace kavri::assets
