#include "shell/win32/dpi_awareness.h"

namespace kavri::shell::win32 {

DpiAwarenessStep after_dpi_awareness_call(DpiAwarenessCall call, DpiCallOutcome outcome) {
    // An awareness set before this call stays: the process cannot change it
    // any more, and a user's compatibility setting is theirs to choose.
    if (outcome == DpiCallOutcome::set || outcome == DpiCallOutcome::already_set) return {true, std::nullopt};
    switch (call) {
        case DpiAwarenessCall::per_monitor_v2_context: return {false, DpiAwarenessCall::per_monitor_context};
        case DpiAwarenessCall::per_monitor_context: return {false, DpiAwarenessCall::per_monitor_process};
        case DpiAwarenessCall::per_monitor_process: return {false, DpiAwarenessCall::system_aware};
        case DpiAwarenessCall::system_aware: return {false, std::nullopt};
    }
    return {false, std::nullopt};
}

}  // namespace kavri::shell::win32
