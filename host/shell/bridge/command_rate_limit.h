#pragma once
// How often the page may reach outside the program: a command that passed
// every check and would now start something on the desktop (a browser tab, a
// mail draft) counts; refusals do not. A person clicking a link a few times
// in a row gets every click; a page script that floods the bridge gets three
// at once and then one a second, and a refusal for the rest.
//
// One limit per window shell, consulted only on the thread that receives page
// messages, before a command goes to a worker: it needs no lock.

#include <chrono>
#include <string>

namespace kavri::shell::bridge {

class CommandRateLimit {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int burst = 3;
    static constexpr Clock::duration interval = std::chrono::seconds(1);

    // True, and counted, when the command may go; false, and not counted,
    // when it comes too soon after the ones before.
    bool allow(Clock::time_point now);

private:
    // When the next command would be due at the steady rate; up to
    // burst - 1 intervals ahead of now is still allowed.
    Clock::time_point due_ = Clock::time_point::min();
};

// "Too many requests: at most 3 at once, then 1 per second"
std::string rate_limit_refusal();

}  // namespace kavri::shell::bridge
