#include "shell/win/bridge_transport.h"

#include <memory>
#include <optional>

#include "shell/bridge_message.h"
#include "shell/host_bridge_script.h"
#include "shell/win/bridge_envelope.h"

namespace kavri::page_scripts {
// bridge_transport.js: the transport's `send` function as an expression.
extern const std::string_view win_bridge_transport;
}  // namespace kavri::page_scripts

namespace kavri::shell::win {
namespace {

struct PendingCommand {
    const CommandBridge* bridge;
    CommandCaller caller;
    HWND window;
    std::uint64_t asked_in;
    PageEnvelope envelope;
};

void CALLBACK carry_out(PTP_CALLBACK_INSTANCE, void* context) {
    std::unique_ptr<PendingCommand> pending(static_cast<PendingCommand*>(context));
    auto reply = std::make_unique<BridgeReply>(
        BridgeReply{pending->asked_in, pending->envelope.id, std::move(pending->envelope.document),
                    pending->bridge->handle_message(pending->envelope.text, pending->caller).bridge_json()});
    // A window that is gone takes no more replies; the page went with it.
    if (PostMessageW(pending->window, bridge_reply_message, 0, reinterpret_cast<LPARAM>(reply.get()))) reply.release();
}

}  // namespace

std::string win_host_bridge_script() { return host_bridge_script(page_scripts::win_bridge_transport); }

void dispatch_bridge_message(const CommandBridge& bridge, CommandCaller caller, HWND window, std::uint64_t asked_in,
                             const std::string& message_json) {
    if (exceeds_bridge_envelope_size(message_json.size())) return;  // never read, so no id to answer
    std::optional<PageEnvelope> envelope = read_page_envelope(message_json);
    if (!envelope) return;
    auto pending =
        std::make_unique<PendingCommand>(PendingCommand{&bridge, std::move(caller), window, asked_in, std::move(*envelope)});
    if (TrySubmitThreadpoolCallback(carry_out, pending.get(), nullptr)) {
        pending.release();
    } else {
        // No worker to be had: answer on this thread rather than never.
        carry_out(nullptr, pending.release());
    }
}

std::string reply_message_json(const BridgeReply& reply) {
    return reply_envelope_json(reply.id, reply.document, reply.reply_text);
}

}  // namespace kavri::shell::win
