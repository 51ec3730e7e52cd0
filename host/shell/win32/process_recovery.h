#pragma once
// What a window does when one of WebView2's processes fails: which failure
// asks for what, by the failure's kind (COREWEBVIEW2_PROCESS_FAILED_KIND) as
// Microsoft documents each kind, and the recovery itself within the window's
// reload budget. Platform-neutral: the web view host reads the event, hands
// the recovery to the loop (WebView2 asks that it run only after the
// ProcessFailed handler has returned), and gives the native steps.

#include <functional>
#include <utility>

#include "shell/reload_budget.h"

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

// The native steps of a recovery, as the web view host takes them.
struct RecoverySteps {
    // Whatever the old document still had coming is not for the next one.
    std::function<void()> forget_document;
    std::function<void()> reload_start_address;
    std::function<void()> recreate_web_view;
};

// One window's recoveries. The same budget as on Linux: a page that brings
// its process down every time it loads would otherwise be loaded without
// end; past the budget the window is left as it is.
class WindowRecovery {
public:
    explicit WindowRecovery(RecoverySteps steps) : steps_(std::move(steps)) {}

    // Takes the steps that `recovery` asks for, if the budget allows one more
    // at `now`; nothing for ProcessRecovery::none, which spends no budget.
    void recover(ProcessRecovery recovery, ReloadBudget::Clock::time_point now);

private:
    RecoverySteps steps_;
    ReloadBudget budget_;
};

}  // namespace kavri::shell::win32
