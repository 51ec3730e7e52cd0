/*
 * Connects the web view's requests for the application origin to the asset server.
 * serve_application_origin registers a callback once per web view, and the callback passes each
 * request's arguments to the given handler. WebViewHost's handler leads to answer_from_assets,
 * which reads the address, asks the server and attaches a response before the event returns, so no
 * deferral is needed.
 */
#include "shell/win32/scheme_handler.h"

#include <shlwapi.h>

#include "shell/app_origin.h"
#include "shell/win32/com_handler.h"
#include "shell/win32/hresult_text.h"
#include "shell/win32/response_headers.h"
#include "win32_text/wide.h"

namespace kavri::shell::win32 {
namespace wv = webview2;
namespace {

using ResourceRequested = ComHandler<wv::ICoreWebView2WebResourceRequestedEventHandler, wv::ICoreWebView2*,
                                     wv::ICoreWebView2WebResourceRequestedEventArgs*>;

// The trailing "*" is a wildcard that matches whatever follows the origin's slash.
std::wstring origin_filter() { return win32_text::wide(std::string(application_origin) + "/*"); }

}  // namespace

Result<Done> serve_application_origin(wv::ICoreWebView2& view, ResourceRequestHandler handler) {
    EventRegistrationToken token{};
    ComPtr<wv::ICoreWebView2WebResourceRequestedEventHandler> serve_handler = ResourceRequested::make(
        [handler = std::move(handler)](wv::ICoreWebView2*, wv::ICoreWebView2WebResourceRequestedEventArgs* args) {
            return handler(args);
        });
    if (const HRESULT added = view.add_WebResourceRequested(serve_handler.get(), &token); FAILED(added)) {
        return Error{"cannot serve the application origin: " + hresult_text(added)};
    }
    // WebView2 raises the event only for addresses that match a filter, so the callback alone
    // would receive nothing. Adding it first means it is in place once the filter applies.
    if (const HRESULT added = view.AddWebResourceRequestedFilter(origin_filter().c_str(), wv::web_resource_context_all);
        FAILED(added)) {
        return Error{"cannot serve the application origin: " + hresult_text(added)};
    }
    return Done{};
}

HRESULT answer_from_assets(wv::ICoreWebView2WebResourceRequestedEventArgs& args, wv::ICoreWebView2Environment& environment,
                           const assets::AssetServer& server) {
    ComPtr<wv::ICoreWebView2WebResourceRequest> request;
    CoTaskString uri;
    // S_OK without a response leaves the request to WebView2's own handling; a failure to read the
    // address ends here, before the server is asked.
    if (FAILED(args.get_Request(request.put())) || !request || FAILED(request->get_Uri(uri.put()))) return S_OK;

    assets::AssetResponse answer = server.answer(assets::AssetRequest{win32_text::narrow(uri.get())});
    // The stream holds its own copy of the body, complete before we return.
    ComPtr<IStream> body = ComPtr<IStream>::adopt(SHCreateMemStream(
        reinterpret_cast<const BYTE*>(answer.body.data()), static_cast<UINT>(answer.body.size())));
    ComPtr<wv::ICoreWebView2WebResourceResponse> response;
    const HRESULT created = environment.CreateWebResourceResponse(
        body.get(), answer.status, win32_text::wide(reason_phrase(answer.status)).c_str(),
        win32_text::wide(response_header_block(answer.headers)).c_str(), response.put());
    // A response that could not be created is not set, so this request also goes on unanswered
    // from here.
    if (SUCCEEDED(created)) args.put_Response(response.get());
    return S_OK;
}

}  // namespace kavri::shell::win32
