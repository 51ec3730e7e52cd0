#pragma once
// Where page messages come in: on the thread that receives them, each is read
// and checked by the bridge, and what would reach outside the program passes
// the rate limit before it goes to a worker. One gate per web view; it keeps
// the rate limit's state, so it is used on that one thread only and needs no
// lock.

#include <string_view>

#include "shell/bridge/command_bridge.h"
#include "shell/bridge/command_rate_limit.h"

namespace kavri::shell::bridge {

class CommandGate {
public:
    // `bridge` must outlive the gate.
    explicit CommandGate(const CommandBridge& bridge) : bridge_(bridge) {}

    // A reply to send at once, or the work to run on a worker.
    PreparedCommand receive(std::string_view message_text, const CommandCaller& caller,
                            CommandRateLimit::Clock::time_point now);

private:
    const CommandBridge& bridge_;
    CommandRateLimit rate_;
};

}  // namespace kavri::shell::bridge
