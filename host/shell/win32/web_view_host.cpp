/*
 * Brings up one web view through a chain of asynchronous steps and recovers it after a failure.
 * start() loads the runtime; create_environment then leads by callbacks through on_environment and
 * on_controller to configure, which installs the handlers and ends in the page scripts and the
 * first navigation. Errors travel back as a Result until the caller is a callback, where they go
 * to the failure handler. Callbacks reach the host through a weak token that close_web_view
 * replaces, so an answer for an earlier web view finds no host. Recovery re-enters the chain at
 * create_environment or at the navigation.
 */
#include "shell/win32/web_view_host.h"

#include "shell/win32/com_handler.h"
#include "shell/win32/context_menu.h"
#include "shell/win32/hresult_text.h"
#include "shell/win32/navigation_guard.h"
#include "shell/win32/runtime_location.h"
#include "shell/win32/scheme_handler.h"
#include "shell/win32/web_view_settings.h"
#include "shell/win32/window_menu_key.h"
#include "win32_text/system_error_text.h"
#include "win32_text/wide.h"

namespace kavri::shell::win32 {

namespace wv = webview2;
namespace {

using EnvironmentCompleted = ComHandler<wv::ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler, HRESULT,
                                        wv::ICoreWebView2Environment*>;
using ControllerCompleted =
    ComHandler<wv::ICoreWebView2CreateCoreWebView2ControllerCompletedHandler, HRESULT, wv::ICoreWebView2Controller*>;
using ScriptAdded = ComHandler<wv::ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler, HRESULT, LPCWSTR>;
using ProcessFailed =
    ComHandler<wv::ICoreWebView2ProcessFailedEventHandler, wv::ICoreWebView2*, wv::ICoreWebView2ProcessFailedEventArgs*>;
using AcceleratorKeyPressed = ComHandler<wv::ICoreWebView2AcceleratorKeyPressedEventHandler, wv::ICoreWebView2Controller*,
                                         wv::ICoreWebView2AcceleratorKeyPressedEventArgs*>;
using RasterizationScaleChanged =
    ComHandler<wv::ICoreWebView2RasterizationScaleChangedEventHandler, wv::ICoreWebView2Controller*, IUnknown*>;

}  // namespace

// bridge_ is built from setup_ and not from the parameter, which has been moved from by then; this
// relies on setup_ being declared before bridge_ in the class.
WebViewHost::WebViewHost(WebViewSetup setup, FailureHandler on_failure)
    : setup_(std::move(setup)),
      on_failure_(std::move(on_failure)),
      bridge_(*setup_.bridge, *setup_.backend, setup_.label),
      recovery_({.forget_document = [this] { bridge_.document_replaced(); },
                 .reload_start_address = [this] { reload_start_address(); },
                 .recreate_web_view = [this] { recreate_web_view(); }}) {}

WebViewHost::~WebViewHost() { close_web_view(); }

void WebViewHost::fail(const std::string& what, HRESULT error) { on_failure_(Error{what + ": " + hresult_text(error)}); }

// Must succeed before create_environment can run, since it stores the entry point;
// recreate_web_view relies on that and does not look it up again. Done means that creation has
// begun, not that a web view exists.
Result<Done> WebViewHost::start() {
    Result<std::wstring> library_path = find_runtime_library();
    if (!library_path) return library_path.error();
    // The runtime's DLL stays loaded for the life of the process.
    HMODULE library = LoadLibraryW(library_path.value().c_str());
    if (library == nullptr) {
        return Error{"cannot load the WebView2 runtime " + win32_text::narrow(library_path.value().c_str()) + ": " +
                     win32_text::system_error_text(GetLastError())};
    }
    // GetProcAddress yields a generic function pointer, so the type is asserted here. Nothing
    // checks it at the call: the alias has to match the export's real signature.
    create_environment_ = reinterpret_cast<wv::CreateWebViewEnvironmentWithOptionsInternal>(
        reinterpret_cast<void*>(GetProcAddress(library, "CreateWebViewEnvironmentWithOptionsInternal")));
    if (create_environment_ == nullptr) return Error{"the WebView2 runtime lacks its environment entry point"};
    return create_environment();
}

Result<Done> WebViewHost::create_environment() {
    // The callback captures the token weakly instead of `this`, because the runtime may run it
    // after the host is gone. lock() is tried at the time of the call.
    std::weak_ptr<WebViewHost*> alive = alive_;
    ComPtr<wv::ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler> handler =
        EnvironmentCompleted::make([alive](HRESULT error, wv::ICoreWebView2Environment* environment) {
            const std::shared_ptr<WebViewHost*> host = alive.lock();
            return host ? (*host)->on_environment(error, environment) : S_OK;
        });
    const HRESULT started =
        create_environment_(true, wv::runtime_type_installed, setup_.user_data_folder.c_str(), nullptr, handler.get());
    // An immediate refusal is returned to the caller; a failure met later arrives as
    // on_environment's error argument.
    if (FAILED(started)) return Error{"cannot create the WebView2 environment: " + hresult_text(started)};
    return Done{};
}

// S_OK goes back to the runtime even after a failure: the failure handler has been told, and the
// chain simply ends here.
HRESULT WebViewHost::on_environment(HRESULT error, wv::ICoreWebView2Environment* environment) {
    if (FAILED(error) || environment == nullptr) {
        // A success code with a null pointer is also a failure. It is reported as E_FAIL so that
        // the message does not carry the text of a success.
        fail("cannot create the WebView2 environment", FAILED(error) ? error : E_FAIL);
        return S_OK;
    }
    // COM lends an argument for the length of the call, so a reference is kept: serve needs the
    // environment for as long as the web view lives.
    environment_ = ComPtr<wv::ICoreWebView2Environment>::share(environment);
    std::weak_ptr<WebViewHost*> alive = alive_;
    ComPtr<wv::ICoreWebView2CreateCoreWebView2ControllerCompletedHandler> handler =
        ControllerCompleted::make([alive](HRESULT result, wv::ICoreWebView2Controller* controller) {
            const std::shared_ptr<WebViewHost*> host = alive.lock();
            return host ? (*host)->on_controller(result, controller) : S_OK;
        });
    if (const HRESULT started = environment_->CreateCoreWebView2Controller(setup_.window, handler.get()); FAILED(started)) {
        fail("cannot create the web view", started);
    }
    return S_OK;
}

HRESULT WebViewHost::on_controller(HRESULT error, wv::ICoreWebView2Controller* controller) {
    if (FAILED(error) || controller == nullptr) {
        fail("cannot create the web view", FAILED(error) ? error : E_FAIL);
        return S_OK;
    }
    controller_ = ComPtr<wv::ICoreWebView2Controller>::share(controller);
    // configure dereferences web_view_ without a test, so the chain stops here unless this call
    // has filled it.
    if (const HRESULT got = controller_->get_CoreWebView2(web_view_.put()); FAILED(got) || !web_view_) {
        fail("cannot reach the web view", FAILED(got) ? got : E_FAIL);
        return S_OK;
    }
    if (Result<Done> configured = configure(); !configured) on_failure_(configured.error());
    return S_OK;
}

// The navigation comes last, so that the start page's own requests already meet the filter, the
// guard and the bridge. A step that returns an error ends the sequence before anything is opened.
Result<Done> WebViewHost::configure() {
    // Done before the settings, because its outcome decides whether they leave the default context
    // menu on.
    const bool trims_menus = trim_context_menus(*web_view_.get());
    ComPtr<wv::ICoreWebView2Settings> settings;
    if (SUCCEEDED(web_view_->get_Settings(settings.put())) && settings) {
        apply_web_view_settings(*settings.get(), {.dev_tools = setup_.dev_tools,
                                                  .zoom_control = setup_.zoom_control,
                                                  .trims_context_menus = trims_menus});
    }

    std::weak_ptr<WebViewHost*> alive = alive_;
    // Registration demands somewhere to put a token. No handler is removed singly, so one variable
    // serves both registrations below.
    EventRegistrationToken token{};
    ComPtr<wv::ICoreWebView2AcceleratorKeyPressedEventHandler> key_handler =
        AcceleratorKeyPressed::make([alive](wv::ICoreWebView2Controller*, wv::ICoreWebView2AcceleratorKeyPressedEventArgs* args) {
            const std::shared_ptr<WebViewHost*> host = alive.lock();
            return host ? (*host)->on_accelerator_key(args) : S_OK;
        });
    controller_->add_AcceleratorKeyPressed(key_handler.get(), &token);
    follow_rasterization_scale();

    Result<Done> serving =
        serve_application_origin(*web_view_.get(), [alive](wv::ICoreWebView2WebResourceRequestedEventArgs* args) {
            const std::shared_ptr<WebViewHost*> host = alive.lock();
            return host ? (*host)->serve(args) : S_OK;
        });
    if (!serving) return serving;

    // A navigation of the main frame that goes ahead replaces the document,
    // and with it every reply still owed to the old one.
    const auto document_replaced = [alive] {
        if (const std::shared_ptr<WebViewHost*> host = alive.lock()) (*host)->bridge_.document_replaced();
    };
    if (Result<Done> guarded = guard_navigation(*web_view_.get(), document_replaced); !guarded) return guarded;

    if (setup_.bridge != nullptr) {
        if (Result<Done> bridged = bridge_.attach(*web_view_.get()); !bridged) return bridged;
    }

    ComPtr<wv::ICoreWebView2ProcessFailedEventHandler> failure_handler =
        ProcessFailed::make([alive](wv::ICoreWebView2*, wv::ICoreWebView2ProcessFailedEventArgs* args) {
            const std::shared_ptr<WebViewHost*> host = alive.lock();
            return host ? (*host)->on_process_failed(args) : S_OK;
        });
    if (const HRESULT added = web_view_->add_ProcessFailed(failure_handler.get(), &token); FAILED(added)) {
        return Error{"cannot watch the web view's processes: " + hresult_text(added)};
    }

    // Calls to fit_to_window and show made before the controller existed had no effect, so size
    // and visibility are now taken from the window itself.
    fit_to_window();
    controller_->put_IsVisible(IsIconic(setup_.window) ? FALSE : TRUE);
    // The window took the keyboard focus when it was shown, before the web
    // view existed; the page is where typing belongs.
    if (GetFocus() == setup_.window) take_focus();
    return add_page_scripts_then_navigate(0);
}

// Each script is in place only once its completion handler has run, so the
// first navigation waits for the last of them.
Result<Done> WebViewHost::add_page_scripts_then_navigate(std::size_t next) {
    // With two scripts, the call with 0 adds the first, its completion calls with 1 to add the
    // second, and that one's completion calls with 2, which equals the size and navigates. An
    // empty list navigates at once.
    if (next == setup_.page_scripts.size()) return navigate_to_start();
    std::weak_ptr<WebViewHost*> alive = alive_;
    ComPtr<wv::ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler> handler =
        ScriptAdded::make([alive, next](HRESULT error, LPCWSTR) {
            const std::shared_ptr<WebViewHost*> host = alive.lock();
            if (!host) return S_OK;
            // A completion has no caller waiting for a Result, so both kinds of error go to the
            // failure handler. After a failed script the remaining ones are not added and nothing
            // is opened.
            if (FAILED(error)) {
                (*host)->fail("cannot add a page script", error);
            } else if (Result<Done> continued = (*host)->add_page_scripts_then_navigate(next + 1); !continued) {
                (*host)->on_failure_(continued.error());
            }
            return S_OK;
        });
    const HRESULT added =
        web_view_->AddScriptToExecuteOnDocumentCreated(win32_text::wide(setup_.page_scripts[next]).c_str(), handler.get());
    if (FAILED(added)) return Error{"cannot add a page script: " + hresult_text(added)};
    return Done{};
}

// Serves the first navigation and reload_start_address alike. Navigate is asynchronous: Done means
// that it was accepted, not that the page has loaded.
Result<Done> WebViewHost::navigate_to_start() {
    if (const HRESULT navigated = web_view_->Navigate(win32_text::wide(setup_.start_url).c_str()); FAILED(navigated)) {
        return Error{"cannot open " + setup_.start_url + ": " + hresult_text(navigated)};
    }
    return Done{};
}

// environment_ is set here: the handler is registered in configure, after on_environment has
// stored it, and close_web_view expires the handler's token along with emptying it.
HRESULT WebViewHost::serve(wv::ICoreWebView2WebResourceRequestedEventArgs* args) {
    return answer_from_assets(*args, *environment_.get(), *setup_.asset_server);
}

// Alt+Space with the keyboard in the web view: the window's own menu, as
// anywhere else on Windows. The menu runs a modal loop, which must not run
// inside the handler: it is posted to run after it.
HRESULT WebViewHost::on_accelerator_key(wv::ICoreWebView2AcceleratorKeyPressedEventArgs* args) {
    wv::KeyEventKind kind = wv::key_down;
    UINT key = 0;
    INT lparam = 0;
    // The getters run in turn; the first failure, or a key that does not open the menu, leaves the
    // event to the web view.
    if (args == nullptr || FAILED(args->get_KeyEventKind(&kind)) || FAILED(args->get_VirtualKey(&key)) ||
        FAILED(args->get_KeyEventLParam(&lparam)) || !opens_window_menu(kind, key, lparam)) {
        return S_OK;
    }
    args->put_Handled(TRUE);
    // setup_.window may be a child window, while the system menu belongs to the top-level one,
    // hence GA_ROOT.
    PostMessageW(GetAncestor(setup_.window, GA_ROOT), WM_SYSCOMMAND, SC_KEYMENU, VK_SPACE);
    return S_OK;
}

// Bounds stay in raw pixels, as the window's client area gives them. The
// mode is put rather than taken as given because Microsoft's reference (of
// SDK 1.0.4078.44) states no default; the call can go if it ever documents
// raw pixels as the default. The window learns of the scale now and whenever
// the web view changes it.
void WebViewHost::follow_rasterization_scale() {
    // A new controller starts at zoom 1. Were an old value kept, set_page_zoom would take an equal
    // request as already applied and skip it.
    page_zoom_ = 1;
    scaled_controller_ = query_interface<wv::ICoreWebView2Controller3>(controller_.get());
    if (scaled_controller_) {
        scaled_controller_->put_BoundsMode(wv::bounds_mode_raw_pixels);
        std::weak_ptr<WebViewHost*> alive = alive_;
        EventRegistrationToken token{};
        ComPtr<wv::ICoreWebView2RasterizationScaleChangedEventHandler> handler =
            RasterizationScaleChanged::make([alive](wv::ICoreWebView2Controller*, IUnknown*) {
                const std::shared_ptr<WebViewHost*> host = alive.lock();
                if (host && (*host)->setup_.scale_may_have_changed) (*host)->setup_.scale_may_have_changed();
                return S_OK;
            });
        scaled_controller_->add_RasterizationScaleChanged(handler.get(), &token);
    }
    // Runs without ICoreWebView2Controller3 too: rasterization_scale() then gives 0, for which
    // text_scale_of answers 1.
    if (setup_.scale_may_have_changed) setup_.scale_may_have_changed();
}

double WebViewHost::rasterization_scale() const {
    double scale = 0;
    if (!scaled_controller_ || FAILED(scaled_controller_->get_RasterizationScale(&scale))) return 0;
    return scale;
}

// The zoom is remembered only once the controller has accepted it, so a failed call is tried again
// on the next request. A request made while there is no controller is not kept.
void WebViewHost::set_page_zoom(double zoom) {
    if (!controller_ || zoom == page_zoom_) return;
    if (SUCCEEDED(controller_->put_ZoomFactor(zoom))) page_zoom_ = zoom;
}

HRESULT WebViewHost::on_process_failed(wv::ICoreWebView2ProcessFailedEventArgs* args) {
    int kind = 0;
    if (FAILED(args->get_ProcessFailedKind(&kind))) return S_OK;
    const ProcessRecovery recovery = recovery_for_failure(kind);
    if (recovery == ProcessRecovery::none) return S_OK;
    // WebView2 asks that recovery run only after this handler has returned;
    // a hand-off without work is delivered from the loop, never before.
    std::weak_ptr<WebViewHost*> host_alive = host_alive_;
    // The recovery is captured by value, since the event's arguments belong to the handler's call
    // and the delivery comes later.
    setup_.backend->hand_off({.work = {}, .deliver = [host_alive, recovery] {
                                  if (const std::shared_ptr<WebViewHost*> host = host_alive.lock()) {
                                      (*host)->recover(recovery);
                                  }
                              }});
    return S_OK;
}

// The time is read when the recovery runs, not when the failure was reported.
void WebViewHost::recover(ProcessRecovery recovery) { recovery_.recover(recovery, ReloadBudget::Clock::now()); }

void WebViewHost::reload_start_address() {
    // The recovery may come due while a new web view is still being created; that one opens the
    // start address by itself.
    if (!web_view_) return;
    if (Result<Done> navigated = navigate_to_start(); !navigated) on_failure_(navigated.error());
}

// The browser process took the web view with it: a new environment and a new
// web view, as at start-up.
void WebViewHost::recreate_web_view() {
    // Closing must come first: it replaces alive_, and create_environment gives its callback the
    // token current at that moment. The other way round, the new environment's callback would hold
    // an expired token.
    close_web_view();
    if (Result<Done> created = create_environment(); !created) on_failure_(created.error());
}

// Lets go of the web view; the callbacks made for it stop reaching this host.
void WebViewHost::close_web_view() {
    // The controller is closed while its reference is still held. With nothing created yet, the
    // steps below only empty pointers that are empty already.
    if (controller_) controller_->Close();
    bridge_.detach();
    web_view_ = {};
    scaled_controller_ = {};
    controller_ = {};
    environment_ = {};
    // alive_ is the lasting owner of the token; replacing it expires the weak references of
    // earlier callbacks, while those made from now on get the new one.
    alive_ = std::make_shared<WebViewHost*>(this);
}

void WebViewHost::fit_to_window() {
    if (!controller_) return;
    RECT client{};
    GetClientRect(setup_.window, &client);
    controller_->put_Bounds(client);
}

// A state given before the controller exists is not stored; configure asks IsIconic instead.
void WebViewHost::show(bool visible) {
    if (controller_) controller_->put_IsVisible(visible ? TRUE : FALSE);
}

void WebViewHost::take_focus() {
    if (controller_) controller_->MoveFocus(wv::move_focus_programmatic);
}

// The bounds are relative to the parent window and stay the same when it moves, so the web view
// has to be told separately.
void WebViewHost::window_moved() {
    if (controller_) controller_->NotifyParentWindowPositionChanged();
}

}  // namespace kavri::shell::win32
