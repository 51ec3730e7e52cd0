#pragma once
// The message that the page's bridge script posts: one JSON text,
//   {"command": identifier, "args": record}   or
//   {"command": identifier, "bytes": [0-255, ...]}
// The page is not trusted to have used the script: anything else is refused.

#include <string>
#include <string_view>

#include "result.h"
#include "shell/command_request.h"

namespace kavri::shell {

struct BridgeMessage {
    std::string identifier;
    CommandPayload payload;
};

Result<BridgeMessage> read_bridge_message(std::string_view text);

// The refusal of a message that does not have the form above.
std::string malformed_message_refusal();

}  // namespace kavri::shell
