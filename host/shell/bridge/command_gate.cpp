/*
 * Prepares each page message through the bridge and applies the rate limit to the result.
 */
#include "shell/bridge/command_gate.h"

namespace kavri::shell::bridge {

PreparedCommand CommandGate::receive(std::string_view message_text, const CommandCaller& caller,
                                     CommandRateLimit::Clock::time_point now) {
    PreparedCommand prepared = bridge_.prepare_message(message_text, caller);
    // The limit is asked last, so refusals and other ready replies use up none of it.
    if (std::holds_alternative<CommandWork>(prepared) && !rate_.allow(now)) {
        return CommandReply::refusal(rate_limit_refusal());
    }
    return prepared;
}

}  // namespace kavri::shell::bridge
