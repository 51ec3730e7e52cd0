#include "shell/gtk/web_context.h"

#include "shell/gtk/sandbox_notice.h"
#include "shell/gtk/web_process_sandbox.h"

namespace kavri::shell::gtk {

GObjectPtr<WebKitWebContext> make_persistent_web_context(const std::string& identifier,
                                                         BubblewrapTrial& sandbox_trial) {
    GCharPtr data_dir(g_build_filename(g_get_user_data_dir(), identifier.c_str(), nullptr));
    GCharPtr cache_dir(g_build_filename(g_get_user_cache_dir(), identifier.c_str(), nullptr));
    GObjectPtr<WebKitWebsiteDataManager> data_manager(webkit_website_data_manager_new(
        "base-data-directory", data_dir.get(), "base-cache-directory", cache_dir.get(), nullptr));
    // WebKit's memory-pressure check keeps its defaults (a look every 30 s,
    // acting near the machine's limits): the web process's freed start-up
    // heap goes back through glibc's own trimming instead (make_engine_choices
    // in quirks.h), at the moment it is freed, with nothing done at rest.
    GObjectPtr<WebKitWebContext> context(webkit_web_context_new_with_website_data_manager(data_manager.get()));
    // The sandbox can only be chosen before the first web process starts,
    // which is why it is chosen here, as the context is made. The page needs
    // nothing from the user's files, so no folder is added to the sandbox.
    if (sandbox_trial.passed()) {
        webkit_web_context_set_sandbox_enabled(context.get(), TRUE);
    } else {
        report_running_without_sandbox();
    }
    return context;
}

}  // namespace kavri::shell::gtk
