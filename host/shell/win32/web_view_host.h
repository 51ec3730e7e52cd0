#pragma once
// One window's WebView2: created asynchronously inside the window from the
// installed runtime, then given its settings, the asset server for the
// application origin, the page scripts, the refusal of new windows, the
// desktop program's settings and context menu, and its first navigation; the
// window's end of the bridge (bridge_transport.h) is attached to each web
// view it makes. It keeps the keyboard focus inside the web view, tells the web view when the
// window moves, hands Alt+Space to the window, reports the rasterization
// scale (the user's text size is part of it), and takes the native steps of
// a recovery from a failed runtime process (process_recovery.h). Every
// callback runs on the window's thread.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/asset_server.h"
#include "result.h"
#include "shell/backend.h"
#include "shell/bridge/command_bridge.h"
#include "shell/win32/bridge_transport.h"
#include "shell/win32/com_ptr.h"
#include "shell/win32/process_recovery.h"
#include "shell/win32/webview2_abi.h"
#include "shell/win32/webview2_abi_later.h"

namespace kavri::shell::win32 {

struct WebViewSetup {
    HWND window = nullptr;
    std::wstring user_data_folder;
    std::string start_url;
    const assets::AssetServer* asset_server = nullptr;
    std::vector<std::string> page_scripts;  // HostBridge's own script first
    const bridge::CommandBridge* bridge = nullptr;
    Backend* backend = nullptr;             // runs the commands' work
    std::string label;                      // the window's, and its web view's
    bool dev_tools = false;
    bool zoom_control = false;
    // The rasterization scale may have changed (the web view was made, or
    // says so); the window reads it again with rasterization_scale().
    std::function<void()> scale_may_have_changed;
};

class WebViewHost {
public:
    using FailureHandler = std::function<void(Error)>;

    WebViewHost(WebViewSetup setup, FailureHandler on_failure);
    WebViewHost(const WebViewHost&) = delete;
    WebViewHost& operator=(const WebViewHost&) = delete;
    ~WebViewHost();

    // Finds the runtime and starts creating the environment. An error here
    // (no runtime) is returned at once; later ones go to the failure handler.
    Result<Done> start();

    // Keeps the web view filling the window's client area.
    void fit_to_window();
    // The window was minimised (false) or shown again (true).
    void show(bool visible);
    // Hands the keyboard focus, which Windows gave to the window itself, on
    // to the web view.
    void take_focus();
    // The window, or a window it belongs to, has moved on the screen.
    void window_moved();
    // The web view's rasterization scale: the monitor's DPI scale combined
    // with the user's text size; 0 while there is none to read.
    double rasterization_scale() const;
    // Zooms the page by `zoom` (1: not at all), for a window that could not
    // grow with the text size.
    void set_page_zoom(double zoom);

private:
    Result<Done> create_environment();
    HRESULT on_environment(HRESULT error, webview2::ICoreWebView2Environment* environment);
    HRESULT on_controller(HRESULT error, webview2::ICoreWebView2Controller* controller);
    Result<Done> configure();
    Result<Done> add_page_scripts_then_navigate(std::size_t next);
    Result<Done> navigate_to_start();
    HRESULT serve(webview2::ICoreWebView2WebResourceRequestedEventArgs* args);
    HRESULT on_process_failed(webview2::ICoreWebView2ProcessFailedEventArgs* args);
    void recover(ProcessRecovery recovery);
    void reload_start_address();
    void recreate_web_view();
    HRESULT on_accelerator_key(webview2::ICoreWebView2AcceleratorKeyPressedEventArgs* args);
    void follow_rasterization_scale();
    void close_web_view();
    void fail(const std::string& what, HRESULT error);

    WebViewSetup setup_;
    FailureHandler on_failure_;
    webview2::CreateWebViewEnvironmentWithOptionsInternal create_environment_ = nullptr;
    ComPtr<webview2::ICoreWebView2Environment> environment_;
    ComPtr<webview2::ICoreWebView2Controller> controller_;
    ComPtr<webview2::ICoreWebView2> web_view_;
    // None on a runtime before 89.0.774.44, which has no ICoreWebView2Controller3:
    // the window then keeps its configured size at every text size. The
    // checks for none can go once minimum_runtime_version is 89.0.774.44.
    ComPtr<webview2::ICoreWebView2Controller3> scaled_controller_;
    double page_zoom_ = 1;
    WebViewBridge bridge_;
    WindowRecovery recovery_;
    // Callbacks may arrive after the window, or the web view they were made
    // for, is gone; they hold only a weak reference to this token and do
    // nothing once it has expired. A new web view gets a new token.
    std::shared_ptr<WebViewHost*> alive_ = std::make_shared<WebViewHost*>(this);
    // A recovery is the window's, not the failed web view's: it waits in the
    // loop with this token, which lasts as long as the host.
    std::shared_ptr<WebViewHost*> host_alive_ = std::make_shared<WebViewHost*>(this);
};

}  // namespace kavri::shell::win32
