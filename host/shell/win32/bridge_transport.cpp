#include "shell/win32/bridge_transport.h"

#include <memory>
#include <optional>

#include "shell/bridge_message.h"
#include "shell/host_bridge_script.h"
#include "shell/win32/bridge_envelope.h"

namespace kavri::page_scripts {
// bridge_transport.js: the transport's `send` function as an expression.
extern const std::string_view win32_bridge_transport;
}  // namespace kavri::page_scripts

namespace kavri::shell::win32 {
namespace {

struct PendingCommand {
    CommandWork work;
    HWND window;
    std::uint64_t asked_in;
    std::int64_t id;
    std::string document;
};

void post_reply(HWND window, std::unique_ptr<BridgeReply> reply) {
    // A window that is gone takes no more replies; the page went with it.
    if (PostMessageW(window, bridge_reply_message, 0, reinterpret_cast<LPARAM>(reply.get()))) reply.release();
}

void CALLBACK carry_out_on_worker(PTP_CALLBACK_INSTANCE, void* context) {
    std::unique_ptr<PendingCommand> pending(static_cast<PendingCommand*>(context));
    post_reply(pending->window, std::make_unique<BridgeReply>(BridgeReply{
                                    pending->asked_in, pending->id, std::move(pending->document),
                                    pending->work().bridge_json()}));
}

}  // namespace

std::string win32_host_bridge_script() { return host_bridge_script(page_scripts::win32_bridge_transport); }

void dispatch_bridge_message(CommandGate& gate, const CommandCaller& caller, HWND window, std::uint64_t asked_in,
                             const std::string& message_json) {
    if (exceeds_bridge_envelope_size(message_json.size())) return;  // never read, so no id to answer
    std::optional<PageEnvelope> envelope = read_page_envelope(message_json);
    if (!envelope) return;
    // Read, checked and rate-limited here, on the window's thread; only what
    // would reach outside the program goes to a worker.
    PreparedCommand prepared = gate.receive(envelope->text, caller, CommandRateLimit::Clock::now());
    if (CommandReply* at_once = std::get_if<CommandReply>(&prepared)) {
        post_reply(window, std::make_unique<BridgeReply>(
                               BridgeReply{asked_in, envelope->id, std::move(envelope->document), at_once->bridge_json()}));
        return;
    }
    auto pending = std::make_unique<PendingCommand>(PendingCommand{std::get<CommandWork>(std::move(prepared)), window,
                                                                   asked_in, envelope->id, std::move(envelope->document)});
    if (TrySubmitThreadpoolCallback(carry_out_on_worker, pending.get(), nullptr)) {
        pending.release();
    } else {
        // No worker to be had: answer on this thread rather than never.
        carry_out_on_worker(nullptr, pending.release());
    }
}

std::string reply_message_json(const BridgeReply& reply) {
    return reply_envelope_json(reply.id, reply.document, reply.reply_text);
}

}  // namespace kavri::shell::win32
