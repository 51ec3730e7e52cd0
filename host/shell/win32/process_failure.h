#pragma once
// What a window does when one of WebView2's processes fails, by the failure's
// kind (COREWEBVIEW2_PROCESS_FAILED_KIND), as Microsoft documents each kind.
// Platform-neutral.

namespace kavri::shell::win32 {

enum class ProcessRecovery {
    // Nothing to do: the runtime starts the process again by itself (GPU,
    // utility, sandbox helper, plugin processes), or the renderer is only
    // slow; a busy renderer is reported again every few seconds and our page
    // runs no long scripts, so the window waits for it.
    none,
    // The page's renderer ended: the runtime starts a new one showing an
    // error page, and the page is loaded again from the start address. A
    // frame's own renderer counts the same: every frame holds our content.
    reload_start_address,
    // The browser process ended and closed the web view: a new environment
    // and a new web view, then the start address.
    recreate_web_view,
};

// `kind` as the event reports it; kinds added by later runtimes need nothing.
ProcessRecovery recovery_for_failure(int kind);

}  // namespace kavri::shell::win32
