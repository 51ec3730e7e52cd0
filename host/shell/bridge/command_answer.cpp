/*
 * Sends a prepared command's reply through one of three routes: directly, as a queued delivery
 * without work, or after work on a worker.
 */
#include "shell/bridge/command_answer.h"

#include <memory>
#include <optional>
#include <utility>
#include <variant>

namespace kavri::shell::bridge {

void answer_command(Backend& backend, PreparedCommand prepared, ImmediateReplies immediate,
                    std::function<void(const CommandReply&)> send) {
    if (const CommandReply* ready = std::get_if<CommandReply>(&prepared)) {
        if (immediate == ImmediateReplies::sent_at_once) {
            send(*ready);
        } else {
            // `ready` points into `prepared`, which ends with this call, so the delivery holds its
            // own copy of the reply.
            backend.hand_off(HandOff{.work = nullptr, .deliver = [send = std::move(send), reply = *ready] { send(reply); }});
        }
        return;
    }
    // Written by the worker, read on the loop's thread after it has finished.
    auto reply = std::make_shared<std::optional<CommandReply>>();
    // Both functions share ownership of the slot; deliver dereferences the optional unchecked, so
    // it relies on work having filled it.
    backend.hand_off(HandOff{
        .work = [work = std::get<CommandWork>(std::move(prepared)), reply] { reply->emplace(work()); },
        .deliver = [send = std::move(send), reply] { send(**reply); },
    });
}

}  // namespace kavri::shell::bridge
