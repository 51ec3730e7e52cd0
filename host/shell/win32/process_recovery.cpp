/*
 * Maps a failure kind to a recovery and carries it out through the steps the host supplied, as far
 * as the reload budget allows.
 */
#include "shell/win32/process_recovery.h"

namespace kavri::shell::win32 {

ProcessRecovery recovery_for_failure(int kind) {
    switch (kind) {
        case 0: return ProcessRecovery::recreate_web_view;     // BROWSER_PROCESS_EXITED
        case 1: return ProcessRecovery::reload_start_address;  // RENDER_PROCESS_EXITED
        case 3: return ProcessRecovery::reload_start_address;  // FRAME_RENDER_PROCESS_EXITED
        default: return ProcessRecovery::none;                 // unresponsive, GPU, utility, ... and unknown
    }
}

void WindowRecovery::recover(ProcessRecovery recovery, ReloadBudget::Clock::time_point now) {
    // The order of the tests matters: `none` returns before the budget is asked, so harmless
    // failures do not use up reloads.
    if (recovery == ProcessRecovery::none || !budget_.allow(now)) return;
    // The old document is forgotten before the next one starts loading.
    steps_.forget_document();
    if (recovery == ProcessRecovery::reload_start_address) {
        steps_.reload_start_address();
    } else {
        steps_.recreate_web_view();
    }
}

}  // namespace kavri::shell::win32
