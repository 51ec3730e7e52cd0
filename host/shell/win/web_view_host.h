#pragma once
// One window's WebView2: created asynchronously inside the window from the
// installed runtime, then given its settings, the asset server for the
// application origin, the page scripts, the refusal of new windows, and its
// first navigation. Every callback runs on the window's thread.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/asset_server.h"
#include "result.h"
#include "shell/command_bridge.h"
#include "shell/win/bridge_transport.h"
#include "shell/win/com_ptr.h"
#include "shell/win/webview2_abi.h"

namespace kavri::shell::win {

struct WebViewSetup {
    HWND window = nullptr;
    std::wstring user_data_folder;
    std::string start_url;
    const assets::AssetServer* asset_server = nullptr;
    std::vector<std::string> page_scripts;  // HostBridge's own script first
    const CommandBridge* bridge = nullptr;
    std::string label;                      // the window's, and its web view's
    bool dev_tools = false;
    bool zoom_control = false;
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

    // Hands one command's reply back to the page; on the window's thread.
    void deliver_reply(const BridgeReply& reply);

private:
    HRESULT on_environment(HRESULT error, webview2::ICoreWebView2Environment* environment);
    HRESULT on_controller(HRESULT error, webview2::ICoreWebView2Controller* controller);
    Result<Done> configure();
    Result<Done> add_page_scripts_then_navigate(std::size_t next);
    HRESULT serve(webview2::ICoreWebView2WebResourceRequestedEventArgs* args);
    HRESULT receive(webview2::ICoreWebView2WebMessageReceivedEventArgs* args);
    void fail(const std::string& what, HRESULT error);

    WebViewSetup setup_;
    FailureHandler on_failure_;
    ComPtr<webview2::ICoreWebView2Environment> environment_;
    ComPtr<webview2::ICoreWebView2Controller> controller_;
    ComPtr<webview2::ICoreWebView2> web_view_;
    // Callbacks may arrive after the window is gone; they hold only a weak
    // reference to this token and do nothing once it has expired.
    std::shared_ptr<WebViewHost*> alive_ = std::make_shared<WebViewHost*>(this);
};

}  // namespace kavri::shell::win
