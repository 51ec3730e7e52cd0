#include "shell/gtk/gtk_backend.h"

#include "shell/gtk/backend_hooks.h"
#include "shell/gtk/bridge_transport.h"
#include "shell/gtk/navigation_guard.h"
#include "shell/gtk/quirks.h"
#include "shell/gtk/scheme_handler.h"
#include "shell/gtk/web_context.h"
#include "shell/gtk/web_view_host.h"
#include "shell/gtk/window_icon.h"
#include "shell/gtk/worker_hand_off.h"

namespace kavri::shell {

Result<std::unique_ptr<Backend>> make_backend(const BackendOptions& options) {
    // First, while no other thread runs and before WebKit reads them.
    if (!options.keep_remote_control_environment) gtk::remove_remote_control_environment();
    if (!options.keep_diagnostics) gtk::drop_toolkit_diagnostics();
    gtk::remove_snap_identity();
    gtk::make_engine_choices();
    auto backend = std::make_unique<gtk::GtkBackend>(options);
    // The event loop needs the display, so a missing display fails the build,
    // before the loop runs.
    if (Result<Done> ready = backend->ensure_toolkit(); !ready) return ready.error();
    return std::unique_ptr<Backend>(std::move(backend));
}

namespace gtk {
namespace {

BackendHooks no_hooks;

GObjectPtr<WebKitUserContentManager> make_content_manager(const WindowSpec& spec) {
    GObjectPtr<WebKitUserContentManager> manager(webkit_user_content_manager_new());
    // HostBridge first: the plugins' scripts use it.
    std::vector<std::string> scripts{gtk_host_bridge_script()};
    scripts.insert(scripts.end(), spec.page_scripts.begin(), spec.page_scripts.end());
    for (const std::string& source : scripts) {
        WebKitUserScript* script =
            webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                   WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
        webkit_user_content_manager_add_script(manager.get(), script);
        webkit_user_script_unref(script);
    }
    return manager;
}

}  // namespace

GtkBackend::GtkBackend(BackendOptions options) : options_(std::move(options)), loop_(g_main_loop_new(nullptr, FALSE)) {
    if (options_.hooks == nullptr) options_.hooks = &no_hooks;
}

Result<Done> GtkBackend::ensure_toolkit() {
    if (toolkit_ready_) return Done{};
    set_program_name(options_.identifier);
    if (!gtk_init_check(nullptr, nullptr)) {
        const char* display = gdk_get_display_arg_name();
        return Error{std::string("cannot open the display") + (display ? std::string(" ") + display : std::string())};
    }
    set_window_class(options_.identifier);
    toolkit_ready_ = true;
    options_.hooks->toolkit_ready();
    return Done{};
}

WebKitWebContext* GtkBackend::web_context(const WindowSpec& spec) {
    if (!context_) {
        context_ = make_persistent_web_context(options_.identifier, sandbox_trial_);
        register_application_scheme(context_.get(), *spec.asset_server);
        options_.hooks->configure_context(context_.get());
    }
    return context_.get();
}

Result<Done> GtkBackend::open_window(const WindowSpec& spec) {
    const config::WindowSettings& settings = *spec.settings;

    if (Result<Done> allowed = options_.hooks->before_web_view(); !allowed) {
        return Error{"failed to create the web view: " + allowed.error().description};
    }
    GObjectPtr<WebKitUserContentManager> content = make_content_manager(spec);
    auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW,                                   //
                                              "web-context", web_context(spec),                       //
                                              "user-content-manager", content.get(),                  //
                                              "is-controlled-by-automation",                          //
                                              options_.hooks->controlled_by_automation(), nullptr));
    if (view == nullptr) return Error{"failed to create the web view"};
    apply_web_view_settings(view, settings);
    trim_heap_after_first_load(view);
    guard_navigation(view, *options_.hooks);
    // The view's own content manager tells the bridge which view is asking;
    // the web view of a window carries the window's label.
    connect_command_bridge(content.get(), view, BridgeEndpoint{spec.bridge, this, settings.label, settings.label});
    refuse_outside_drops(view);
    reload_when_web_process_dies(view, spec.start_url);

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), settings.title.c_str());
    // A window that cannot be resized takes its size from its child, so the
    // content size goes on the web view.
    gtk_widget_set_size_request(GTK_WIDGET(view), static_cast<int>(settings.width), static_cast<int>(settings.height));
    gtk_window_set_resizable(GTK_WINDOW(window), settings.resizable);
    gtk_window_set_decorated(GTK_WINDOW(window), settings.decorations);
    gtk_window_set_deletable(GTK_WINDOW(window), settings.closable);
    if (!spec.icon.rgba.empty()) {
        GObjectPtr<GdkPixbuf> icon = make_icon_pixbuf(spec.icon);
        gtk_window_set_icon(GTK_WINDOW(window), icon.get());
    }
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));

    ++open_windows_;
    g_signal_connect(window, "destroy", G_CALLBACK(on_window_destroyed), this);
    options_.hooks->web_view_created(view, GTK_WINDOW(window));
    if (options_.hooks->navigate_at_start()) webkit_web_view_load_uri(view, spec.start_url.c_str());
    if (settings.visible) gtk_widget_show_all(window);
    if (settings.focus) gtk_widget_grab_focus(GTK_WIDGET(view));
    return Done{};
}

void GtkBackend::on_window_destroyed(GtkWidget*, gpointer self) {
    auto* backend = static_cast<GtkBackend*>(self);
    if (--backend->open_windows_ == 0) g_main_loop_quit(backend->loop_.get());
}

Result<int> GtkBackend::run(std::function<Result<Done>()> on_first_ready) {
    struct FirstReady {
        std::function<Result<Done>()> work;
        GMainLoop* loop;
        std::optional<Error> failure;
    } first_ready{std::move(on_first_ready), loop_.get(), std::nullopt};

    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
            auto* state = static_cast<FirstReady*>(data);
            if (Result<Done> opened = state->work(); !opened) {
                state->failure = opened.error();
                g_main_loop_quit(state->loop);
            }
            return G_SOURCE_REMOVE;
        },
        &first_ready, nullptr);

    quit_loop_on_signals(loop_.get());
    g_main_loop_run(loop_.get());
    if (first_ready.failure) return *first_ready.failure;
    return 0;
}

void GtkBackend::hand_off(HandOff job) { hand_off_to_worker(std::move(job)); }

}  // namespace gtk
}  // namespace kavri::shell
