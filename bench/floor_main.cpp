// The floor that the app's start-up and memory are compared with: a bare GTK 3
// + WebKitGTK 4.1 window of the app's size with WebKitGTK's defaults (only
// hardware acceleration off, as the app has it), serving the same page build
// from disk under the same scheme. It has nothing of the app (no embedded
// table, no decoding, no bridge, no profile of its own), so it is what any
// program showing this page in this web view pays at least.
//   kavri-webkit-floor <dist folder>
// Prints the start-up timeline ("gtk-ready", "web-process-requested",
// "load-finished", "card-painted") like the app's probe.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <string>

#include "page_probe.h"

namespace {

constexpr const char* scheme = "kavri";
constexpr const char* origin = "kavri://localhost";

const char* content_type_of(const std::string& path) {
    const std::string::size_type dot = path.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : path.substr(dot + 1);
    if (extension == "js") return "text/javascript";
    if (extension == "css") return "text/css";
    if (extension == "svg") return "image/svg+xml";
    return "text/html";
}

void answer_from_disk(WebKitURISchemeRequest* request, gpointer folder) {
    std::string path = webkit_uri_scheme_request_get_path(request);
    if (path.empty() || path == "/") path = "/index.html";
    gchar* file = g_build_filename(static_cast<const char*>(folder), path.c_str(), nullptr);
    gchar* bytes = nullptr;
    gsize length = 0;
    GError* error = nullptr;
    if (!g_file_get_contents(file, &bytes, &length, &error)) {
        webkit_uri_scheme_request_finish_error(request, error);
        g_error_free(error);
        g_free(file);
        return;
    }
    g_free(file);
    GInputStream* stream = g_memory_input_stream_new_from_data(bytes, static_cast<gssize>(length), g_free);
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(length));
    webkit_uri_scheme_response_set_content_type(response, content_type_of(path));
    // Module scripts and stylesheets loaded with crossorigin need this, as in the app.
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Access-Control-Allow-Origin", origin);
    webkit_uri_scheme_response_set_http_headers(response, headers);
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
    g_object_unref(stream);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kavri-webkit-floor <dist folder>\n");
        return 2;
    }
    gtk_init(nullptr, nullptr);
    kavri::bench::print_gtk_ready();

    WebKitWebContext* context = webkit_web_context_get_default();
    kavri::bench::attach_web_process_probe(context);
    webkit_web_context_register_uri_scheme(context, scheme, answer_from_disk, argv[1], nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme);

    GtkWidget* view = webkit_web_view_new_with_context(context);
    webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view)),
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_widget_set_size_request(view, 500, 480);
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    gtk_container_add(GTK_CONTAINER(window), view);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

    kavri::bench::attach_startup_probe(WEBKIT_WEB_VIEW(view));
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), (std::string(origin) + "/index.html").c_str());
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
