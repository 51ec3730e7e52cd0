#include "shell/navigation_policy.h"

#include "shell/page_origin.h"

namespace kavri::shell {

NavigationDecision decide_navigation(NavigationKind kind, std::string_view target, std::string_view application_origin) {
    if (kind == NavigationKind::new_window) return NavigationDecision::refuse;
    // The main frame and subframes follow the same rule: a foreign document
    // in either could post to the bridge under our page's address.
    return is_same_origin(target, application_origin) ? NavigationDecision::allow : NavigationDecision::refuse;
}

}  // namespace kavri::shell
