#pragma once
// Which navigations a web view may make. The command bridge learns the sender
// of a message only from the web view's main-frame address, and every frame
// can reach the bridge; so no frame may ever hold a document of another
// origin, and no second window may open. Each backend asks this one rule from
// its own navigation events.

#include <string_view>

namespace kavri::shell {

enum class NavigationKind {
    main_frame,  // the web view's own document
    subframe,    // an iframe inside it
    new_window,  // window.open, target="_blank" and the like
};

enum class NavigationDecision { allow, refuse };

// Frames may load documents of `application_origin` only (the page itself,
// its reloads); every request for a new window is refused. Addresses outside
// the origin, opaque ones (data:, about:blank) included, are refused.
NavigationDecision decide_navigation(NavigationKind kind, std::string_view target, std::string_view application_origin);

}  // namespace kavri::shell
