#include "plugins/shell/link_interception_script.h"

namespace kavri::shell_plugin {

// Installed once the body exists; one bubbling click listener on the body.
// Only the nearest anchor on the click's way up is looked at. A link without
// target "_blank" (the footer's maker link among them) is left to the page.
const std::string_view link_interception_script = R"js((() => {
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
    window.HostBridge.invoke("plugin:shell|open", { path: address }).catch(() => undefined);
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

}  // namespace kavri::shell_plugin
