/*
 * Keeps the times of allowed reloads, oldest first, and forgets those a full period old.
 */
#include "shell/reload_budget.h"

namespace kavri::shell {

bool ReloadBudget::allow(Clock::time_point now) {
    while (!allowed_.empty() && now - allowed_.front() >= period) allowed_.pop_front();
    if (allowed_.size() >= reloads_per_period) return false;
    allowed_.push_back(now);
    return true;
}

}  // namespace kavri::shell
