/*
 * Registers three handlers on a web view that put main-frame navigations, subframe navigations and
 * new-window requests to decide_navigation, together with the application's origin. A refused
 * navigation is cancelled and a refused window request is marked handled. The caller's callback
 * runs only for main-frame navigations that go ahead. Registration stops at the first failure,
 * which is returned as an error.
 */
#include "shell/win32/navigation_guard.h"

#include "shell/app_origin.h"
#include "shell/navigation_policy.h"
#include "shell/win32/com_handler.h"
#include "shell/win32/hresult_text.h"
#include "win32_text/wide.h"

namespace kavri::shell::win32 {
namespace wv = webview2;
namespace {

using NavigationStarting = ComHandler<wv::ICoreWebView2NavigationStartingEventHandler, wv::ICoreWebView2*,
                                      wv::ICoreWebView2NavigationStartingEventArgs*>;
using NewWindowRequested = ComHandler<wv::ICoreWebView2NewWindowRequestedEventHandler, wv::ICoreWebView2*,
                                      wv::ICoreWebView2NewWindowRequestedEventArgs*>;

// Cancels a frame's navigation that the navigation policy refuses; calls
// `allowed` for one that goes ahead.
ComPtr<wv::ICoreWebView2NavigationStartingEventHandler> navigation_handler(NavigationKind kind,
                                                                           std::function<void()> allowed) {
    // `allowed` is called without a check for emptiness, so it must hold a function; subframes
    // pass one that does nothing.
    return NavigationStarting::make(
        [kind, allowed = std::move(allowed)](wv::ICoreWebView2*, wv::ICoreWebView2NavigationStartingEventArgs* args) {
            CoTaskString uri;
            // An address that cannot be read cannot be judged, so the navigation is cancelled.
            if (FAILED(args->get_Uri(uri.put()))) return args->put_Cancel(TRUE);
            if (decide_navigation(kind, win32_text::narrow(uri.get()), application_origin) ==
                NavigationDecision::refuse) {
                return args->put_Cancel(TRUE);
            }
            // Runs while the navigation is starting, before the new document has loaded.
            allowed();
            return S_OK;
        });
}

}  // namespace

// Call this before the view's first navigation, since the handlers see only navigations that start
// after they are added. Whatever `main_frame_navigates` captures must stay valid as long as the
// view can raise events.
Result<Done> guard_navigation(wv::ICoreWebView2& view, std::function<void()> main_frame_navigates) {
    // No frame holds a document of another origin.
    EventRegistrationToken token{};
    // The local pointer gives up its reference on return; the view holds its own. The token is
    // reused for each registration because no handler is removed here.
    ComPtr<wv::ICoreWebView2NavigationStartingEventHandler> main_frame =
        navigation_handler(NavigationKind::main_frame, std::move(main_frame_navigates));
    if (const HRESULT added = view.add_NavigationStarting(main_frame.get(), &token); FAILED(added)) {
        return Error{"cannot guard the web view's navigations: " + hresult_text(added)};
    }
    // Frames inside the page raise a separate event, so the main-frame handler does not see them.
    ComPtr<wv::ICoreWebView2NavigationStartingEventHandler> subframes = navigation_handler(NavigationKind::subframe, [] {});
    if (const HRESULT added = view.add_FrameNavigationStarting(subframes.get(), &token); FAILED(added)) {
        return Error{"cannot guard the web view's navigations: " + hresult_text(added)};
    }
    // The page opens no windows of its own: links with target "_blank" go to
    // the system's handler through the link-interception script instead.
    // Marking the request handled, with no window given, refuses it.
    ComPtr<wv::ICoreWebView2NewWindowRequestedEventHandler> refuse_handler =
        NewWindowRequested::make([](wv::ICoreWebView2*, wv::ICoreWebView2NewWindowRequestedEventArgs* args) {
            CoTaskString uri;
            args->get_Uri(uri.put());
            if (decide_navigation(NavigationKind::new_window, win32_text::narrow(uri.get()), application_origin) ==
                NavigationDecision::refuse) {
                return args->put_Handled(TRUE);
            }
            // A request the policy does not refuse is left unhandled, which leaves WebView2 to its
            // default of opening a window.
            return S_OK;
        });
    if (const HRESULT added = view.add_NewWindowRequested(refuse_handler.get(), &token); FAILED(added)) {
        return Error{"cannot refuse new windows: " + hresult_text(added)};
    }
    return Done{};
}

}  // namespace kavri::shell::win32
