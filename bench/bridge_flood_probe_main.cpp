// The shipped app with a page script that floods the command bridge on
// request, for the bench that watches the host's memory while the bridge
// refuses long and deep messages. The bench writes one line per flood on
// standard input:
//   <kind> <count>      kind: long (128 KiB), huge (50 MiB), deep (30,000
//                       levels in 60 KB) or near (just under the size limit, parsed
//                       and refused by the scope)
// and the probe prints "load-finished <us>" once, then "flood-done <kind>
// <replies>" when every message of a flood has its reply, <replies> being
// the distinct reply texts joined by " | ".

#include <gio/gio.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <string>

#include "app/run_host.h"
#include "page_probe.h"
#include "shell/gtk/backend_hooks.h"

namespace {

// Posts straight to the bridge's handler, the way a script that skips
// HostBridge would; the text is built once and posted `count` times.
constexpr const char* flood_script = R"js(
window.kavriFlood = (kind, count) => {
  const open = '{"command":"plugin:shell|open","args":{"path":"ftp://x","pad":"';
  const texts = {
    long: () => open + 'x'.repeat(128 * 1024) + '"}}',
    huge: () => open + 'x'.repeat(50 * 1024 * 1024) + '"}}',
    deep: () => '{"command":"plugin:shell|open","args":' + '['.repeat(30000) + ']'.repeat(30000) + '}',
    near: () => open + 'x'.repeat(60 * 1024) + '"}}',
  };
  const text = texts[kind]();
  const post = (message) => window.webkit.messageHandlers.kavriHost.postMessage(message);
  Promise.all(Array.from({length: count}, () => post(text))).then((replies) => {
    window.webkit.messageHandlers.kavriProbe.postMessage(
      'flood-done ' + kind + ' ' + [...new Set(replies)].join(' | '));
  });
};
)js";

class FloodProbe final : public kavri::shell::BackendHooks {
public:
    void web_view_created(WebKitWebView* view, GtkWindow*) override {
        view_ = view;
        g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), nullptr);
        kavri::bench::add_page_script(view, flood_script);
        kavri::bench::on_page_message(view, [](const std::string& text) {
            std::printf("%s\n", text.c_str());
            std::fflush(stdout);
        });
        GIOChannel* input = g_io_channel_unix_new(0);
        g_io_add_watch(input, G_IO_IN, on_input, this);
        g_io_channel_unref(input);
    }

private:
    static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer) {
        if (event != WEBKIT_LOAD_FINISHED) return;
        std::printf("load-finished %lld\n", static_cast<long long>(g_get_real_time()));
        std::fflush(stdout);
    }

    static gboolean on_input(GIOChannel* channel, GIOCondition, gpointer data) {
        auto* self = static_cast<FloodProbe*>(data);
        gchar* line = nullptr;
        if (g_io_channel_read_line(channel, &line, nullptr, nullptr, nullptr) != G_IO_STATUS_NORMAL) {
            return G_SOURCE_REMOVE;
        }
        char kind[16] = {};
        int count = 0;
        if (std::sscanf(line, "%15s %d", kind, &count) == 2) {
            const std::string call = std::string("kavriFlood('") + kind + "', " + std::to_string(count) + ")";
            webkit_web_view_evaluate_javascript(self->view_, call.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
                                                nullptr);
        }
        g_free(line);
        return G_SOURCE_CONTINUE;
    }

    WebKitWebView* view_ = nullptr;
};

}  // namespace

int main() {
    static FloodProbe probe;
    kavri::app::HostSteps steps = kavri::app::shipped_steps();
    steps.backend.hooks = &probe;
    kavri::app::run_host(std::move(steps));
}
