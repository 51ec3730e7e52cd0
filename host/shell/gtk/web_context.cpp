#include "shell/gtk/web_context.h"

#include <memory>

#include "shell/gtk/sandbox_notice.h"
#include "shell/gtk/web_process_sandbox.h"

namespace kavri::shell::gtk {
namespace {

struct MemoryPressureSettingsFree {
    void operator()(WebKitMemoryPressureSettings* settings) const { webkit_memory_pressure_settings_free(settings); }
};
using MemoryPressureSettingsPtr = std::unique_ptr<WebKitMemoryPressureSettings, MemoryPressureSettingsFree>;

// The web process ends its start-up with several MiB of freed heap that it
// keeps: parsing and first layout need it once, the finished card never
// again. WebKit's memory-pressure check gives such memory back (it prunes
// caches and trims the heap), but by default only near gigabytes and every
// 30 s. A page this small sits above a 10 MB "conservative" mark all the time,
// so the check, made every second, keeps the heap trimmed: about 8 MiB less
// private memory, no visible change. The strict mark (the one that also
// forces a full garbage collection) stays out of reach, and nothing is ever
// killed: no kill threshold is set.
MemoryPressureSettingsPtr web_process_memory_pressure() {
    MemoryPressureSettingsPtr settings(webkit_memory_pressure_settings_new());
    webkit_memory_pressure_settings_set_memory_limit(settings.get(), 100);               // MB
    webkit_memory_pressure_settings_set_conservative_threshold(settings.get(), 0.1);    // of the limit
    webkit_memory_pressure_settings_set_strict_threshold(settings.get(), 0.9);
    webkit_memory_pressure_settings_set_poll_interval(settings.get(), 1.0);              // seconds
    return settings;
}

}  // namespace

GObjectPtr<WebKitWebContext> make_persistent_web_context(const std::string& identifier,
                                                         BubblewrapTrial& sandbox_trial) {
    GCharPtr data_dir(g_build_filename(g_get_user_data_dir(), identifier.c_str(), nullptr));
    GCharPtr cache_dir(g_build_filename(g_get_user_cache_dir(), identifier.c_str(), nullptr));
    GObjectPtr<WebKitWebsiteDataManager> data_manager(webkit_website_data_manager_new(
        "base-data-directory", data_dir.get(), "base-cache-directory", cache_dir.get(), nullptr));
    const MemoryPressureSettingsPtr memory_pressure = web_process_memory_pressure();
    GObjectPtr<WebKitWebContext> context(WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT,                    //
                                                                         "website-data-manager", data_manager.get(),  //
                                                                         "memory-pressure-settings",                  //
                                                                         memory_pressure.get(), nullptr)));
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
