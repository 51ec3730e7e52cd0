#include "shell/bridge/command_reply.h"

namespace kavri::shell::bridge {

CommandReply CommandReply::answer(nlohmann::json value) { return CommandReply(false, std::move(value)); }

CommandReply CommandReply::refusal(std::string text) { return CommandReply(true, std::move(text)); }

std::string CommandReply::refusal_text() const { return refused_ ? value_.get<std::string>() : std::string(); }

std::string CommandReply::bridge_json() const {
    const nlohmann::json reply = {{refused_ ? "refusal" : "answer", value_}};
    // A system message could carry bytes that are not UTF-8; they must not
    // cost the page its answer.
    return reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace kavri::shell::bridge
