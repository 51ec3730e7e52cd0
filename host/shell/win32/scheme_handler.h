#pragma once
// Answers the web view's requests for the application origin from the asset
// server, on the window's thread, before returning. WebView2 has no scheme
// of our own: a resource request filter on the origin takes its place.

#include <functional>

#include "assets/asset_server.h"
#include "result.h"
#include "shell/win32/webview2_abi.h"

namespace kavri::shell::win32 {

using ResourceRequestHandler = std::function<HRESULT(webview2::ICoreWebView2WebResourceRequestedEventArgs*)>;

// Sends every request of the application origin, whatever its path, query
// or type, to `handler`.
Result<Done> serve_application_origin(webview2::ICoreWebView2& view, ResourceRequestHandler handler);

// Gives the request the asset server's answer, as a response made by
// `environment`.
HRESULT answer_from_assets(webview2::ICoreWebView2WebResourceRequestedEventArgs& args,
                           webview2::ICoreWebView2Environment& environment, const assets::AssetServer& server);

}  // namespace kavri::shell::win32
