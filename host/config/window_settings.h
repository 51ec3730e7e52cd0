#pragma once
// One window's record. Sizes and positions are logical pixels; the window
// shell scales them by the display's scale factor.

#include <optional>
#include <string>

namespace kavri::config {

enum class ThemeChoice { light, dark };
enum class ScrollBarStyle { system_default };

struct WindowSettings {
    std::string label;
    bool create = true;
    std::string url;  // a path under the application origin, e.g. "index.html"
    std::string title;
    double width = 800;
    double height = 600;
    bool resizable = true;
    bool maximizable = true;
    bool minimizable = true;
    bool closable = true;
    std::optional<double> x;
    std::optional<double> y;
    bool center = false;
    std::optional<double> min_width;
    std::optional<double> min_height;
    std::optional<double> max_width;
    std::optional<double> max_height;
    bool fullscreen = false;
    bool maximized = false;
    bool visible = true;
    bool focus = true;
    bool focusable = true;
    bool decorations = true;
    bool shadow = true;
    bool transparent = false;
    bool always_on_top = false;
    bool always_on_bottom = false;
    bool skip_taskbar = false;
    bool content_protected = false;
    std::optional<ThemeChoice> theme;
    std::optional<std::string> background_color;
    std::optional<std::string> user_agent;
    std::optional<std::string> additional_browser_args;
    std::optional<std::string> proxy_url;
    // False keeps a persistent profile, so the page's local storage outlives the run.
    bool incognito = false;
    std::optional<std::string> data_directory;
    bool use_https_scheme = false;
    std::optional<bool> devtools;
    bool zoom_hotkeys_enabled = false;
    bool drag_drop_enabled = true;
    bool javascript_disabled = false;
    bool browser_extensions_enabled = false;
    ScrollBarStyle scroll_bar_style = ScrollBarStyle::system_default;
};

// Developer tools are for the people who build the program: a window whose
// record leaves `devtools` unset has them in a debug build and not in a
// release build, so what users get never opens an inspector.
enum class BuildKind { debug, release };
#ifdef NDEBUG
inline constexpr BuildKind this_build_kind = BuildKind::release;
#else
inline constexpr BuildKind this_build_kind = BuildKind::debug;
#endif

constexpr bool developer_tools_enabled(std::optional<bool> devtools, BuildKind build = this_build_kind) {
    return devtools.value_or(build == BuildKind::debug);
}

}  // namespace kavri::config
