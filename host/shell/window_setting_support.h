#pragma once
// Which backend honours which window setting. The configuration keeps every
// setting of a window's record, but each backend reads only some of them; the
// rest keep the platform's own behaviour whatever the record says. This is
// the one place that says which; tests/build/test_window_setting_support.py
// fails when a backend starts or stops reading a setting without this table
// saying so.

#include <string_view>

namespace kavri::shell {

enum class HonouredBy { both, core, gtk_only, win32_only, neither };

struct WindowSettingSupport {
    std::string_view setting;  // the member of config::WindowSettings
    HonouredBy honoured_by;
    std::string_view otherwise;  // what a backend that ignores it does instead
};

inline constexpr WindowSettingSupport window_setting_support[] = {
    {"label", HonouredBy::both, ""},
    {"create", HonouredBy::core, ""},
    {"url", HonouredBy::core, ""},
    {"title", HonouredBy::both, ""},
    {"width", HonouredBy::both, ""},
    {"height", HonouredBy::both, ""},
    {"resizable", HonouredBy::both, ""},
    {"maximizable", HonouredBy::win32_only, "GTK: the window manager decides; a window that is not resizable has no maximise button there"},
    {"minimizable", HonouredBy::win32_only, "GTK: the window manager decides"},
    {"closable", HonouredBy::gtk_only, "Windows: the window can always be closed"},
    {"x", HonouredBy::neither, "the system places the window"},
    {"y", HonouredBy::neither, "the system places the window"},
    {"center", HonouredBy::neither, "the system places the window"},
    {"min_width", HonouredBy::neither, "no size limits beyond the fixed size"},
    {"min_height", HonouredBy::neither, "no size limits beyond the fixed size"},
    {"max_width", HonouredBy::neither, "no size limits beyond the fixed size"},
    {"max_height", HonouredBy::neither, "no size limits beyond the fixed size"},
    {"fullscreen", HonouredBy::neither, "opens windowed"},
    {"maximized", HonouredBy::neither, "opens at its size"},
    {"visible", HonouredBy::both, ""},
    {"focus", HonouredBy::both, ""},
    {"focusable", HonouredBy::neither, "the window can take the focus"},
    {"decorations", HonouredBy::both, ""},
    {"shadow", HonouredBy::neither, "the system's shadow"},
    {"transparent", HonouredBy::neither, "opaque"},
    {"always_on_top", HonouredBy::win32_only, "GTK: a normal stacking order"},
    {"always_on_bottom", HonouredBy::neither, "a normal stacking order"},
    {"skip_taskbar", HonouredBy::neither, "shown in the task bar"},
    {"content_protected", HonouredBy::neither, "screenshots see the window"},
    {"theme", HonouredBy::both, ""},
    {"background_color", HonouredBy::neither, "the web view's own background until the page paints"},
    {"user_agent", HonouredBy::neither, "the web view's own user agent"},
    {"additional_browser_args", HonouredBy::neither, "no extra arguments"},
    {"proxy_url", HonouredBy::neither, "the system's proxy settings"},
    {"incognito", HonouredBy::neither, "always a persistent profile, named by the identifier"},
    {"data_directory", HonouredBy::neither, "the profile's folder is named by the identifier"},
    {"use_https_scheme", HonouredBy::neither, "each backend's fixed application origin"},
    {"devtools", HonouredBy::both, ""},
    {"zoom_hotkeys_enabled", HonouredBy::win32_only, "GTK: WebKitGTK has no zoom keys of its own"},
    {"drag_drop_enabled", HonouredBy::neither, "a drop from outside never replaces the page (navigation policy; GTK also refuses the drag)"},
    {"javascript_disabled", HonouredBy::gtk_only, "Windows: scripts always run"},
    {"browser_extensions_enabled", HonouredBy::neither, "no extensions"},
    {"scroll_bar_style", HonouredBy::neither, "the system's scroll bars"},
};

}  // namespace kavri::shell
