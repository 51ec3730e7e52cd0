#pragma once
// The order in which the process asks Windows for DPI awareness, newest call
// first, and what follows from each answer. Platform-neutral. Each older
// call is there for the Windows versions before the one above it; a step
// can be deleted once the oldest Windows supported has the call before it
// (all but the first once that is Windows 10 1703).

#include <optional>

namespace kavri::shell::win32 {

enum class DpiAwarenessCall {
    per_monitor_v2_context,  // SetProcessDpiAwarenessContext, per monitor v2 (Windows 10 1703)
    per_monitor_context,     // SetProcessDpiAwarenessContext, per monitor (Windows 10 1607)
    per_monitor_process,     // SetProcessDpiAwareness, per monitor (Windows 8.1)
    system_aware,            // SetProcessDPIAware (Windows Vista)
};

inline constexpr DpiAwarenessCall first_dpi_awareness_call = DpiAwarenessCall::per_monitor_v2_context;

enum class DpiCallOutcome {
    set,          // the call succeeded
    already_set,  // access denied: the awareness was set before (the manifest, the user's compatibility setting)
    unavailable,  // the system lacks the function
    refused,      // any other failure, e.g. a context that this Windows does not know
};

// After a call: `aware` when nothing more is to be done; otherwise `next` is
// the call to try, and nothing left means every call failed.
struct DpiAwarenessStep {
    bool aware = false;
    std::optional<DpiAwarenessCall> next;
    bool operator==(const DpiAwarenessStep&) const = default;
};

DpiAwarenessStep after_dpi_awareness_call(DpiAwarenessCall call, DpiCallOutcome outcome);

}  // namespace kavri::shell::win32
