#include "shell/gtk/desktop_colour_scheme.h"

#include <gio/gio.h>
#include <gtk/gtk.h>

#include "shell/colour_scheme.h"
#include "shell/gtk/gobject_ptr.h"

namespace kavri::shell::gtk {

namespace {

constexpr const char* portal_name = "org.freedesktop.portal.Desktop";
constexpr const char* portal_path = "/org/freedesktop/portal/desktop";
constexpr const char* settings_interface = "org.freedesktop.portal.Settings";
constexpr const char* appearance_namespace = "org.freedesktop.appearance";
constexpr const char* colour_scheme_key = "color-scheme";

// A portal answers ReadOne with the value in one variant; the older Read,
// which portals before version 2 of the interface have alone, wraps it twice.
// The unwrapping of Read, and the fall-back to it in on_read_one, go when
// every desktop the program is packaged for has a version 2 portal.
std::optional<std::uint32_t> colour_scheme_of(GVariant* value) {
    GVariant* inner = g_variant_ref(value);
    while (g_variant_is_of_type(inner, G_VARIANT_TYPE_VARIANT)) {
        GVariant* next = g_variant_get_variant(inner);
        g_variant_unref(inner);
        inner = next;
    }
    std::optional<std::uint32_t> scheme;
    if (g_variant_is_of_type(inner, G_VARIANT_TYPE_UINT32)) scheme = g_variant_get_uint32(inner);
    g_variant_unref(inner);
    return scheme;
}

}  // namespace

struct DesktopColourScheme::State {
    std::optional<config::ThemeChoice> configured;
    GObjectPtr<GCancellable> cancellable{g_cancellable_new()};
    GObjectPtr<GDBusConnection> bus;
    guint subscription = 0;

    void apply(std::optional<std::uint32_t> colour_scheme) const {
        GtkSettings* settings = gtk_settings_get_default();
        if (settings == nullptr) return;
        switch (frame_scheme(configured, colour_scheme)) {
            case FrameScheme::dark: g_object_set(settings, "gtk-application-prefer-dark-theme", TRUE, nullptr); break;
            case FrameScheme::light: g_object_set(settings, "gtk-application-prefer-dark-theme", FALSE, nullptr); break;
            // Back to what the desktop's GTK settings say.
            case FrameScheme::toolkit_default:
                gtk_settings_reset_property(settings, "gtk-application-prefer-dark-theme");
                break;
        }
    }
};

namespace {

using StateRef = std::shared_ptr<DesktopColourScheme::State>;

// Each asynchronous call holds the state through a heap copy of the
// reference, let go in its callback.
gpointer hold(const StateRef& state) { return new StateRef(state); }
StateRef take(gpointer held) {
    StateRef state = std::move(*static_cast<StateRef*>(held));
    delete static_cast<StateRef*>(held);
    return state;
}

void call_settings(const StateRef& state, const char* method, GVariant* arguments, GAsyncReadyCallback done) {
    // No auto-start: a portal that is not running is not worth waiting for.
    g_dbus_connection_call(state->bus.get(), portal_name, portal_path, settings_interface, method, arguments,
                           G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, state->cancellable.get(), done,
                           hold(state));
}

// A reply of ReadOne or Read: "(v)", the value inside.
void apply_reply(const StateRef& state, GVariant* reply) {
    GVariant* value = g_variant_get_child_value(reply, 0);
    state->apply(colour_scheme_of(value));
    g_variant_unref(value);
    g_variant_unref(reply);
}

void on_value(GObject* bus, GAsyncResult* result, gpointer held) {
    const StateRef state = take(held);
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, nullptr);
    if (reply == nullptr) return;  // no portal, no such setting, or cancelled: GTK's own theme stays
    apply_reply(state, reply);
}

void on_read_one(GObject* bus, GAsyncResult* result, gpointer held) {
    const StateRef state = take(held);
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, &error);
    if (reply == nullptr) {
        // A portal older than ReadOne has only Read.
        const bool unknown_method = g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD);
        g_error_free(error);
        if (unknown_method) {
            call_settings(state, "Read", g_variant_new("(ss)", appearance_namespace, colour_scheme_key), on_value);
        }
        return;
    }
    apply_reply(state, reply);
}

void on_setting_changed(GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* parameters,
                        gpointer data) {
    if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ssv)"))) return;
    const char* key = nullptr;
    GVariant* value = nullptr;
    g_variant_get(parameters, "(&s&sv)", nullptr, &key, &value);
    if (g_strcmp0(key, colour_scheme_key) == 0) (*static_cast<StateRef*>(data))->apply(colour_scheme_of(value));
    g_variant_unref(value);
}

void on_bus(GObject*, GAsyncResult* result, gpointer held) {
    const StateRef state = take(held);
    GDBusConnection* bus = g_bus_get_finish(result, nullptr);
    if (bus == nullptr) return;  // no session bus, or cancelled
    state->bus.reset(bus);
    // Subscribed before the first read, so a change between the two is not
    // missed. The namespace is matched by the bus (arg0).
    state->subscription = g_dbus_connection_signal_subscribe(
        bus, portal_name, settings_interface, "SettingChanged", portal_path, appearance_namespace,
        G_DBUS_SIGNAL_FLAGS_NONE, on_setting_changed, new StateRef(state),
        [](gpointer data) { delete static_cast<StateRef*>(data); });
    call_settings(state, "ReadOne", g_variant_new("(ss)", appearance_namespace, colour_scheme_key), on_read_one);
}

}  // namespace

DesktopColourScheme::DesktopColourScheme(std::optional<config::ThemeChoice> configured)
    : state_(std::make_shared<State>()) {
    state_->configured = configured;
    // A configured theme needs no desktop.
    if (configured) {
        state_->apply(std::nullopt);
        return;
    }
    g_bus_get(G_BUS_TYPE_SESSION, state_->cancellable.get(), on_bus, hold(state_));
}

DesktopColourScheme::~DesktopColourScheme() {
    g_cancellable_cancel(state_->cancellable.get());
    if (state_->subscription != 0) g_dbus_connection_signal_unsubscribe(state_->bus.get(), state_->subscription);
}

}  // namespace kavri::shell::gtk
