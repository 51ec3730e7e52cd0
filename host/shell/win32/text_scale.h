#pragma once
// The user's text size as WebView2 applies it. Microsoft documents the
// controller's rasterization scale as the monitor's DPI scale combined with
// the text scaling the user set (Settings > Accessibility > Text size), so
// the text scale is that scale over the window's DPI scale: whatever the web
// view enlarges the page by, the window follows. Platform-neutral.

namespace kavri::shell::win32 {

// 1 for a scale that cannot be read (not a positive finite number, or no
// DPI) and for anything below 1, which Windows' text size never is (a DPI
// change seen by the web view before the window would give one for a
// moment). Rounded to whole percent, as Windows sets it.
double text_scale_of(double rasterization_scale, unsigned dpi);

}  // namespace kavri::shell::win32
