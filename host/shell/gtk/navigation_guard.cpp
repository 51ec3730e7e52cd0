#include "shell/gtk/navigation_guard.h"

#include <optional>

#include "shell/app_origin.h"
#include "shell/navigation_policy.h"

namespace kavri::shell::gtk {
namespace {

std::optional<NavigationKind> navigation_kind(WebKitPolicyDecisionType type) {
    switch (type) {
        // WebKitGTK 2.50 does not say which frame a navigation is for. Both
        // frame kinds follow the same origin rule, so each is asked as the
        // main frame; should the rules ever differ, this needs a WebKitGTK
        // that names the frame.
        case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION: return NavigationKind::main_frame;
        case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION: return NavigationKind::new_window;
        default: return std::nullopt;  // responses: WebKit's own handling
    }
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                          gpointer hooks) {
    const std::optional<NavigationKind> kind = navigation_kind(type);
    if (!kind) return FALSE;
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* target = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const std::string_view address = target == nullptr ? std::string_view() : std::string_view(target);

    if (decide_navigation(*kind, address, application_origin) == NavigationDecision::allow) return FALSE;
    if (*kind != NavigationKind::new_window &&
        static_cast<BackendHooks*>(hooks)->lets_refused_navigation_through(address)) {
        return FALSE;
    }
    webkit_policy_decision_ignore(decision);
    return TRUE;
}

}  // namespace

void guard_navigation(WebKitWebView* view, BackendHooks& hooks) {
    g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), &hooks);
}

}  // namespace kavri::shell::gtk
