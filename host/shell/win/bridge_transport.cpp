#include "shell/win/bridge_transport.h"

#include <memory>
#include <optional>

#include "shell/bridge_message.h"
#include "shell/host_bridge_script.h"
#include "shell/win/bridge_envelope.h"

namespace kavri::shell::win {
namespace {

// WebView2 has no reply channel of its own, so the transport numbers its
// messages and resolves each promise when the reply with its number comes.
constexpr const char* transport = R"js((() => {
    const webview = window.chrome.webview;
    const waiting = new Map();
    let last = 0;
    webview.addEventListener("message", (event) => {
      const data = event.data;
      if (data === null || typeof data !== "object" || !waiting.has(data.id)) return;
      const resolve = waiting.get(data.id);
      waiting.delete(data.id);
      resolve(data.reply);
    });
    return (text) => new Promise((resolve) => {
      const id = ++last;
      waiting.set(id, resolve);
      webview.postMessage({ id, text });
    });
  })())js";

struct PendingCommand {
    const CommandBridge* bridge;
    CommandCaller caller;
    HWND window;
    std::int64_t id;
    std::string text;
};

void CALLBACK carry_out(PTP_CALLBACK_INSTANCE, void* context) {
    std::unique_ptr<PendingCommand> pending(static_cast<PendingCommand*>(context));
    auto reply = std::make_unique<BridgeReply>(
        BridgeReply{pending->id, pending->bridge->handle_message(pending->text, pending->caller).bridge_json()});
    // A window that is gone takes no more replies; the page went with it.
    if (PostMessageW(pending->window, bridge_reply_message, 0, reinterpret_cast<LPARAM>(reply.get()))) reply.release();
}

}  // namespace

std::string win_host_bridge_script() { return host_bridge_script(transport); }

void dispatch_bridge_message(const CommandBridge& bridge, CommandCaller caller, HWND window,
                             const std::string& message_json) {
    if (exceeds_bridge_envelope_size(message_json.size())) return;  // never read, so no id to answer
    std::optional<PageEnvelope> envelope = read_page_envelope(message_json);
    if (!envelope) return;
    auto pending = std::make_unique<PendingCommand>(
        PendingCommand{&bridge, std::move(caller), window, envelope->id, std::move(envelope->text)});
    if (TrySubmitThreadpoolCallback(carry_out, pending.get(), nullptr)) {
        pending.release();
    } else {
        // No worker to be had: answer on this thread rather than never.
        carry_out(nullptr, pending.release());
    }
}

std::string reply_message_json(const BridgeReply& reply) { return reply_envelope_json(reply.id, reply.reply_text); }

}  // namespace kavri::shell::win
