/*
 * Compares the built configuration with literal values, field by field, and runs the version and
 * web address parsers through tables of accepted and refused text. The configuration is made once,
 * on the first call of `configuration()`, and the first three tests share it read-only; the parser
 * tests do not use it. A deliberate change to a product value or a window default therefore needs
 * the matching change here.
 */
#include <gtest/gtest.h>

#include <regex>

#include "config/host_config.h"
#include "config/product.h"

namespace kavri::config {
namespace {

const Configuration& configuration() {
    // A local static is initialised on the first call only, so the returned reference stays valid
    // for the whole run. The lambda has to return a value, which rules out ASSERT_TRUE, so a
    // failed build of the configuration is only recorded before `value()` is called.
    static const Configuration built = [] {
        Result<Configuration> result = make_configuration();
        EXPECT_TRUE(result.ok());
        return std::move(result).value();
    }();
    return built;
}

TEST(HostConfig, CarriesTheProductAndItsOneWindow) {
    const HostConfig& config = configuration().host;
    EXPECT_EQ(config.product_name, "naltoKAVRI");
    EXPECT_EQ(config.version, "1.5.3");
    EXPECT_TRUE(std::regex_match(config.identifier, std::regex(R"([a-z]+\.nalto\.naltokavri)"))) << config.identifier;

    ASSERT_EQ(config.app.windows.size(), 1u);
    const WindowSettings* main = config.window("main");
    // Compares addresses: the lookup has to return the element of the list itself, not an equal
    // copy. As an ASSERT it also stops a null pointer from reaching the lines below, which
    // dereference `main`.
    ASSERT_EQ(main, &config.app.windows.front());
    // An unknown label gives a null pointer and not the only window there is.
    EXPECT_EQ(config.window("other"), nullptr);

    EXPECT_TRUE(main->create);
    EXPECT_EQ(main->url, "index.html");
    EXPECT_EQ(main->title, "naltoKAVRI");
    EXPECT_EQ(main->width, 500);
    EXPECT_EQ(main->height, 480);
    EXPECT_FALSE(main->resizable);
    EXPECT_TRUE(main->maximizable && main->minimizable && main->closable);
    EXPECT_TRUE(main->visible && main->focus && main->decorations);
    EXPECT_FALSE(main->center || main->fullscreen || main->maximized || main->transparent);
    EXPECT_FALSE(main->x || main->y || main->min_width || main->max_width);
    EXPECT_FALSE(main->incognito) << "local storage must outlive the run";
    EXPECT_FALSE(main->use_https_scheme);
    EXPECT_FALSE(main->zoom_hotkeys_enabled);
    EXPECT_TRUE(main->drag_drop_enabled);
    EXPECT_FALSE(main->javascript_disabled);
    EXPECT_FALSE(main->data_directory || main->user_agent || main->additional_browser_args || main->proxy_url);
}

TEST(HostConfig, SecurityBuildBundleAndPluginSections) {
    const HostConfig& config = configuration().host;
    EXPECT_FALSE(config.app.security.csp) << "no content security policy of any kind";
    EXPECT_FALSE(config.app.security.dev_csp);
    EXPECT_FALSE(config.app.security.freeze_prototype);
    EXPECT_FALSE(config.app.security.asset_protocol.enable);
    EXPECT_TRUE(config.app.security.asset_protocol.scope.empty());
    EXPECT_EQ(config.app.security.pattern, SecurityPattern::brownfield);
    EXPECT_TRUE(config.app.security.capabilities.empty());
    EXPECT_FALSE(config.app.security.headers);
    EXPECT_FALSE(config.app.tray_icon);
    EXPECT_FALSE(config.app.with_global_script_interface);

    EXPECT_EQ(config.build.frontend_dist, "../dist");
    // The extra parentheses are needed because the preprocessor does not treat braces as grouping
    // and would split the macro's arguments at the commas inside them. The same holds for the icon
    // list and the version below.
    EXPECT_EQ(config.build.dev_url, (WebAddress{"http", "localhost", 5173, "/"}));

    EXPECT_EQ(config.bundle.icon, (std::vector<std::string>{"icons/32x32.png", "icons/128x128.png",
                                                             "icons/128x128@2x.png", "icons/icon.icns",
                                                             "icons/icon.ico"}));
    EXPECT_EQ(config.bundle.webview_install_mode.mode, WebviewInstallMode::download_bootstrapper);
    EXPECT_TRUE(config.bundle.webview_install_mode.silent);

    EXPECT_TRUE(config.plugins.empty());
    // A plugin without settings is reported as a null pointer, in line with the empty plugin list.
    EXPECT_EQ(config.plugin_settings("shell"), nullptr);
}

TEST(PackageDetails, FollowTheConfiguration) {
    const PackageDetails& package = configuration().package;
    // Checked against the host section instead of a second literal, so the two names cannot drift
    // apart unnoticed.
    EXPECT_EQ(package.name, configuration().host.product_name);
    // The host section holds the version as text and the package holds it in parts: "1.5.3"
    // becomes 1, 5, 3 with an empty pre-release and build part.
    EXPECT_EQ(package.version, (SemanticVersion{1, 5, 3, "", ""}));
    // The placeholders come from the product's constants, where they are kept.
    EXPECT_EQ(package.authors, package_authors);
    EXPECT_EQ(package.description, package_description);
    EXPECT_EQ(package.package_name, package_name);
}

TEST(SemanticVersion, ParsesAndRefuses) {
    struct Case {
        const char* text;
        bool ok;
        SemanticVersion expected;
    };
    // Exactly three numbers are required, and a number may be "0" but may not have a leading zero,
    // as in "01". A "-" or "+" has to be followed by something. "10.20.30-rc.1+build.5" shows that
    // dots after the "-" belong to the text parts, "rc.1" and "build.5", and do not count as
    // further numbers.
    const Case cases[] = {
        {"1.5.3", true, {1, 5, 3, "", ""}},
        {"0.0.0", true, {0, 0, 0, "", ""}},
        {"10.20.30-rc.1+build.5", true, {10, 20, 30, "rc.1", "build.5"}},
        {"1.5", false, {}},
        {"1.5.3.0", false, {}},
        {"01.5.3", false, {}},
        {"1.5.x", false, {}},
        {"1.5.3-", false, {}},
        {"1.5.3+", false, {}},
        {"", false, {}},
        {"-1.5.3", false, {}},
    };
    for (const Case& c : cases) {
        const Result<SemanticVersion> parsed = parse_semantic_version(c.text);
        EXPECT_EQ(parsed.ok(), c.ok) << c.text;
        // The value exists only after a successful parse, and a case that should have been refused
        // has no meaningful expected value to compare with.
        if (parsed.ok() && c.ok) {
            EXPECT_EQ(parsed.value(), c.expected) << c.text;
        }
        if (!parsed.ok()) {
            // A refusal has to quote the text it refused. For the empty text the search matches at
            // position 0, so there the refusal itself is what counts.
            EXPECT_NE(parsed.error().description.find(c.text), std::string::npos);
        }
    }
}

TEST(WebAddress, ParsesAbsoluteAddresses) {
    struct Case {
        const char* text;
        bool ok;
        WebAddress expected;
    };
    const Case cases[] = {
        {"http://localhost:5173/", true, {"http", "localhost", 5173, "/"}},
        {"HTTPS://example.org", true, {"https", "example.org", std::nullopt, "/"}},
        {"http://127.0.0.1:80/a/b?c", true, {"http", "127.0.0.1", 80, "/a/b?c"}},
        {"localhost:5173", false, {}},
        {"http://", false, {}},
        {"http://host:99999/", false, {}},
        {"http://host:/", false, {}},
        {"1http://host/", false, {}},
    };
    for (const Case& c : cases) {
        const Result<WebAddress> parsed = parse_web_address(c.text);
        EXPECT_EQ(parsed.ok(), c.ok) << c.text;
        // A refused address has no value to read, so the parts are compared only when success was
        // both expected and reached.
        if (parsed.ok() && c.ok) {
            EXPECT_EQ(parsed.value(), c.expected) << c.text;
        }
    }
}

}  // namespace
}  // namespace kavri::config
