/*
 * Checks how an address is reduced to its origin and which navigations are let through against the
 * application's origin. Both tests walk a table and print the address of a failing row, so a new
 * rule is one more row.
 */
#include "shell/navigation_policy.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/page_origin.h"

namespace kavri::shell {
namespace {

// Written as origin_of returns an origin: scheme and authority, with no slash at the end.
constexpr std::string_view origin = "kavri://localhost";

TEST(PageOrigin, SchemeAndAuthorityOfHierarchicalAddresses) {
    struct Case {
        std::string address;
        std::optional<std::string> origin;
    } cases[] = {
        {"kavri://localhost/index.html", "kavri://localhost"},
        {"kavri://localhost", "kavri://localhost"},
        {"KAVRI://localhost/", "kavri://localhost"},
        {"kavri://localhost?x#y", "kavri://localhost"},
        {"kavri://localhost.evil.example/", "kavri://localhost.evil.example"},
        {"kavri://localhost@evil.example/", "kavri://localhost@evil.example"},
        {"kavri://localhost:1/", "kavri://localhost:1"},
        {"http://kavri.localhost:80/", "http://kavri.localhost"},
        {"https://nalto.ch:443/x", "https://nalto.ch"},
        {"https://nalto.ch:8443/x", "https://nalto.ch:8443"},
        {"data:text/html,<p>hi</p>", std::nullopt},
        {"about:blank", std::nullopt},
        {"mailto:someone@example.com", std::nullopt},
        {"kavri:///index.html", std::nullopt},
        {"/index.html", std::nullopt},
        {"", std::nullopt},
        {"1http://x/", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(origin_of(c.address), c.origin) << c.address;
    }
}

// The whole authority has to match: a longer host that begins with localhost is refused, and so is
// localhost with a user name in front. A new window is refused even for the application's own
// page.
TEST(NavigationPolicy, FramesStayOnTheApplicationOriginAndNoWindowOpens) {
    using enum NavigationKind;
    using enum NavigationDecision;
    struct Case {
        NavigationKind kind;
        std::string target;
        NavigationDecision decision;
    } cases[] = {
        {main_frame, "kavri://localhost/index.html", allow},
        {main_frame, "kavri://localhost/", allow},
        {main_frame, "kavri://localhost/index.html#top", allow},
        {subframe, "kavri://localhost/about.html", allow},
        {main_frame, "https://nalto.ch/naltokavri", refuse},
        {main_frame, "data:text/html,<script>1</script>", refuse},
        {main_frame, "about:blank", refuse},
        {main_frame, "file:///etc/passwd", refuse},
        {main_frame, "kavri://localhost.evil.example/", refuse},
        {main_frame, "kavri://evil@localhost/", refuse},
        {main_frame, "", refuse},
        {subframe, "data:text/html,<script>1</script>", refuse},
        {subframe, "about:blank", refuse},
        {subframe, "https://example.com/", refuse},
        {new_window, "kavri://localhost/index.html", refuse},
        {new_window, "https://nalto.ch/", refuse},
    };
    for (const Case& c : cases) {
        // The kind is printed as its number, since one target may stand in several rows.
        EXPECT_EQ(decide_navigation(c.kind, c.target, origin), c.decision)
            << static_cast<int>(c.kind) << " " << c.target;
    }
}

}  // namespace
}  // namespace kavri::shell
