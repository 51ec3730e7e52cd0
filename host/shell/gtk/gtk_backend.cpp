#include "shell/gtk/gtk_backend.h"

#include "shell/gtk/backend_hooks.h"
#include "shell/gtk/quirks.h"
#include "shell/gtk/scheme_handler.h"
#include "shell/gtk/text_size.h"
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

// Used when the options bring no hooks, so the code below can call options_.hooks without a null
// check; being static, it stays valid for the views that refer to it.
BackendHooks no_hooks;

}  // namespace

GtkBackend::GtkBackend(BackendOptions options) : options_(std::move(options)), loop_(g_main_loop_new(nullptr, FALSE)) {
    if (options_.hooks == nullptr) options_.hooks = &no_hooks;
}

// Does its work once: a later call returns at the flag, while a failed call leaves the flag unset
// and may be tried again.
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

// Made for the first window and reused by later ones, so the asset server of the first spec
// answers for all windows and must outlive the context.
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
    // First, so the desktop's answer is on its way while the window is made.
    if (!colour_scheme_) colour_scheme_.emplace(settings.theme);
    const WebViewSetup view_setup{web_context(spec), &spec, this, options_.hooks};
    Result<WebKitWebView*> created = create_web_view(view_setup);
    if (!created) return created.error();
    WebKitWebView* view = created.value();

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), settings.title.c_str());
    gtk_window_set_resizable(GTK_WINDOW(window), settings.resizable);
    gtk_window_set_decorated(GTK_WINDOW(window), settings.decorations);
    gtk_window_set_deletable(GTK_WINDOW(window), settings.closable);
    if (!spec.icon.rgba.empty()) {
        GObjectPtr<GdkPixbuf> icon = make_icon_pixbuf(spec.icon);
        gtk_window_set_icon(GTK_WINDOW(window), icon.get());
    }
    // A window that cannot be resized takes its size from its child, so the
    // content size goes on the child, grown with the desktop's text size.
    gtk_container_add(GTK_CONTAINER(window), sized_for_text(view, LogicalSize{settings.width, settings.height}));

    ++open_windows_;
    g_signal_connect(window, "destroy", G_CALLBACK(on_window_destroyed), this);
    options_.hooks->web_view_created(view, GTK_WINDOW(window));
    navigate_to_start(view, view_setup);
    if (settings.visible) gtk_widget_show_all(window);
    if (settings.focus) gtk_widget_grab_focus(GTK_WIDGET(view));
    return Done{};
}

void GtkBackend::on_window_destroyed(GtkWidget*, gpointer self) {
    auto* backend = static_cast<GtkBackend*>(self);
    if (--backend->open_windows_ == 0) g_main_loop_quit(backend->loop_.get());
}

Result<int> GtkBackend::run(std::function<Result<Done>()> on_first_ready) {
    // `on_first_ready` runs in the loop's first round, posted like every
    // other delivery to the loop: as a hand-off without work.
    std::optional<Error> failure;
    hand_off(HandOff{.work = nullptr, .deliver = [this, &failure, open = std::move(on_first_ready)] {
                         if (Result<Done> opened = open(); !opened) {
                             failure = opened.error();
                             g_main_loop_quit(loop_.get());
                         }
                     }});

    quit_loop_on_signals(loop_.get());
    g_main_loop_run(loop_.get());
    // The window is gone, but an open may still be on its way to the
    // desktop's handler; the process's exit would cut it off.
    hand_offs_.finish_pending_work(pending_work_wait_limit);
    if (failure) return *failure;
    return 0;
}

void GtkBackend::hand_off(HandOff job) { hand_offs_.hand_off(std::move(job)); }

}  // namespace gtk
}  // namespace kavri::shell
