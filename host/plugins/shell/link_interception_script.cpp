#include "plugins/shell/link_interception_script.h"

#include <string_view>

#include <nlohmann/json.hpp>

#include "plugins/shell/shell_plugin.h"

namespace kavri::shell_plugin {
namespace {

// Installed once the body exists; one bubbling click listener on the body.
// Only the nearest anchor on the click's way up is looked at. A link without
// target "_blank" (the footer's maker link among them) is left to the page.
// The open command's identifier goes between the two halves.
constexpr std::string_view script_before_identifier = R"js((() => {
  "use strict";
  const opened = ["http://", "https://", "mailto:", "tel:"];
  const nearestAnchor = (node) => {
    while (node && !(typeof node.matches === "function" && node.matches("a"))) node = node.parentElement;
    return node;
  };
  const onClick = (event) => {
    const anchor = nearestAnchor(event.target);
    if (!anchor) return;
    const address = anchor.href;
    if (!address || !opened.some((prefix) => address.startsWith(prefix)) || anchor.target !== "_blank") return;
    // Not waited for, and a refusal changes nothing on the page.
    window.HostBridge.invoke()js";
constexpr std::string_view script_after_identifier = R"js(, { path: address }).catch(() => undefined);
    event.preventDefault();
  };
  const install = () => {
    if (document.body) document.body.addEventListener("click", onClick);
  };
  if (document.readyState === "interactive" || document.readyState === "complete") {
    install();
  } else {
    window.addEventListener("DOMContentLoaded", install, true);
  }
})();
)js";

}  // namespace

std::string link_interception_script() {
    // A JSON string is a JavaScript string literal.
    const std::string identifier = nlohmann::json(open_command_identifier()).dump();
    return std::string(script_before_identifier) + identifier + std::string(script_after_identifier);
}

}  // namespace kavri::shell_plugin
