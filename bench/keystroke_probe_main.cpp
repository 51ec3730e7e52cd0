// The shipped app typing into itself: real key events through the X server
// (XTest), as a keyboard would send them, and the time from sending a key to
// the first animation frame in which the page holds the new result in D.
//   naltokavri-keystroke-probe [trials]
//
// Set-up: Tab to field a, type 2, Tab, 4, Tab, 3, so that D shows 6. Then
// each trial types either "5" (c becomes 35, D 70) or BackSpace (c back to 3,
// D 6) into c. A test-only page script starts watching D on every keydown and
// posts D's new text from the first requestAnimationFrame callback in which
// it has changed, with the number of that frame and of the frame in which c
// first showed the key; the trial ends when the host receives that message.
// Prints "keystroke-latency-us <t1> <t2> ...", "keystroke-frames <d>/<c> ..."
// and the number of failed trials, then closes the window.

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/run_host.h"
#include "page_probe.h"
#include "shell/gtk/backend_hooks.h"

namespace {

constexpr const char* watch_result_script = R"js(
(() => {
  document.addEventListener('keydown', (event) => {
    const d = document.querySelectorAll('input')[3];
    const typedInto = event.target;
    if (!d || !(typedInto instanceof HTMLInputElement)) return;
    const before = d.value;
    const typedBefore = typedInto.value;
    let frames = 0;
    let typedFrame = 0;
    const check = () => {
      ++frames;
      if (typedFrame === 0 && typedInto.value !== typedBefore) typedFrame = frames;
      if (d.value !== before) {
        window.webkit.messageHandlers.kavriProbe.postMessage(`d-shown ${d.value} ${frames} ${typedFrame}`);
      } else if (frames < 120) {
        requestAnimationFrame(check);
      } else {
        window.webkit.messageHandlers.kavriProbe.postMessage('d-unchanged');
      }
    };
    requestAnimationFrame(check);
  }, true);
})();
)js";

constexpr guint set_up_gap_ms = 200;
constexpr guint settle_after_set_up_ms = 2500;  // lets every set-up watcher run out
constexpr guint trial_timeout_ms = 5000;

class KeystrokeProbe final : public kavri::shell::BackendHooks {
public:
    explicit KeystrokeProbe(int trials) : trials_wanted_(trials) {}

    void web_view_created(WebKitWebView* view, GtkWindow* window) override {
        window_ = window;
        kavri::bench::add_page_script(view, watch_result_script);
        kavri::bench::add_page_script(view, kavri::bench::card_painted_script);
        kavri::bench::on_page_message(view, [this](const std::string& text) { on_message(text); });
    }

private:
    enum class Stage { waiting_for_card, setting_up, settling, trial, done };

    void on_message(const std::string& text) {
        const gint64 now_us = g_get_monotonic_time();
        if (stage_ == Stage::waiting_for_card && text == "card-painted") {
            stage_ = Stage::setting_up;
            // The card slides in for half a second; start typing once it is still.
            g_timeout_add(800, [](gpointer self) {
                g_timeout_add(set_up_gap_ms, [](gpointer probe) {
                    return static_cast<KeystrokeProbe*>(probe)->type_set_up();
                }, self);
                return G_SOURCE_REMOVE;
            }, this);
        } else if (stage_ == Stage::setting_up && text.starts_with("d-shown 6 ")) {
            stage_ = Stage::settling;
            g_timeout_add(settle_after_set_up_ms,
                          [](gpointer self) { return static_cast<KeystrokeProbe*>(self)->start_trial(); }, this);
        } else if (stage_ == Stage::trial && text.starts_with(expected_)) {
            latencies_us_.push_back(now_us - sent_us_);
            frames_.push_back(text.substr(expected_.size()));
            end_trial();
        } else if (stage_ == Stage::trial && text == "d-unchanged") {
            ++failures_;
            end_trial();
        }
    }

    gboolean type_set_up() {
        static constexpr KeySym keys[] = {XK_Tab, XK_2, XK_Tab, XK_4, XK_Tab, XK_3};
        if (set_up_step_ == 0) gtk_window_present(window_);  // X input focus, with or without a window manager
        if (set_up_step_ < std::size(keys)) {
            press(keys[set_up_step_++]);
            return G_SOURCE_CONTINUE;  // the next key after set_up_gap_ms
        }
        return G_SOURCE_REMOVE;
    }

    gboolean start_trial() {
        if (static_cast<int>(latencies_us_.size()) + failures_ >= trials_wanted_) {
            finish();
            return G_SOURCE_REMOVE;
        }
        stage_ = Stage::trial;
        const bool add_digit = (latencies_us_.size() + static_cast<std::size_t>(failures_)) % 2 == 0;
        expected_ = add_digit ? "d-shown 70 " : "d-shown 6 ";
        timeout_ = g_timeout_add(trial_timeout_ms, [](gpointer self) {
            auto* probe = static_cast<KeystrokeProbe*>(self);
            probe->timeout_ = 0;
            ++probe->failures_;
            probe->end_trial();
            return G_SOURCE_REMOVE;
        }, this);
        sent_us_ = g_get_monotonic_time();
        press(add_digit ? XK_5 : XK_BackSpace);
        return G_SOURCE_REMOVE;
    }

    void end_trial() {
        if (timeout_ != 0) g_source_remove(timeout_);
        timeout_ = 0;
        stage_ = Stage::settling;
        // An uneven pause, so keys do not fall at the same point of every frame.
        g_timeout_add(static_cast<guint>(g_random_int_range(40, 90)),
                      [](gpointer self) { return static_cast<KeystrokeProbe*>(self)->start_trial(); }, this);
    }

    void finish() {
        stage_ = Stage::done;
        std::printf("keystroke-latency-us");
        for (const gint64 us : latencies_us_) std::printf(" %lld", static_cast<long long>(us));
        std::printf("\nkeystroke-frames");
        for (const std::string& frames : frames_) {
            const std::size_t space = frames.find(' ');
            std::printf(" %s/%s", frames.substr(0, space).c_str(), frames.substr(space + 1).c_str());
        }
        std::printf("\nkeystroke-failures %d\n", failures_);
        std::fflush(stdout);
        gtk_widget_destroy(GTK_WIDGET(window_));
    }

    static void press(KeySym key) {
        Display* display = gdk_x11_display_get_xdisplay(gdk_display_get_default());
        const KeyCode code = XKeysymToKeycode(display, key);
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        XFlush(display);
    }

    int trials_wanted_;
    GtkWindow* window_ = nullptr;
    Stage stage_ = Stage::waiting_for_card;
    std::size_t set_up_step_ = 0;
    std::string expected_;
    gint64 sent_us_ = 0;
    guint timeout_ = 0;
    int failures_ = 0;
    std::vector<gint64> latencies_us_;
    std::vector<std::string> frames_;  // "<frame of D> <frame of c>" per trial
};

}  // namespace

int main(int argc, char** argv) {
    const int trials = argc > 1 ? std::atoi(argv[1]) : 200;
    if (trials <= 0) {
        std::fprintf(stderr, "usage: naltokavri-keystroke-probe [trials]\n");
        return 2;
    }
    static KeystrokeProbe probe(trials);
    kavri::app::HostSteps steps = kavri::app::shipped_steps();
    steps.backend.hooks = &probe;
    kavri::app::run_host(std::move(steps));
}
