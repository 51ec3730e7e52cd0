#pragma once
// How every transport answers a command that has passed its gate: a refusal
// (or any other reply that needs no work) goes back without a worker; a
// command with work hands it to a worker through the backend and its reply
// goes back from the loop's thread, where the web view may be called.

#include <functional>

#include "shell/backend.h"
#include "shell/bridge/plugin.h"

namespace kavri::shell::bridge {

// When a reply that needs no work goes out.
enum class ImmediateReplies {
    sent_at_once,        // during the call, from the transport's message handler
    queued_to_the_loop,  // from the loop, the way the replies of work go
};

// Calls `send` once with the command's reply, on the loop's thread: at once
// or queued (as `immediate` says), or through `backend.hand_off` after the
// work has run on a worker.
void answer_command(Backend& backend, PreparedCommand prepared, ImmediateReplies immediate,
                    std::function<void(const CommandReply&)> send);

}  // namespace kavri::shell::bridge
