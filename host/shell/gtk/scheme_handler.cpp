/*
 * Answers WebKit's requests for the application's own URI scheme from an AssetServer in this
 * process. register_application_scheme ties the scheme to the server; WebKit then calls
 * answer_request for each request, which turns the server's body, status and headers into a WebKit
 * response. The handler holds only a pointer to the server, so the server must outlive the
 * context's use of the scheme.
 */
#include "shell/gtk/scheme_handler.h"

#include <string>

#include "shell/app_origin.h"
#include "shell/gtk/gobject_ptr.h"

namespace kavri::shell::gtk {
namespace {

// The media type without parameters, for WebKit's own content-type field.
std::string essence(const std::string& content_type) {
    // Without a semicolon, find gives npos and the whole value stays; "text/html; charset=utf-8"
    // becomes "text/html".
    return content_type.substr(0, content_type.find(';'));
}

void answer_request(WebKitURISchemeRequest* request, gpointer user_data) {
    const auto* server = static_cast<const assets::AssetServer*>(user_data);
    assets::AssetResponse answer = server->answer(assets::AssetRequest{webkit_uri_scheme_request_get_uri(request)});

    // Taken before the move below, after which answer.body can no longer be relied on for its
    // size.
    const gsize length = answer.body.size();
    // The bytes move into the stream without a copy; GLib frees them with it.
    auto* body = new std::string(std::move(answer.body));
    GBytesPtr bytes(g_bytes_new_with_free_func(
        body->data(), length, [](gpointer data) { delete static_cast<std::string*>(data); }, body));
    GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes.get()));
    GObjectPtr<WebKitURISchemeResponse> response(webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(length)));

    webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(answer.status), nullptr);
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    for (const auto& [name, value] : answer.headers) {
        soup_message_headers_append(headers, name.c_str(), value.c_str());
        // Content-Type is passed on twice: whole among the headers, and as the bare type in the
        // response's own field. Header names match in either case.
        if (g_ascii_strcasecmp(name.c_str(), "Content-Type") == 0) {
            webkit_uri_scheme_response_set_content_type(response.get(), essence(value).c_str());
        }
    }
    webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes ownership
    webkit_uri_scheme_request_finish_with_response(request, response.get());
}

}  // namespace

void register_application_scheme(WebKitWebContext* context, const assets::AssetServer& server) {
    const std::string scheme(application_scheme);
    webkit_web_context_register_uri_scheme(context, scheme.c_str(), answer_request,
                                           const_cast<assets::AssetServer*>(&server), nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

}  // namespace kavri::shell::gtk
