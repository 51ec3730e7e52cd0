#pragma once
// How often a window may load its page again after its web process died. A
// page that crashes its web process every time it loads would otherwise
// reload without end; past the budget the window is left as it is.

#include <chrono>
#include <cstddef>
#include <deque>

namespace kavri::shell {

class ReloadBudget {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr std::size_t reloads_per_period = 3;
    static constexpr Clock::duration period = std::chrono::minutes(1);

    // True, and counted, when fewer than three reloads were allowed within the
    // minute before `now`; false, and not counted, otherwise.
    bool allow(Clock::time_point now);

private:
    std::deque<Clock::time_point> allowed_;
};

}  // namespace kavri::shell
