// Plays the scenario once the first document of the first web view has
// committed: the steps read their inputs (addresses, page messages, failures)
// from the file named by KAVRI_STANDIN_SCENARIO and journal what the host did
// in answer. Each step waits on a condition with a generous deadline; the
// journal says which ones ran out.

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "browser.h"
#include "journal.h"
#include "ui_thread.h"
#include "wide_text.h"

namespace standin {
namespace {

// One unit of the scenario. start runs once, done is polled on later ticks, and finish runs once
// whether done held or timeout_ms ran out. The time counts from just before start, so whatever
// start itself spends is included. finish comes last and has an empty default, so a step with
// nothing to journal can leave it out.
struct Step {
    std::string name;
    std::function<void()> start;
    std::function<bool()> done;
    ULONGLONG timeout_ms;
    std::function<void(bool timed_out)> finish = [](bool) {};
};

// An unset variable gives an empty object. Text that does not parse, including the empty text of a
// file that could not be opened, gives a discarded value rather than an exception, because the
// last argument turns exceptions off. The caller has to check for both.
nlohmann::json read_scenario() {
    wchar_t path[MAX_PATH * 2] = {};
    if (GetEnvironmentVariableW(L"KAVRI_STANDIN_SCENARIO", path, MAX_PATH * 2) == 0) return nlohmann::json::object();
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

// Looked up afresh on each call, because the current controller can change while the scenario
// runs: the browser process step waits for a new one. Do not keep the reference from one step to
// the next.
StandinWebView& web_view() { return *browser().current()->web_view().get(); }
HWND parent_window() { return browser().current()->parent(); }
HWND web_view_window() { return browser().current()->child(); }

// Two lower-case digits per byte, high half first: 0xAF gives 10 and 15, so "af". The loop
// variable is unsigned because a plain char may be negative from 0x80 up, and the shift would then
// index before the table.
std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (unsigned char byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

// The runtime reads a response body on a thread of its own, from the
// stream's current position to its end.
std::string read_body(IStream* stream) {
    // The reader thread fills this local by reference, which holds only because join comes before
    // the return. The caller is blocked in join and handles no messages, so the stream's Read must
    // be able to finish without the calling thread.
    std::string body;
    if (!stream) return body;
    std::thread reader([&] {
        char buffer[16384];
        // Read may report S_FALSE together with a last short piece. SUCCEEDED accepts that, so the
        // piece is still appended, and the loop ends on a failure or on a read of zero bytes.
        ULONG read = 0;
        while (SUCCEEDED(stream->Read(buffer, sizeof buffer, &read)) && read > 0) body.append(buffer, read);
    });
    reader.join();
    return body;
}

// A null window leaves the buffer empty, so a journal entry written while no window of this thread
// has the focus gets an empty class name.
std::string window_class(HWND window) {
    wchar_t name[128] = {};
    if (window) GetClassNameW(window, name, 128);
    return narrow(name);
}

// The main window's system menu, seen as Windows opens it: the owner gets
// WM_INITMENUPOPUP with the window-menu flag. The menu is closed again as
// soon as it waits for the user.
HWND watched_window = nullptr;
// Null until the first watch. The hook is installed once and stays for the life of the thread; a
// later call only changes which window is watched.
HHOOK menu_hook = nullptr;

// A WH_CALLWNDPROC hook sees messages that are sent, before the window procedure gets them, and
// does not see posted ones. Both messages looked for here are sent to the menu's owner, so the
// host's own window procedure needs no change to be observed.
LRESULT CALLBACK watch_messages(int code, WPARAM w, LPARAM l) {
    if (code == HC_ACTION) {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(l);
        if (sent->hwnd == watched_window && sent->message == WM_INITMENUPOPUP && HIWORD(sent->lParam)) {
            ++browser().window_menus;
            // GetSystemMenu with FALSE returns the handle of the window menu in use and does not
            // reset it, so the comparison tells the real window menu from another popup opened
            // with the same flag.
            journal().write("window_menu_opened", {{"menu_is_the_window_menu",
                                                    reinterpret_cast<HMENU>(sent->wParam) == GetSystemMenu(watched_window, FALSE)}});
        }
        // A menu runs its own modal loop and sends WM_ENTERIDLE to its owner when it has no more
        // messages to handle. Without EndMenu here nobody would dismiss the menu, and the call
        // that opened it would not return. MSGF_MENU leaves out the same message sent for a dialog
        // box.
        if (sent->hwnd == watched_window && sent->message == WM_ENTERIDLE && sent->wParam == MSGF_MENU) EndMenu();
    }
    return CallNextHookEx(menu_hook, code, w, l);
}

// The hook covers the calling thread only, so this has to be called on the thread that owns the
// window.
void watch_window_menu(HWND window) {
    watched_window = window;
    if (!menu_hook) menu_hook = SetWindowsHookExW(WH_CALLWNDPROC, watch_messages, nullptr, GetCurrentThreadId());
}

// Turns the scenario into a list of steps once, then works through it one step at a time from a
// tick. The steps share the "before" fields: start takes a baseline, and done and finish compare
// against it. That works only because no two steps overlap. The lambdas hold this, so the player
// must outlive the ticks.
class ScenarioPlayer {
public:
    void start() {
        if (started_) return;
        started_ = true;
        scenario_ = read_scenario();
        // Covers the unset variable (an empty object) and unreadable JSON (a discarded value,
        // which is not an object). Nothing is built in either case, so the close step does not run
        // and the window stays open.
        if (!scenario_.is_object() || scenario_.empty()) {
            journal().write("no_scenario");
            return;
        }
        // Needs scenario_ to be loaded already, since which steps exist is decided here. The list
        // is complete before the first tick.
        build();
        journal().write("scenario_start", {{"focus_in_web_view", GetFocus() == web_view_window()},
                                           {"focus_window", window_class(GetFocus())}});
        run_every_tick([this] { return tick(); });
    }

private:
    // Does at most one thing per call: starts a step, polls it, or ends it. It returns true while
    // there may be more to do and false once the index has passed the last step.
    bool tick() {
        if (index_ >= steps_.size()) return false;
        // A reference into the vector, held across start, done and finish. None of these may add
        // to steps_, because growing the vector would move the step being run.
        Step& step = steps_[index_];
        if (!step_started_) {
            // Set before start is called. Should a tick come in from inside start, for instance
            // through a menu's own message loop, it finds the step already started and polls it
            // instead of starting it a second time.
            step_started_ = true;
            step_began_ = GetTickCount64();
            journal().write("step", {{"name", step.name}});
            step.start();
            return true;
        }
        // Judged by the clock alone. With a timeout of 15000, a condition first seen to hold after
        // 15010 ms still ends the step, but the journal says it timed out.
        const bool timed_out = GetTickCount64() - step_began_ > step.timeout_ms;
        // done is called on every polling tick, the one past the deadline included. Some
        // conditions act as well as look, such as those that take the focus back, so the order of
        // the two operands matters.
        if (!step.done() && !timed_out) return true;
        // Runs before step_end is written and before the index moves on, so what a step reports
        // stands in the journal between its "step" and "step_end" entries. It also runs after a
        // timeout, and then reports whatever state was reached.
        step.finish(timed_out);
        journal().write("step_end", {{"name", step.name}, {"timed_out", timed_out}});
        ++index_;
        step_started_ = false;
        return true;
    }

    ULONGLONG since_step_began() const { return GetTickCount64() - step_began_; }

    // The order of the calls is the order of play. The failure steps come after those that use the
    // first web view undisturbed, and closing has to be last. Some steps are added even when the
    // scenario has no input for them and then pass on their first poll; others are left out unless
    // their key is present.
    void build() {
        add_resource_step();
        add_message_steps();
        add_navigation_steps();
        add_focus_steps();
        add_text_scale_steps();
        add_context_menu_step();
        add_window_menu_step();
        add_failure_steps();
        // done never holds, so this step is meant to be cut short by the end of the program. A
        // step_end for it in the journal means the message loop was still running a minute after
        // WM_CLOSE was posted.
        steps_.push_back({"close", [this] {
                              journal().write("closing");
                              // The user clicks the maker's link and closes the window at once:
                              // the open is on its way to the desktop when the loop ends.
                              if (scenario_.contains("open_at_close")) {
                                  const auto& open = scenario_.at("open_at_close");
                                  web_view().post_message_from_page(widen(open.at("source").get<std::string>()),
                                                                    widen(open.at("json").get<std::string>()));
                              }
                              // Posted, not sent, so the tick returns before the window starts to
                              // close, and the page message above has been handed over first.
                              PostMessageW(parent_window(), WM_CLOSE, 0, 0);
                          },
                          [] { return false; }, 60000});
    }

    // The user changes Windows' text size while the program runs. The
    // runtime folds it into its rasterization scale; whether it raises
    // RasterizationScaleChanged for it is not documented, so some changes
    // come with the event and others only with WM_SETTINGCHANGE, which
    // Windows sends to top-level windows when a system setting changes.
    void add_text_scale_steps() {
        int index = 0;
        for (const auto& change : scenario_.value("text_scales", nlohmann::json::array())) {
            ++index;
            const double text_scale = change.at("scale").get<double>();
            const bool with_event = change.value("event", true);
            steps_.push_back({"text_scale",
                              [this, text_scale, with_event] {
                                  StandinController& controller = *browser().current();
                                  // Both baselines are taken before anything changes, because the
                                  // host may already move the bounds or the zoom inside the calls
                                  // below.
                                  bounds_before_ = controller.bounds();
                                  zoom_before_ = controller.zoom();
                                  browser().text_scale = text_scale;
                                  // Looked up at run time because older versions of user32 do not
                                  // export GetDpiForWindow, and linking to it directly would keep
                                  // the program from starting there. Without it 96 is used, which
                                  // is a scale of 1.
                                  auto dpi_for_window = reinterpret_cast<UINT(WINAPI*)(HWND)>(reinterpret_cast<void*>(
                                      GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
                                  const UINT dpi = dpi_for_window ? dpi_for_window(parent_window()) : 96;
                                  // Monitor scale times text scale: at 144 dpi with a text scale
                                  // of 1.5 this is 1.5 * 1.5 = 2.25.
                                  controller.change_rasterization_scale(dpi / 96.0 * text_scale, with_event);
                                  if (!with_event) SendMessageW(parent_window(), WM_SETTINGCHANGE, 0, 0);
                              },
                              // The host has answered once the web view's bounds or zoom moved
                              // and the bounds fill the window.
                              [this] {
                                  StandinController& controller = *browser().current();
                                  const RECT& now = controller.bounds();
                                  RECT client{};
                                  GetClientRect(parent_window(), &client);
                                  // The bounds normally fill the window before the change as well,
                                  // so the size test alone could pass before the host has done
                                  // anything. Requiring a move of the bounds or the zoom rules
                                  // that out.
                                  const bool moved = !EqualRect(&now, &bounds_before_) || controller.zoom() != zoom_before_;
                                  // A client rectangle starts at 0,0, so its right and bottom are
                                  // the width and height the web view has to reach.
                                  return moved && now.right == client.right && now.bottom == client.bottom;
                              },
                              10000, [this, index, text_scale, with_event](bool) {
                                  StandinController& controller = *browser().current();
                                  const RECT& bounds = controller.bounds();
                                  MONITORINFO monitor{};
                                  // GetMonitorInfoW fails unless the size is filled in first.
                                  monitor.cbSize = sizeof monitor;
                                  GetMonitorInfoW(MonitorFromWindow(parent_window(), MONITOR_DEFAULTTONEAREST), &monitor);
                                  RECT frame{};
                                  GetWindowRect(parent_window(), &frame);
                                  journal().write("after_text_scale",
                                                  {{"index", index}, {"text_scale", text_scale}, {"with_event", with_event},
                                                   {"rasterization_scale", controller.rasterization_scale()},
                                                   {"zoom", controller.zoom()},
                                                   {"bounds", {bounds.left, bounds.top, bounds.right, bounds.bottom}},
                                                   {"frame", {frame.left, frame.top, frame.right, frame.bottom}},
                                                   {"work_area", {monitor.rcWork.left, monitor.rcWork.top,
                                                                  monitor.rcWork.right, monitor.rcWork.bottom}},
                                                   {"parent", window_facts(parent_window())}});
                              }});
        }
    }

    // A right click on the page and one in a box that takes typing, each
    // with the runtime's default items as the scenario lists them.
    void add_context_menu_step() {
        if (!scenario_.contains("context_menus")) return;
        steps_.push_back({"context_menus",
                          [this] {
                              for (const auto& request : scenario_.at("context_menus")) {
                                  const bool editable = request.at("editable").get<bool>();
                                  // The arguments are kept because the host may take a deferral
                                  // and choose an item after this call has returned. They are
                                  // released in finish.
                                  menus_.push_back({editable, web_view().request_context_menu(editable, request.at("items"))});
                              }
                          },
                          [this] {
                              // A request without a deferral was settled by the time the call
                              // returned, so only those with an unfinished deferral hold the step
                              // back. An empty list passes at once.
                              for (const auto& menu : menus_) {
                                  if (menu.second->deferral && !menu.second->deferral->completed) return false;
                              }
                              return true;
                          },
                          15000, [this](bool) {
                              for (const auto& [editable, args] : menus_) {
                                  journal().write("context_menu", {{"editable", editable}, {"handled", args->handled},
                                                                   {"selected_command_id", args->selected_command_id},
                                                                   {"items", args->items->describe()}});
                              }
                              menus_.clear();
                          }});
    }

    // Alt+Space while the web view has the keyboard: WebView2 raises
    // AcceleratorKeyPressed for it (Alt is held) before anything else.
    void add_window_menu_step() {
        if (!scenario_.value("window_menu_key", false)) return;
        steps_.push_back({"window_menu",
                          [this] {
                              // The hook has to be in place, and the count taken, before the key
                              // is pressed, since the menu may open within press_key itself.
                              watch_window_menu(parent_window());
                              menus_before_ = browser().window_menus;
                              // WM_SYSKEYDOWN's lParam: one press, scan code 0x39, Alt held.
                              key_ = browser().current()->press_key(key_event_system_key_down, VK_SPACE, 0x20390001);
                          },
                          [this] { return browser().window_menus > menus_before_; }, 15000,
                          [this](bool) {
                              // The key is tested before it is read, so a press that gave no
                              // arguments is journaled as not handled.
                              journal().write("after_window_menu", {{"handled", key_ && key_->handled},
                                                                    {"window_menus", browser().window_menus - menus_before_}});
                              key_ = {};
                          }});
    }

    // Sends all requests in one go and journals them together once each deferral has completed. A
    // request the host left alone has no deferral and does not delay the step.
    void add_resource_step() {
        steps_.push_back({"resources",
                          [this] {
                              for (const auto& uri : scenario_.value("requests", nlohmann::json::array())) {
                                  bool intercepted = false;
                                  auto args = web_view().request_resource(widen(uri.get<std::string>()), &intercepted);
                                  requests_.push_back({uri.get<std::string>(), args, intercepted});
                              }
                          },
                          [this] {
                              for (const auto& request : requests_) {
                                  if (request.args->deferral && !request.args->deferral->completed) return false;
                              }
                              return true;
                          },
                          60000, [this](bool) {
                              for (const auto& request : requests_) journal_resource(request);
                              requests_.clear();
                          }});
    }

    // What is kept of a request until the step ends. Holding the arguments keeps the response and
    // its body stream alive until they are read.
    struct PendingRequest {
        std::string uri;
        ComPtr<ResourceRequestedArgs> args;
        bool intercepted;
    };

    // Fields that would mean nothing are left out: deferral_completed appears only with a
    // deferral, and status, headers and body only with a response. After a timeout the entry
    // therefore still shows how far the host got.
    static void journal_resource(const PendingRequest& request) {
        nlohmann::json entry{{"uri", request.uri}, {"intercepted", request.intercepted},
                             {"deferred", static_cast<bool>(request.args->deferral)}};
        if (request.args->deferral) entry["deferral_completed"] = request.args->deferral->completed;
        const auto& response = request.args->response;
        entry["answered"] = static_cast<bool>(response);
        if (response) {
            entry["status"] = response->status;
            entry["reason"] = narrow(response->reason.c_str());
            nlohmann::json headers = nlohmann::json::array();
            for (const HeaderLine& line : response->headers->lines) headers.push_back({line.name, line.value});
            entry["headers"] = headers;
            entry["has_body"] = static_cast<bool>(response->content);
            // Reading moves the stream to its end, so a request can be journaled with its body
            // only once.
            entry["body_hex"] = hex(read_body(response->content.get()));
        }
        journal().write("resource", entry);
    }

    void add_message_steps() {
        steps_.push_back({"messages",
                          [this] {
                              // Taken before posting, so that a reply given while the messages are
                              // still being posted counts too.
                              replies_before_ = browser().replies;
                              for (const auto& message : scenario_.value("messages", nlohmann::json::array())) {
                                  web_view().post_message_from_page(widen(message.at("source").get<std::string>()),
                                                                    widen(message.at("json").get<std::string>()));
                              }
                          },
                          [this] {
                              // Counts replies without matching them to messages. With three
                              // messages and a baseline of 5, the step ends when the count reaches
                              // 8 or more. The size is cast so that both sides are compared as
                              // signed numbers.
                              return browser().replies - replies_before_ >=
                                     static_cast<int>(scenario_.value("messages", nlohmann::json::array()).size());
                          },
                          60000});
        if (!scenario_.contains("reload_race")) return;
        // A page asks, reloads before the answer, and asks again with the
        // same number: only the second answer belongs to the new document.
        steps_.push_back({"reload_race",
                          [this] {
                              replies_before_ = browser().replies;
                              // Zero stands for "no reply seen yet" and has to be reset here,
                              // before done is first polled.
                              first_reply_at_ = 0;
                              const auto& race = scenario_.at("reload_race");
                              const std::wstring source = widen(race.at("source").get<std::string>());
                              // The first request of a fresh document, so that both carry the
                              // same number.
                              web_view().navigate_now(web_view().source(), false, "page reload");
                              web_view().post_message_from_page(source, widen(race.at("before").get<std::string>()));
                              // This second reload must come between the two messages: it makes
                              // the document that sent the first one an old one while its answer
                              // may still be under way.
                              web_view().navigate_now(web_view().source(), false, "page reload");
                              web_view().post_message_from_page(source, widen(race.at("after").get<std::string>()));
                          },
                          [this] {
                              if (browser().replies == replies_before_) return false;
                              // Set once, at the first reply noticed, so later replies do not
                              // extend the wait. If that is at tick count 1000, the step ends at
                              // the first poll from 3001 on.
                              if (!first_reply_at_) first_reply_at_ = GetTickCount64();
                              // Time for a late answer to the old document to show.
                              return GetTickCount64() - first_reply_at_ > 2000;
                          },
                          30000});
    }

    // Tries each address both as a navigation of the page and as one inside a frame. The step then
    // waits only for the new-window requests; the navigations have no condition of their own here.
    void add_navigation_steps() {
        steps_.push_back({"navigations",
                          [this] {
                              for (const auto& uri : scenario_.value("navigations", nlohmann::json::array())) {
                                  web_view().navigate_now(widen(uri.get<std::string>()), false, "page");
                                  web_view().frame_navigation(widen(uri.get<std::string>()));
                              }
                              for (const auto& uri : scenario_.value("new_windows", nlohmann::json::array())) {
                                  new_windows_.push_back({uri.get<std::string>(),
                                                          web_view().request_new_window(widen(uri.get<std::string>()))});
                              }
                          },
                          [this] {
                              // As with the other requests, only a deferral that has not completed
                              // keeps the step waiting.
                              for (const auto& request : new_windows_) {
                                  if (request.second->deferral && !request.second->deferral->completed) return false;
                              }
                              return true;
                          },
                          30000, [this](bool) {
                              for (const auto& [uri, args] : new_windows_) {
                                  journal().write("new_window", {{"uri", uri}, {"handled", args->handled},
                                                                 {"new_window_given", args->new_window_given}});
                              }
                              new_windows_.clear();
                          }});
    }

    // These steps build on each other. The other window takes the focus first, so that activating
    // the main window is a real change, and it is destroyed only in the move step, after both
    // focus steps have run.
    void add_focus_steps() {
        steps_.push_back({"focus_elsewhere",
                          [this] {
                              // Inside this lambda the name hides the window_class function; the
                              // finish lambda below is a separate scope and calls the function
                              // again.
                              WNDCLASSW window_class{};
                              window_class.lpfnWndProc = DefWindowProcW;
                              window_class.hInstance = GetModuleHandleW(nullptr);
                              window_class.lpszClassName = L"KavriStandinOtherWindow";
                              RegisterClassW(&window_class);
                              // Created on the thread that runs the steps. GetFocus reports only
                              // the calling thread's focus, so the checks below depend on that.
                              other_ = CreateWindowExW(0, window_class.lpszClassName, L"another program",
                                                       WS_OVERLAPPEDWINDOW | WS_VISIBLE, 700, 40, 240, 160, nullptr,
                                                       nullptr, window_class.hInstance, nullptr);
                              SetForegroundWindow(other_);
                              SetFocus(other_);
                              other_focused_since_ = GetTickCount64();
                          },
                          // Wine hears of focus changes from the X server too, later; the
                          // other window has to keep the focus for a while first.
                          [this] {
                              // This condition also acts: each time the focus is found elsewhere
                              // it is taken back and the clock restarts. The step ends only after
                              // more than 500 ms of polls that all found the other window focused.
                              if (GetFocus() != other_) {
                                  SetForegroundWindow(other_);
                                  SetFocus(other_);
                                  other_focused_since_ = GetTickCount64();
                                  return false;
                              }
                              return GetTickCount64() - other_focused_since_ > 500;
                          },
                          15000, [this](bool) {
                              journal().write("focus_elsewhere", {{"focus_is_other", GetFocus() == other_},
                                                                  {"focus_window", window_class(GetFocus())}});
                          }});
        add_focus_step("activate", [] { SetForegroundWindow(parent_window()); });
        // By now the focus should already be inside the web view, so this moves it from there to
        // the main window itself, without a change of activation.
        add_focus_step("set_focus", [] { SetFocus(parent_window()); });
        steps_.push_back({"move",
                          [this] {
                              if (other_) DestroyWindow(other_);
                              other_ = nullptr;
                              // Counted from after the other window is gone and before the move,
                              // so that only notices from here on are reported.
                              counter_before_ = browser().position_notices;
                              RECT frame{};
                              GetWindowRect(parent_window(), &frame);
                              // A move of 40 right and 30 down: a frame at 100,100 goes to
                              // 140,130. The zero width and height are ignored because of
                              // SWP_NOSIZE, and the other flags keep stacking order and activation
                              // as they are.
                              SetWindowPos(parent_window(), nullptr, frame.left + 40, frame.top + 30, 0, 0,
                                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                          },
                          [this] { return browser().position_notices > counter_before_; }, 15000,
                          [this](bool) {
                              journal().write("after_move", {{"position_notices", browser().position_notices - counter_before_}});
                          }});
    }

    // `act` moves the focus to the main window; the host is expected to pass
    // it on into the web view.
    void add_focus_step(const std::string& name, std::function<void()> act) {
        // name and act are captured by value, because the step runs long after this method has
        // returned.
        steps_.push_back({name,
                          [this, act] {
                              counter_before_ = browser().move_focus_calls;
                              act();
                          },
                          [this] {
                              // Both parts are needed. The count shows that the host asked for the
                              // focus to be moved in, and the focus shows that it arrived; the
                              // focus alone could be left over from an earlier step.
                              return browser().move_focus_calls > counter_before_ && GetFocus() == web_view_window();
                          },
                          15000, [this, name](bool) {
                              journal().write("after_" + name,
                                              {{"move_focus_calls", browser().move_focus_calls - counter_before_},
                                               {"focus_in_web_view", GetFocus() == web_view_window()},
                                               {"focus_window", window_class(GetFocus())}});
                          }});
    }

    void add_failure_steps() {
        // A GPU process exit needs nothing of the host.
        steps_.push_back({"gpu_process_exited",
                          [this] {
                              counter_before_ = browser().loads_asked;
                              web_view().fail_process(process_failed_gpu_exited, 0, 1);
                          },
                          [this] { return since_step_began() > 2000; }, 5000, [this](bool) {
                              journal().write("after_gpu_process_exited", {{"loads", browser().loads_asked - counter_before_}});
                          }});
        if (scenario_.value("browser_process_exit", false)) {
            // The user is in this window, typing into the page, when the
            // browser process goes.
            steps_.push_back({"main_window_active",
                              [] { SetForegroundWindow(parent_window()); },
                              [] {
                                  // Gets there in two stages, at most one nudge per poll. While
                                  // another window is active the main window is brought forward;
                                  // once it is active but the focus is not in the page, the focus
                                  // goes to the main window for the host to pass on.
                                  if (GetActiveWindow() == parent_window() && GetFocus() == web_view_window()) return true;
                                  if (GetActiveWindow() != parent_window()) SetForegroundWindow(parent_window());
                                  else SetFocus(parent_window());
                                  return false;
                              },
                              15000, [](bool) {
                                  journal().write("before_browser_process_exited",
                                                  {{"active", GetActiveWindow() == parent_window()},
                                                   {"focus_in_web_view", GetFocus() == web_view_window()}});
                              }});
            steps_.push_back({"browser_process_exited",
                              [this] {
                                  // All three baselines are taken before the failure is raised,
                                  // because the host may start its recovery inside that call.
                                  counter_before_ = browser().loads_asked;
                                  environments_before_ = browser().environments;
                                  controllers_before_ = browser().controllers.size();
                                  web_view().fail_process(process_failed_browser_exited, 0, 1);
                              },
                              [this] {
                                  // The size test comes first so that the document and the focus
                                  // are looked at only once a newer controller exists. Before
                                  // that, the old web view could satisfy both.
                                  return browser().controllers.size() > controllers_before_ &&
                                         browser().current()->web_view()->document() > 0 &&
                                         GetFocus() == web_view_window();
                              },
                              30000, [this](bool) {
                                  journal().write("after_browser_process_exited",
                                                  {{"new_environments", browser().environments - environments_before_},
                                                   {"new_controllers", browser().controllers.size() - controllers_before_},
                                                   {"loads", browser().loads_asked - counter_before_},
                                                   {"focus_in_web_view", GetFocus() == web_view_window()},
                                                   {"source", narrow(browser().current()->web_view()->source().c_str())}});
                              }});
        }
        // Each exit is a step of its own, so the next one is raised only after the host has
        // answered the last or its eight seconds are over. index starts at 1 and tells the
        // otherwise identical entries apart.
        const int render_failures = scenario_.value("render_process_exits", 0);
        for (int index = 1; index <= render_failures; ++index) {
            steps_.push_back({"render_process_exited",
                              [this] {
                                  counter_before_ = browser().loads_asked;
                                  documents_before_ = browser().documents;
                                  web_view().fail_process(process_failed_render_exited, 3, -1073741819);
                              },
                              // Past the budget nothing comes; this long is left for a reload
                              // to show that should not.
                              [this] { return browser().documents > documents_before_; }, 8000,
                              [this, index](bool) {
                                  journal().write("after_render_process_exited",
                                                  {{"index", index}, {"loads", browser().loads_asked - counter_before_},
                                                   {"source", narrow(web_view().source().c_str())}});
                              }});
        }
    }

    bool started_ = false;
    nlohmann::json scenario_;
    RECT bounds_before_{};
    double zoom_before_ = 1;
    std::vector<std::pair<bool, ComPtr<ContextMenuRequestedArgs>>> menus_;
    int menus_before_ = 0;
    ComPtr<AcceleratorKeyPressedArgs> key_;
    // Filled by build only and not changed while the steps run.
    std::vector<Step> steps_;
    std::size_t index_ = 0;
    bool step_started_ = false;
    ULONGLONG step_began_ = 0;
    std::vector<PendingRequest> requests_;
    std::vector<std::pair<std::string, ComPtr<NewWindowRequestedArgs>>> new_windows_;
    int replies_before_ = 0;
    ULONGLONG first_reply_at_ = 0;
    HWND other_ = nullptr;
    ULONGLONG other_focused_since_ = 0;
    // Shared by several steps for different counters: focus moves, position notices and loads.
    // Each start that uses it overwrites it, so its value means nothing outside the running step.
    int counter_before_ = 0;
    int environments_before_ = 0;
    std::size_t controllers_before_ = 0;
    int documents_before_ = 0;
};

// Made on first use and kept until the program ends, which the lambdas holding a pointer to it
// rely on.
ScenarioPlayer& player() {
    static ScenarioPlayer the_player;
    return the_player;
}

}  // namespace

// The one shared state that the steps read their counters from. Being made on first use, it is
// ready whenever it is called, whatever the order in which other static objects are set up.
Browser& browser() {
    static Browser the_browser;
    return the_browser;
}

void document_committed(StandinWebView&) {
    // Counted before the test below, so the first commit sees 1 and starts the player. Later
    // commits only raise the count, which is what the render process steps wait for.
    ++browser().documents;
    // Later work waits until the committing navigation has finished.
    if (browser().documents == 1) post_to_ui_thread([] { player().start(); });
}

}  // namespace standin
