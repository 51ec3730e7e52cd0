/*
 * Turns the failure kind that WebView2 reports into the recovery a window runs; WebViewHost posts
 * any result but none to its window and acts on it later.
 */
#include "shell/win32/process_failure.h"

namespace kavri::shell::win32 {

ProcessRecovery recovery_for_failure(int kind) {
    switch (kind) {
        case 0: return ProcessRecovery::recreate_web_view;     // BROWSER_PROCESS_EXITED
        case 1: return ProcessRecovery::reload_start_address;  // RENDER_PROCESS_EXITED
        case 3: return ProcessRecovery::reload_start_address;  // FRAME_RENDER_PROCESS_EXITED
        default: return ProcessRecovery::none;                 // unresponsive, GPU, utility, ... and unknown
    }
}

}  // namespace kavri::shell::win32
