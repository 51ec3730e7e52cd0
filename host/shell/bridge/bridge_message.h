#pragma once
// The message that the page's bridge script posts: one JSON text,
//   {"command": identifier, "args": record}   or
//   {"command": identifier, "bytes": [0-255, ...]}
// The page is not trusted to have used the script: anything else is refused.
//
// The page's own messages are a few hundred bytes, nested two deep. A page
// that has been taken over could post megabytes, or thousands of nested
// arrays, and the host would hold every copy and the parsed tree of them; so
// a message longer or deeper than the limits below is refused by its length
// and one scan of its brackets, before it is parsed.

#include <cstddef>
#include <string>
#include <string_view>

#include "result.h"
#include "shell/bridge/command_request.h"

namespace kavri::shell::bridge {

inline constexpr std::size_t max_bridge_message_bytes = 64 * 1024;  // UTF-8
inline constexpr std::size_t max_bridge_message_depth = 8;          // nested objects and arrays

struct BridgeMessage {
    std::string identifier;
    CommandPayload payload;
};

Result<BridgeMessage> read_bridge_message(std::string_view text);

// Whether a message of `length` UTF-16 code units is certainly over the size
// limit. A transport that holds the page's string in UTF-16 asks this before
// it makes a UTF-8 copy: no character takes fewer UTF-8 bytes than UTF-16
// units, so a string over the limit in units is over it in bytes too.
bool exceeds_bridge_message_size(std::size_t utf16_length);

// Whether a JSON text that carries the message as one of its strings (an
// envelope around it) is certainly too long for the message to fit: JSON
// escaping makes one byte of the message at most six of the envelope.
bool exceeds_bridge_envelope_size(std::size_t json_length);

// The refusals of a message that does not have the form above, that is too
// long, or that is nested too deeply.
std::string malformed_message_refusal();
std::string oversized_message_refusal();
std::string overnested_message_refusal();

}  // namespace kavri::shell::bridge
