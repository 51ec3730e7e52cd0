// The whole host side of one page request: the message text as the bridge
// script (or anything else in the page) posts it, from a window label and a
// page address the backend would report. Whatever comes in, the bridge must
// answer with null or with one of its refusal texts, must never open an
// address that the grant or the scope refuses, and must not crash.
//
// Input: one control byte, then the message.
//   bits 0-1  window and web view label: "main", "main", "other", ""
//   bits 2-3  page address: the app's index, the app's root, a web page, data:
//   bit  4    the opener fails; bit 5: its failure carries an error number
//   bits 6-7  0, 1: the rest is the message text as posted
//             2: the rest is the argument record of "plugin:shell|open"
//             3: the rest is the raw byte payload of "plugin:shell|open"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/main_window_grant.h"
#include "plugins/shell/open_scope.h"
#include "plugins/shell/shell_plugin.h"
#include "shell/bridge/bridge_message.h"
#include "shell/bridge/command_bridge.h"

namespace {

using namespace kavri;

void require(bool condition) {
    if (!condition) std::abort();
}

class RecordingOpener final : public shell_plugin::Opener {
public:
    std::optional<shell_plugin::OpenFailure> open(const shell_plugin::OpenTarget& target) const override {
        opened.push_back(target);
        return failure;
    }
    mutable std::vector<shell_plugin::OpenTarget> opened;
    std::optional<shell_plugin::OpenFailure> failure;
};

struct Host {
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
    std::vector<shell::bridge::Plugin> plugins;
    shell::bridge::PermissionGrant grant = app::main_window_grant();
    shell_plugin::OpenScope scope = shell_plugin::OpenScope::from_settings(nullptr).value();

    Host() {
        plugins.push_back(shell_plugin::make_shell_plugin(opener));
        require(plugins.back().initialize(nullptr).ok());
    }
};

Host& host() {
    static Host instance;
    return instance;
}

bool starts_with(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }

// Refusals of the message itself, before anyone is asked; made once, since
// the target runs millions of times.
bool is_message_refusal(std::string_view text) {
    static const std::string too_long = shell::bridge::oversized_message_refusal();
    static const std::string too_deep = shell::bridge::overnested_message_refusal();
    return text == "malformed host command message" || text == too_long || text == too_deep;
}

bool is_refusal_shape(std::string_view text) {
    static const std::string scope_refusal =
        "Scoped command argument at position 0 was found, but failed regex validation " +
        std::string(shell_plugin::default_open_pattern);
    return (text.starts_with("Command ") && text.ends_with(" not allowed by ACL")) ||
           text.starts_with("invalid args `path` for command `open`: ") ||
           text.starts_with("invalid args `with` for command `open`: ") || text == scope_refusal ||
           text.starts_with("Scoped shell IO error: ") || is_message_refusal(text) ||
           (text.starts_with("command ") && text.ends_with(" not found"));
}

std::string message_for(unsigned mode, std::string_view rest) {
    static const std::string open_identifier = shell_plugin::open_command_identifier();
    if (mode < 2) return std::string(rest);
    if (mode == 2) return R"({"command":")" + open_identifier + R"(","args":)" + std::string(rest) + "}";
    // Written out directly: building a JSON value per byte cost more than
    // the bridge's own work.
    std::string message = R"({"command":")" + open_identifier + R"(","bytes":[)";
    message.reserve(message.size() + 4 * rest.size() + 2);
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (i > 0) message += ',';
        message += std::to_string(static_cast<unsigned char>(rest[i]));
    }
    return message + "]}";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const unsigned control = data[0];
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);

    static const char* const labels[] = {"main", "main", "other", ""};
    static const char* const addresses[] = {"kavri://localhost/index.html", "kavri://localhost/",
                                            "https://nalto.ch/", "data:text/html,x"};
    const shell::bridge::CommandCaller caller{labels[control & 3], labels[control & 3], addresses[(control >> 2) & 3]};
    const bool trusted = caller.window_label == "main" && ((control >> 2) & 3) < 2;

    Host& h = host();
    h.opener->opened.clear();
    h.opener->failure.reset();
    if ((control & 0x10) != 0) {
        h.opener->failure = shell_plugin::OpenFailure{"Operation not supported",
                                                        (control & 0x20) != 0 ? std::optional<int>(95) : std::nullopt};
    }

    const std::string message = message_for(control >> 6, rest);
    const shell::bridge::CommandBridge bridge(h.grant, h.plugins);
    const shell::bridge::CommandReply reply = bridge.handle_message(message, caller);

    // The reply the page receives is JSON of one of the two shapes.
    const nlohmann::json sent = nlohmann::json::parse(reply.bridge_json());
    require(sent.is_object() && sent.size() == 1);
    if (reply.refused()) {
        require(sent.contains("refusal") && sent["refusal"].is_string());
        require(is_refusal_shape(reply.refusal_text()));
    } else {
        require(sent.contains("answer") && sent["answer"].is_null());
    }

    // Nothing is opened for a caller the grant refuses, nor outside the scope.
    if (!trusted) {
        require(h.opener->opened.empty());
        require(!reply.refused() || starts_with(reply.refusal_text(), "Command ") ||
                is_message_refusal(reply.refusal_text()));
        require(reply.refused());
    }
    require(h.opener->opened.size() <= 1);
    for (const shell_plugin::OpenTarget& target : h.opener->opened) require(h.scope.allows(target.path));
    require(reply.refused() == (h.opener->opened.empty() || h.opener->failure.has_value()));
    return 0;
}
