#include "shell/win32/bridge_transport.h"

#include <optional>
#include <utility>

#include "shell/bridge/bridge_message.h"
#include "shell/bridge/command_answer.h"
#include "shell/bridge/host_bridge_script.h"
#include "shell/win32/bridge_envelope.h"

namespace kavri::page_scripts {
// bridge_transport.js: the transport's `send` function as an expression.
extern const std::string_view win32_bridge_transport;
}  // namespace kavri::page_scripts

namespace kavri::shell::win32 {

using bridge::CommandCaller;
using bridge::CommandGate;
using bridge::CommandRateLimit;
using bridge::CommandReply;
using bridge::ImmediateReplies;
using bridge::answer_command;
using bridge::exceeds_bridge_envelope_size;
using bridge::host_bridge_script;

std::string win32_host_bridge_script() { return host_bridge_script(page_scripts::win32_bridge_transport); }

void dispatch_bridge_message(CommandGate& gate, const CommandCaller& caller, Backend& backend, std::uint64_t asked_in,
                             const std::string& message_json, std::function<void(const BridgeReply&)> deliver) {
    if (exceeds_bridge_envelope_size(message_json.size())) return;  // never read, so no id to answer
    std::optional<PageEnvelope> envelope = read_page_envelope(message_json);
    if (!envelope) return;
    // Read, checked and rate-limited here, on the window's thread; only what
    // would reach outside the program goes to a worker. Every reply, a
    // refusal too, goes back from the window's message loop, never from
    // inside WebView2's message handler.
    answer_command(backend, gate.receive(envelope->text, caller, CommandRateLimit::Clock::now()),
                   ImmediateReplies::queued_to_the_loop, [asked_in, id = envelope->id, document = std::move(envelope->document),
                    deliver = std::move(deliver)](const CommandReply& reply) {
                       deliver(BridgeReply{asked_in, id, document, reply.bridge_json()});
                   });
}

std::string reply_message_json(const BridgeReply& reply) {
    return reply_envelope_json(reply.id, reply.document, reply.reply_text);
}

}  // namespace kavri::shell::win32
