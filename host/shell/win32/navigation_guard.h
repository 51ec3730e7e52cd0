#pragma once
// Applies the navigation policy to a web view's navigations: the main
// frame's, every other frame's, and its requests for new windows.

#include <functional>

#include "result.h"
#include "shell/win32/webview2_abi.h"

namespace kavri::shell::win32 {

// `main_frame_navigates` runs for every navigation of the main frame that
// goes ahead.
Result<Done> guard_navigation(webview2::ICoreWebView2& view, std::function<void()> main_frame_navigates);

}  // namespace kavri::shell::win32
