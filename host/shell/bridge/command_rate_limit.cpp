#include "shell/bridge/command_rate_limit.h"

#include <algorithm>

namespace kavri::shell::bridge {

// A token bucket kept as one time: each allowed command moves `due_` one
// interval on from now or from where it was, whichever is later; a command
// is allowed while that leaves `due_` at most `burst` intervals ahead.
bool CommandRateLimit::allow(Clock::time_point now) {
    const Clock::time_point next_due = std::max(due_, now) + interval;
    if (next_due - now > burst * interval) return false;
    due_ = next_due;
    return true;
}

// The text names the numbers above; a different interval needs new words.
static_assert(CommandRateLimit::interval == std::chrono::seconds(1));

std::string rate_limit_refusal() {
    return "Too many requests: at most " + std::to_string(CommandRateLimit::burst) + " at once, then 1 per second";
}

}  // namespace kavri::shell::bridge
