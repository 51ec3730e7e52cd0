#pragma once
// The window shell on GTK 3 + WebKitGTK 4.1.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <optional>

#include "shell/backend.h"
#include "shell/gtk/desktop_colour_scheme.h"
#include "shell/gtk/gobject_ptr.h"
#include "shell/gtk/web_process_sandbox.h"
#include "shell/gtk/worker_hand_off.h"

namespace kavri::shell::gtk {

class GtkBackend final : public Backend {
public:
    explicit GtkBackend(BackendOptions options);

    // Connects to the display; fails when there is none.
    Result<Done> ensure_toolkit();

    Result<Done> open_window(const WindowSpec& spec) override;
    Result<int> run(std::function<Result<Done>()> on_first_ready) override;
    void hand_off(HandOff job) override;

private:
    WebKitWebContext* web_context(const WindowSpec& spec);
    static void on_window_destroyed(GtkWidget* window, gpointer self);

    BackendOptions options_;
    GMainLoopPtr loop_;
    // Runs from the backend's creation until the web context is made.
    BubblewrapTrial sandbox_trial_;
    GObjectPtr<WebKitWebContext> context_;
    bool toolkit_ready_ = false;
    int open_windows_ = 0;
    WorkerHandOff hand_offs_;
    // Made with the first window, whose configured theme it follows.
    std::optional<DesktopColourScheme> colour_scheme_;
};

}  // namespace kavri::shell::gtk
