#pragma once
// Finds the installed (evergreen) WebView2 runtime without Microsoft's
// loader DLL: its EmbeddedBrowserWebView.dll, whose own entry point creates
// the environment.

#include <string>

#include "result.h"

namespace kavri::shell::win32 {

// The full path of the runtime's EmbeddedBrowserWebView.dll for this
// process's architecture, or an error saying that no usable runtime is
// installed. Looks where the runtime's installer records itself: the
// EdgeUpdate keys of the machine, then of the user (32-bit registry view),
// then the versioned folders under Program Files and the user's local
// application data.
Result<std::wstring> find_runtime_library();

}  // namespace kavri::shell::win32
