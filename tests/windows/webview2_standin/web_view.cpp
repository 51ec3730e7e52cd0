/*
 * Plays the browser's part behind the WebView2 COM interfaces without loading any page: it keeps
 * the state a host can ask for and journals what the host does. Controller creation, navigation
 * and script registration return at once and finish in work posted to the UI thread. In the other
 * direction, methods such as navigate_now, request_resource and press_key build an argument object
 * and pass it to the handlers the host registered. An environment makes a web view and its
 * controller as a pair; the controller owns the child window, and shutting it down closes the web
 * view too. Counters and the list of controllers are shared through browser().
 */
#include "web_view.h"

#include <cstdio>

#include "browser.h"
#include "journal.h"
#include "ui_thread.h"
#include "wide_text.h"

namespace standin {
namespace {

constexpr const wchar_t* browser_version = L"120.0.2210.91";
constexpr const wchar_t* child_class = L"KavriStandinWebViewChild";

// WebView2's filter syntax: `*` any run, `?` one character, `\` escapes.
bool glob_matches(const wchar_t* pattern, const wchar_t* text) {
    while (*pattern) {
        if (*pattern == L'*') {
            // Tries the rest of the pattern at each remaining position, the end of the text
            // included, so `a*` also matches `a`. The loop leaves only by returning, which is why
            // the code below never sees a star. Each further star starts a search of its own
            // inside this one, so patterns with many stars get slow.
            for (const wchar_t* rest = text;; ++rest) {
                if (glob_matches(pattern + 1, rest)) return true;
                if (!*rest) return false;
            }
        }
        // Has to come before the comparisons: `?` would otherwise accept the terminator, and the
        // text pointer would step past the end.
        if (!*text) return false;
        // The character after a backslash is compared literally, so `\?` matches a question mark
        // and nothing else. A backslash that ends the pattern has nothing to escape and stands for
        // itself.
        if (*pattern == L'\\' && pattern[1]) {
            ++pattern;
            if (*pattern != *text) return false;
        } else if (*pattern != L'?' && *pattern != *text) {
            return false;
        }
        ++pattern;
        ++text;
    }
    return *text == 0;
}

// The controller pointer is null while CreateWindowExW is still sending its first messages,
// because the controller stores it only afterwards, and null again once shut_down has cleared it.
// Messages in those phases get default handling only.
LRESULT CALLBACK child_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* controller = reinterpret_cast<StandinController*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (controller && (message == WM_SETFOCUS || message == WM_KILLFOCUS)) {
        controller->focus_changed(message == WM_SETFOCUS);
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

HWND make_child_window(HWND parent) {
    // The static's initializer runs once per process, so the window class is registered with the
    // first child window and not again for later controllers.
    static const bool registered = [] {
        WNDCLASSW window_class{};
        window_class.lpfnWndProc = child_procedure;
        window_class.hInstance = GetModuleHandleW(nullptr);
        window_class.lpszClassName = child_class;
        window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        return RegisterClassW(&window_class) != 0;
    }();
    (void)registered;
    // The window starts with no size at all; it covers nothing until put_Bounds places it.
    return CreateWindowExW(0, child_class, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
}

using DpiContext = HANDLE;
// Looks the function up at run time, so the program also starts on a Windows that lacks the DPI
// functions. The result is null there, and each caller has to test it before the call.
template <class Function>
Function user32_function(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

// GetClientRect answers in the units of the calling thread's DPI awareness, so the thread is
// switched for the measurement and then switched back. For a per-monitor aware window at 150
// percent, a client area 1200 pixels wide reads as 1200 in a per-monitor context and as 800 in an
// unaware one. The result is a JSON array of width and height.
nlohmann::json client_size_as(HWND window, DpiContext context) {
    auto set_thread_context = user32_function<DpiContext(WINAPI*)(DpiContext)>("SetThreadDpiAwarenessContext");
    DpiContext before = set_thread_context ? set_thread_context(context) : nullptr;
    RECT client{};
    GetClientRect(window, &client);
    // A null `before` means that the function is absent or that it refused the context; the thread
    // was not switched then, and there is nothing to restore. Leaving out the restore would change
    // how the host's later window calls on this thread are scaled.
    if (set_thread_context && before) set_thread_context(before);
    return {client.right - client.left, client.bottom - client.top};
}

}  // namespace

std::string iid_text(REFIID iid) {
    char text[40];
    // The text is lower case without braces: 36 characters, which fit the buffer together with the
    // terminator.
    std::snprintf(text, sizeof text, "%08lx-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  static_cast<unsigned long>(iid.Data1), iid.Data2, iid.Data3, iid.Data4[0], iid.Data4[1],
                  iid.Data4[2], iid.Data4[3], iid.Data4[4], iid.Data4[5], iid.Data4[6], iid.Data4[7]);
    return text;
}

nlohmann::json window_facts(HWND window) {
    auto dpi_for_window = user32_function<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
    auto window_context = user32_function<DpiContext(WINAPI*)(HWND)>("GetWindowDpiAwarenessContext");
    auto awareness_of = user32_function<int(WINAPI*)(DpiContext)>("GetAwarenessFromDpiAwarenessContext");
    auto thread_context = user32_function<DpiContext(WINAPI*)()>("GetThreadDpiAwarenessContext");
    nlohmann::json facts;
    // Where a DPI function is absent the journal shows a DPI of 0 or an awareness of -9. Neither
    // can be mistaken for a real answer, as the awareness values Windows returns run from -1 to 2.
    facts["dpi"] = dpi_for_window ? dpi_for_window(window) : 0;
    facts["window_awareness"] = window_context && awareness_of ? awareness_of(window_context(window)) : -9;
    facts["thread_awareness"] = thread_context && awareness_of ? awareness_of(thread_context()) : -9;
    // The handle values are those winuser.h defines for per-monitor awareness version 2 (-4) and
    // for unaware (-1). The first gives real pixels, the second sizes scaled to 96 DPI.
    facts["physical_client"] = client_size_as(window, reinterpret_cast<DpiContext>(-4));
    facts["logical_client"] = client_size_as(window, reinterpret_cast<DpiContext>(-1));
    return facts;
}

// ---------------------------------------------------------------- environment

HRESULT StandinEnvironment::CreateCoreWebView2Controller(HWND parent, CompletedHandler* handler) {
    // Bad arguments are refused in the return value and the handler is then never called.
    // Otherwise the controller, its child window and the web view exist before this returns, and
    // only the news of them waits for the message loop.
    check_ui_thread("ICoreWebView2Environment::CreateCoreWebView2Controller");
    if (!handler) return E_POINTER;
    if (!IsWindow(parent)) {
        journal().write("create_controller_refused", {{"reason", "parent is not a window"}});
        return E_INVALIDARG;
    }
    auto web_view = make_object<StandinWebView>(generation_, ComPtr<StandinEnvironment>(this));
    auto controller = make_object<StandinController>(generation_, parent, web_view);
    // fail_process searches this list for the controller that belongs to a failing web view, so a
    // controller has to be on it to be closed by the runtime.
    browser().controllers.push_back(controller);
    journal().write("create_controller", {{"generation", generation_}, {"parent", window_facts(parent)},
                                          {"child_in_parent", GetParent(controller->child()) == parent}});
    ComPtr<CompletedHandler> waiting(handler);
    // The lambda holds both the handler and the controller, so they live until the work runs even
    // if the host drops its own references right after the call.
    post_to_ui_thread([waiting, controller] {
        journal().write("controller_completed", {{"generation", controller->generation()}});
        waiting->Invoke(S_OK, static_cast<Controller*>(controller.get()));
    });
    return S_OK;
}

HRESULT StandinEnvironment::CreateWebResourceResponse(IStream* content, int status, LPCWSTR reason, LPCWSTR headers,
                                                      IUnknown** response) {
    check_ui_thread("ICoreWebView2Environment::CreateWebResourceResponse");
    if (!response) return E_POINTER;
    *response = static_cast<Response*>(
        make_object<ResourceResponse>(content, status, reason ? reason : L"", headers).share());
    return S_OK;
}

HRESULT StandinEnvironment::get_BrowserVersionString(LPWSTR* version) {
    if (!version) return E_POINTER;
    *version = task_string(browser_version);
    return S_OK;
}

// The handler is not kept, so a new browser version is never announced. Every registration gets
// the same token.
HRESULT StandinEnvironment::add_NewBrowserVersionAvailable(EventHandler*, Token* token) {
    if (token) token->value = 1;
    return S_OK;
}

void StandinEnvironment::unknown_interface_asked(REFIID iid) {
    journal().write("unknown_interface", {{"object", "environment"}, {"iid", iid_text(iid)}});
}

// ---------------------------------------------------------------- settings

HRESULT StandinSettings::get(const char* name, BOOL* value) {
    if (!value) return E_POINTER;
    *value = values[name];
    return S_OK;
}

HRESULT StandinSettings::put(const char* name, int version, BOOL value) {
    check_ui_thread("ICoreWebView2Settings::put");
    // Any nonzero BOOL counts as on. The web view looks into this table at the moment it acts, so
    // a change to IsWebMessageEnabled or AreDefaultContextMenusEnabled applies from the next
    // message or menu, without a new navigation.
    values[name] = value != FALSE;
    // The first interface carries no number: version 1 gives `ICoreWebView2Settings`, version 3
    // gives `ICoreWebView2Settings3`.
    const std::string interface_name =
        version == 1 ? "ICoreWebView2Settings" : "ICoreWebView2Settings" + std::to_string(version);
    journal().write("setting", {{"name", name}, {"value", value != FALSE}, {"interface", interface_name}});
    return S_OK;
}

HRESULT StandinSettings::get_UserAgent(LPWSTR* value) {
    if (!value) return E_POINTER;
    *value = task_string(L"Mozilla/5.0 (Windows NT 10.0; Win64; x64) Edg/120.0.2210.91");
    return S_OK;
}

HRESULT StandinSettings::put_UserAgent(LPCWSTR value) {
    // The text is recorded only; get_UserAgent keeps giving its fixed answer.
    journal().write("setting", {{"name", "UserAgent"}, {"text", narrow(value)}, {"interface", "ICoreWebView2Settings2"}});
    return S_OK;
}

bool first_release() { return browser().first_release; }

void StandinSettings::unknown_interface_asked(REFIID iid) {
    journal().write("unknown_interface", {{"object", "settings"}, {"iid", iid_text(iid)}});
}

void StandinSettings::interface_given(REFIID iid) {
    // Interfaces outside this table, the first settings interface among them, leave no entry, so
    // the journal shows just which later ones the host obtained.
    static const std::pair<const GUID*, const char*> names[] = {
        {&iid_settings2, "ICoreWebView2Settings2"}, {&iid_settings3, "ICoreWebView2Settings3"},
        {&iid_settings4, "ICoreWebView2Settings4"}, {&iid_settings5, "ICoreWebView2Settings5"},
        {&iid_settings6, "ICoreWebView2Settings6"},
    };
    for (const auto& [known, name] : names) {
        if (IsEqualGUID(iid, *known)) journal().write("interface_given", {{"object", "settings"}, {"interface", name}});
    }
}

// ---------------------------------------------------------------- handlers

HRESULT HandlerList::add(const char* event, EventHandler* handler, Token* token) {
    if (!handler || !token) return E_POINTER;
    // One counter serves every list in the process, so a token names a single registration across
    // all events, web views and controllers; the first one given out is 101. That lets several
    // events share one list, and a token handed to the wrong list removes nothing there. The
    // counter has no lock and relies on registrations coming from the UI thread.
    static std::int64_t next_token = 100;
    token->value = ++next_token;
    registrations_.push_back({token->value, ComPtr<EventHandler>(handler)});
    journal().write("register", {{"name", event}});
    return S_OK;
}

HRESULT HandlerList::remove(Token token) {
    // An unknown token, or one whose list was already cleared, erases nothing and still counts as
    // success.
    std::erase_if(registrations_, [&](const Registration& r) { return r.token == token.value; });
    return S_OK;
}

// Events are raised over this copy because a handler may add or remove registrations, or close the
// view, while it runs, which would invalidate an iteration over the list itself. The copy also
// keeps each handler alive for the round. A handler removed during the round is therefore still
// called in it, and one added must wait for the next.
std::vector<ComPtr<EventHandler>> HandlerList::snapshot() const {
    std::vector<ComPtr<EventHandler>> handlers;
    for (const Registration& r : registrations_) handlers.push_back(r.handler);
    return handlers;
}

// ---------------------------------------------------------------- web view

StandinWebView::StandinWebView(int generation, ComPtr<StandinEnvironment> environment)
    : ComBase({iid_web_view, iid_web_view2, iid_web_view3, iid_web_view4, iid_web_view5, iid_web_view6, iid_web_view7,
               iid_web_view8, iid_web_view9, iid_web_view10, iid_web_view11}),
      generation_(generation), environment_(std::move(environment)) {
    // The switch is read once, while the object is made; turning it later does not affect web
    // views that exist already.
    if (first_release()) answer_first_version_only();
}

// Besides ending events, clearing the lists drops the references to the host's handlers. Those can
// hold objects that in turn hold this web view, and such a cycle would keep both alive.
void StandinWebView::close() {
    closed_ = true;
    for (HandlerList* list : {&navigation_starting_, &frame_navigation_starting_, &process_failed_,
                              &web_message_received_, &new_window_requested_, &document_title_changed_,
                              &web_resource_requested_, &context_menu_requested_, &unraised_}) {
        list->clear();
    }
}

// Guards the host's calls. A call on the wrong thread is journaled but still goes ahead; a call
// after closing fails with ERROR_INVALID_STATE as an HRESULT, 0x8007139F.
HRESULT StandinWebView::usable(const char* call) {
    check_ui_thread(call);
    if (!closed_) return S_OK;
    journal().write("call_on_closed", {{"call", call}, {"generation", generation_}});
    return HRESULT_FROM_WIN32(ERROR_INVALID_STATE);
}

HRESULT StandinWebView::unused(const char* call) {
    journal().write("unimplemented", {{"call", call}});
    return E_NOTIMPL;
}

HRESULT StandinWebView::add(HandlerList& list, const char* event, EventHandler* handler, Token* token) {
    // The event name serves as the call name too, so a late registration is journaled as
    // `NavigationStarting`, without the `add_`.
    if (HRESULT state = usable(event); FAILED(state)) return state;
    return list.add(event, handler, token);
}

void StandinWebView::unknown_interface_asked(REFIID iid) {
    journal().write("unknown_interface", {{"object", "web_view"}, {"iid", iid_text(iid)}});
}

void StandinWebView::interface_given(REFIID iid) {
    if (IsEqualGUID(iid, iid_web_view11)) {
        journal().write("interface_given", {{"object", "web_view"}, {"interface", "ICoreWebView2_11"}});
    }
}

ComPtr<ContextMenuRequestedArgs> StandinWebView::request_context_menu(bool editable, const nlohmann::json& items) {
    auto args = make_object<ContextMenuRequestedArgs>(
        menu_from(items), make_object<MenuTarget>(context_menu_target_page, editable, source_), POINT{120, 200});
    // A page that turned context menus off gets neither the event nor a menu.
    if (closed_ || !settings_->values["AreDefaultContextMenusEnabled"]) {
        // Marked as handled so that the caller, who gets the arguments back either way, does not
        // take the menu as still to be shown.
        args->handled = true;
        journal().write("context_menus_off", {{"editable", editable}});
        return args;
    }
    for (const auto& handler : context_menu_requested_.snapshot()) {
        handler->Invoke(static_cast<WebView*>(this), args.get());
    }
    return args;
}

bool StandinWebView::raise_navigation_starting(HandlerList& list, const std::wstring& uri, bool user_initiated,
                                               bool frame) {
    // All handlers share one argument object, so the last one to write `cancel` decides, and the
    // entry below is written after them to record that decision. The id goes up for each attempt,
    // whether it is cancelled or belongs to a frame.
    auto args = make_object<NavigationStartingArgs>(uri, user_initiated, ++navigation_id_);
    for (const auto& handler : list.snapshot()) handler->Invoke(static_cast<WebView*>(this), args.get());
    journal().write("navigation_starting", {{"uri", narrow(uri.c_str())}, {"frame", frame},
                                            {"cancelled", args->cancel}, {"generation", generation_}});
    return args->cancel;
}

void StandinWebView::navigate_now(const std::wstring& uri, bool user_initiated, const char* cause) {
    // This runs as posted work, so the host may have closed the view since it asked for the load.
    if (closed_) return;
    // A cancelled navigation leaves the address and the document number as they were, and
    // document_committed is not called. The number therefore counts documents, and messages and
    // replies journaled with it can be matched to the document they belonged to.
    if (raise_navigation_starting(navigation_starting_, uri, user_initiated, false)) return;
    ++document_;
    source_ = uri;
    int in_place = 0;
    bool bridge = false, interception = false;
    // Only scripts whose registration has completed take part in this document. With two scripts
    // added and the completion of the second still waiting, the entry shows `scripts_added` 2 and
    // `scripts_in_place` 1, which reveals a host that navigated too early.
    for (const Script& script : scripts_) {
        if (!script.in_place) continue;
        ++in_place;
        // The host's scripts are recognised by a piece of their text.
        // AddScriptToExecuteOnDocumentCreated searches for the same two pieces, so they have to
        // change together with these and with the scripts.
        bridge = bridge || script.text.find(L"HostBridge") != std::wstring::npos;
        interception = interception || script.text.find(L"_blank") != std::wstring::npos;
    }
    journal().write("document", {{"uri", narrow(uri.c_str())}, {"generation", generation_}, {"document", document_},
                                 {"cause", cause}, {"scripts_added", scripts_.size()},
                                 {"scripts_in_place", in_place}, {"bridge_script", bridge},
                                 {"interception_script", interception}});
    document_committed(*this);
}

bool StandinWebView::frame_navigation(const std::wstring& uri) {
    // Only asks the handlers, and returns true when they cancelled. The address and document
    // number of the main page stay untouched.
    return raise_navigation_starting(frame_navigation_starting_, uri, false, true);
}

void StandinWebView::post_message_from_page(const std::wstring& source, const std::wstring& json) {
    if (closed_) return;
    if (!settings_->values["IsWebMessageEnabled"]) {
        journal().write("message_not_sent", {{"reason", "web messages are off"}});
        return;
    }
    // Written before the handlers run, so a reply sent from inside a handler appears after the
    // message it answers.
    journal().write("message", {{"generation", generation_}, {"document", document_},
                                {"source", narrow(source.c_str())}, {"json", narrow(json.c_str())}});
    auto args = make_object<MessageReceivedArgs>(source, json);
    for (const auto& handler : web_message_received_.snapshot()) handler->Invoke(static_cast<WebView*>(this), args.get());
}

ComPtr<ResourceRequestedArgs> StandinWebView::request_resource(const std::wstring& uri, bool* intercepted) {
    const int context = 1;  // a document request; every filter the host may set covers it or names ALL
    *intercepted = false;
    for (const Filter& filter : filters_) {
        if ((filter.context == 0 || filter.context == context) && glob_matches(filter.pattern.c_str(), uri.c_str())) {
            *intercepted = true;
        }
    }
    auto args = make_object<ResourceRequestedArgs>(uri, context);
    // The arguments come back without any handler having seen them, so the caller must look at
    // `intercepted` before it reads a missing response as the host's answer.
    if (!*intercepted || closed_) return args;
    for (const auto& handler : web_resource_requested_.snapshot()) {
        handler->Invoke(static_cast<WebView*>(this), args.get());
    }
    return args;
}

ComPtr<NewWindowRequestedArgs> StandinWebView::request_new_window(const std::wstring& uri) {
    auto args = make_object<NewWindowRequestedArgs>(uri);
    // There is no test for a closed view: close() has emptied the list, so the arguments simply
    // come back untouched.
    for (const auto& handler : new_window_requested_.snapshot()) {
        handler->Invoke(static_cast<WebView*>(this), args.get());
    }
    return args;
}

void StandinWebView::fail_process(int kind, int reason, int exit_code) {
    // The copy must be taken before the controller is closed below, because closing empties
    // process_failed_. Taken later, it would be empty and the host would never hear that the
    // browser exited.
    const auto handlers = process_failed_.snapshot();
    journal().write("process_failed", {{"kind", kind}, {"reason", reason}, {"exit_code", exit_code},
                                     {"generation", generation_}, {"handlers", handlers.size()}});
    // Every web view of an exited browser process is closed before its
    // handlers hear of it; the host has to make a new one.
    if (kind == process_failed_browser_exited) {
        // The web view does not know its controller, so the shared list is searched for the one
        // that holds it. Once that is closed, calls a handler makes on the old view or controller
        // through usable() fail with ERROR_INVALID_STATE.
        for (const auto& controller : browser().controllers) {
            if (controller->web_view().get() == this) controller->close_by_runtime();
        }
    }
    auto args = make_object<ProcessFailedEventArgs>(kind, reason, exit_code);
    for (const auto& handler : handlers) handler->Invoke(static_cast<WebView*>(this), args.get());
}

HRESULT StandinWebView::get_Settings(IUnknown** settings) {
    if (HRESULT state = usable("get_Settings"); FAILED(state)) return state;
    if (!settings) return E_POINTER;
    *settings = static_cast<Settings*>(settings_.share());
    return S_OK;
}

HRESULT StandinWebView::get_Source(LPWSTR* uri) {
    // The address changes only when a navigation gets past its handlers, so straight after
    // Navigate this still gives the previous one.
    if (!uri) return E_POINTER;
    *uri = task_string(source_);
    return S_OK;
}

HRESULT StandinWebView::Navigate(LPCWSTR uri) {
    if (HRESULT state = usable("Navigate"); FAILED(state)) return state;
    if (!uri) return E_INVALIDARG;
    // Counts requests, not documents: a load that a handler cancels later is included. The
    // document number in the entry is that of the page being left.
    ++browser().loads_asked;
    journal().write("navigate", {{"uri", narrow(uri)}, {"generation", generation_}, {"document", document_}});
    ComPtr<StandinWebView> self(this);
    // The host's string need only last for the call, so the posted work gets a copy.
    std::wstring address = uri;
    post_to_ui_thread([self, address] { self->navigate_now(address, false, "navigate"); });
    return S_OK;
}

HRESULT StandinWebView::Reload() {
    if (HRESULT state = usable("Reload"); FAILED(state)) return state;
    ++browser().loads_asked;
    journal().write("reload", {{"uri", narrow(source_.c_str())}, {"generation", generation_}, {"document", document_}});
    ComPtr<StandinWebView> self(this);
    // The address is read when the work runs, not now. If a Navigate asked for earlier has gone
    // through by then, its page is the one reloaded. A reload also raises NavigationStarting and,
    // unless cancelled, gets a new document number.
    post_to_ui_thread([self] { self->navigate_now(self->source(), false, "reload"); });
    return S_OK;
}

HRESULT StandinWebView::AddScriptToExecuteOnDocumentCreated(LPCWSTR script, ScriptCompletedHandler* handler) {
    if (HRESULT state = usable("AddScriptToExecuteOnDocumentCreated"); FAILED(state)) return state;
    if (!script) return E_INVALIDARG;
    // The posted work finds its script by this index, which holds only because nothing is ever
    // erased from scripts_; RemoveScriptToExecuteOnDocumentCreated just journals the id. Erasing
    // entries would make waiting completions mark the wrong script, or reach past the end.
    const std::size_t index = scripts_.size();
    scripts_.push_back({script, false});
    journal().write("add_script", {{"generation", generation_}, {"document", document_}, {"length", wcslen(script)},
                                   {"bridge_script", scripts_.back().text.find(L"HostBridge") != std::wstring::npos},
                                   {"interception_script", scripts_.back().text.find(L"_blank") != std::wstring::npos}});
    ComPtr<StandinWebView> self(this);
    ComPtr<ScriptCompletedHandler> waiting(handler);
    post_to_ui_thread([self, waiting, index] {
        self->scripts_[index].in_place = true;
        // The handler is optional; the script is in place without one. Ids count from 1, so the
        // script at index 0 is `script-1`.
        if (waiting) {
            const std::wstring id = L"script-" + std::to_wstring(index + 1);
            waiting->Invoke(S_OK, id.c_str());
        }
    });
    return S_OK;
}

HRESULT StandinWebView::RemoveScriptToExecuteOnDocumentCreated(LPCWSTR id) {
    journal().write("remove_script", {{"id", narrow(id)}});
    return S_OK;
}

HRESULT StandinWebView::PostWebMessageAsJson(LPCWSTR json) {
    if (HRESULT state = usable("PostWebMessageAsJson"); FAILED(state)) return state;
    const std::string text = narrow(json);
    // accept() only checks the syntax and throws nothing. The bare word hello is refused, while
    // the same word in double quotes is a JSON string and passes.
    if (!json || !nlohmann::json::accept(text)) {
        journal().write("reply_refused", {{"json", text}, {"reason", "not JSON"}});
        return E_INVALIDARG;
    }
    if (!settings_->values["IsWebMessageEnabled"]) {
        journal().write("reply_refused", {{"json", text}, {"reason", "web messages are off"}});
        return E_INVALIDARG;
    }
    // Only replies that passed both checks are counted. Strings sent with PostWebMessageAsString
    // have their own journal entry and are not included.
    ++browser().replies;
    journal().write("reply", {{"generation", generation_}, {"document", document_}, {"json", text}});
    return S_OK;
}

HRESULT StandinWebView::PostWebMessageAsString(LPCWSTR text) {
    if (HRESULT state = usable("PostWebMessageAsString"); FAILED(state)) return state;
    journal().write("reply_as_string", {{"generation", generation_}, {"document", document_}, {"text", narrow(text)}});
    return S_OK;
}

HRESULT StandinWebView::get_BrowserProcessId(UINT32* id) {
    // No separate browser process exists, so the id is that of the host itself. Code that waits
    // for this process or ends it would be acting on its own.
    if (!id) return E_POINTER;
    *id = GetCurrentProcessId();
    return S_OK;
}
HRESULT StandinWebView::get_CanGoBack(BOOL* value) {
    // No history is kept. get_CanGoForward and get_ContainsFullScreenElement pass their calls on
    // to this method, so a change to the answer here changes theirs as well.
    if (!value) return E_POINTER;
    *value = FALSE;
    return S_OK;
}
HRESULT StandinWebView::get_CanGoForward(BOOL* value) { return get_CanGoBack(value); }
HRESULT StandinWebView::get_DocumentTitle(LPWSTR* title) {
    if (!title) return E_POINTER;
    *title = task_string(L"pilotapp");
    return S_OK;
}
HRESULT StandinWebView::get_ContainsFullScreenElement(BOOL* value) { return get_CanGoBack(value); }

HRESULT StandinWebView::AddWebResourceRequestedFilter(LPCWSTR uri, int context) {
    if (HRESULT state = usable("AddWebResourceRequestedFilter"); FAILED(state)) return state;
    if (!uri) return E_INVALIDARG;
    filters_.push_back({uri, context});
    journal().write("filter", {{"uri", narrow(uri)}, {"context", context}});
    return S_OK;
}
HRESULT StandinWebView::RemoveWebResourceRequestedFilter(LPCWSTR uri, int context) {
    std::erase_if(filters_, [&](const Filter& f) { return uri && f.pattern == uri && f.context == context; });
    return S_OK;
}

// Writes the add and remove method of one event, with the event's name as its journal name. Adding
// goes through usable() and fails on a closed view; removing does not, so a host can still
// unregister while it cleans up.
#define STANDIN_EVENT(name, list)                                                                      \
    HRESULT StandinWebView::add_##name(EventHandler* h, Token* t) { return add(list, #name, h, t); }    \
    HRESULT StandinWebView::remove_##name(Token t) { return list.remove(t); }
STANDIN_EVENT(NavigationStarting, navigation_starting_)
STANDIN_EVENT(FrameNavigationStarting, frame_navigation_starting_)
STANDIN_EVENT(ProcessFailed, process_failed_)
STANDIN_EVENT(WebMessageReceived, web_message_received_)
STANDIN_EVENT(NewWindowRequested, new_window_requested_)
STANDIN_EVENT(DocumentTitleChanged, document_title_changed_)
STANDIN_EVENT(WebResourceRequested, web_resource_requested_)
STANDIN_EVENT(ContextMenuRequested, context_menu_requested_)
// Events whose argument objects are not part of what hosts here know; the
// stand-in accepts the handlers and never raises these events.
STANDIN_EVENT(ContentLoading, unraised_)
STANDIN_EVENT(SourceChanged, unraised_)
STANDIN_EVENT(HistoryChanged, unraised_)
STANDIN_EVENT(NavigationCompleted, unraised_)
STANDIN_EVENT(FrameNavigationCompleted, unraised_)
STANDIN_EVENT(ScriptDialogOpening, unraised_)
STANDIN_EVENT(PermissionRequested, unraised_)
STANDIN_EVENT(ContainsFullScreenElementChanged, unraised_)
STANDIN_EVENT(WindowCloseRequested, unraised_)
#undef STANDIN_EVENT

// ---------------------------------------------------------------- controller

StandinController::StandinController(int generation, HWND parent, ComPtr<StandinWebView> web_view)
    : ComBase({iid_controller, iid_controller2, iid_controller3}), generation_(generation), parent_(parent),
      web_view_(std::move(web_view)) {
    if (first_release()) answer_first_version_only();
    child_ = make_child_window(parent);
    // This plain pointer holds no reference, so it must be cleared before the controller goes
    // away; shut_down does that.
    SetWindowLongPtrW(child_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // Tracking the monitor's scale, combined with the user's text size.
    auto dpi_for_window = user32_function<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
    // Without GetDpiForWindow the scale starts from 96 DPI, that is 1.0. At 144 DPI with a text
    // scale of 1.25 it is 1.5 times 1.25, or 1.875.
    const UINT dpi = dpi_for_window ? dpi_for_window(parent) : 96;
    scale_ = dpi / 96.0 * browser().text_scale;
}

void StandinController::interface_given(REFIID iid) {
    if (IsEqualGUID(iid, iid_controller3)) {
        journal().write("interface_given", {{"object", "controller"}, {"interface", "ICoreWebView2Controller3"}});
    }
}

// The scale changes in any case; the event follows only if the caller wants it, the host has left
// detection on and the controller is open. The handlers get null arguments and have to ask the
// controller for the value, so it must be stored before they run.
void StandinController::change_rasterization_scale(double scale, bool raise_event) {
    scale_ = scale;
    const bool raised = raise_event && detects_scale_changes_ && !closed_;
    journal().write("rasterization_scale_changed", {{"scale", scale}, {"event_raised", raised},
                                                    {"generation", generation_}});
    if (!raised) return;
    for (const auto& handler : scale_changed_.snapshot()) handler->Invoke(static_cast<Controller*>(this), nullptr);
}

ComPtr<AcceleratorKeyPressedArgs> StandinController::press_key(int kind, UINT key, INT lparam) {
    // The handlers run before this returns, so the caller can read at once what they set on the
    // arguments.
    auto args = make_object<AcceleratorKeyPressedArgs>(kind, key, lparam);
    for (const auto& handler : accelerator_key_pressed_.snapshot()) {
        handler->Invoke(static_cast<Controller*>(this), args.get());
    }
    return args;
}

HRESULT StandinController::get_DefaultBackgroundColor(UINT32* color) {
    if (!color) return E_POINTER;
    *color = background_;
    return S_OK;
}
// COREWEBVIEW2_COLOR starts with its alpha byte, which makes alpha the lowest byte of the number
// here. Opaque with red 1, green 2 and blue 3 arrives as 0x030201ff and is accepted; 0x03020180 is
// refused.
HRESULT StandinController::put_DefaultBackgroundColor(UINT32 color) {
    // Only an alpha of 0 or 255 is accepted.
    const UINT32 alpha = color & 0xff;
    if (alpha != 0 && alpha != 0xff) return E_INVALIDARG;
    background_ = color;
    journal().write("put_default_background_color", {{"argb", color}});
    return S_OK;
}
HRESULT StandinController::get_RasterizationScale(double* scale) {
    if (!scale) return E_POINTER;
    *scale = scale_;
    return S_OK;
}
HRESULT StandinController::put_RasterizationScale(double scale) {
    if (HRESULT state = usable("put_RasterizationScale"); FAILED(state)) return state;
    // Written as a negation so that NaN is refused too; `scale <= 0` would let it through.
    if (!(scale > 0)) return E_INVALIDARG;
    scale_ = scale;
    journal().write("put_rasterization_scale", {{"value", scale}, {"generation", generation_}});
    return S_OK;
}
HRESULT StandinController::get_ShouldDetectMonitorScaleChanges(BOOL* value) {
    if (!value) return E_POINTER;
    *value = detects_scale_changes_ ? TRUE : FALSE;
    return S_OK;
}
HRESULT StandinController::put_ShouldDetectMonitorScaleChanges(BOOL value) {
    detects_scale_changes_ = value != FALSE;
    journal().write("put_should_detect_monitor_scale_changes", {{"value", detects_scale_changes_}});
    return S_OK;
}
HRESULT StandinController::add_RasterizationScaleChanged(EventHandler* h, Token* t) {
    if (HRESULT state = usable("add_RasterizationScaleChanged"); FAILED(state)) return state;
    return scale_changed_.add("RasterizationScaleChanged", h, t);
}
HRESULT StandinController::remove_RasterizationScaleChanged(Token t) { return scale_changed_.remove(t); }
HRESULT StandinController::get_BoundsMode(int* mode) {
    if (!mode) return E_POINTER;
    *mode = bounds_mode_;
    return S_OK;
}
HRESULT StandinController::put_BoundsMode(int mode) {
    if (mode != 0 && mode != 1) return E_INVALIDARG;
    // The mode is only stored and journaled. put_Bounds passes its rectangle to the window
    // unchanged in both modes.
    bounds_mode_ = mode;
    journal().write("put_bounds_mode", {{"value", mode}, {"generation", generation_}});
    return S_OK;
}

void StandinController::unknown_interface_asked(REFIID iid) {
    journal().write("unknown_interface", {{"object", "controller"}, {"iid", iid_text(iid)}});
}

HRESULT StandinController::usable(const char* call) {
    check_ui_thread(call);
    if (!closed_) return S_OK;
    journal().write("call_on_closed", {{"call", call}, {"generation", generation_}});
    return HRESULT_FROM_WIN32(ERROR_INVALID_STATE);
}

// Shared by Close and close_by_runtime, which both test closed_ first. The flag is set before
// anything is torn down, so a call that comes in meanwhile is already turned away by usable().
void StandinController::shut_down() {
    closed_ = true;
    if (child_) {
        // Must come before DestroyWindow: a window that has the focus gets WM_KILLFOCUS while it
        // is destroyed, and with the pointer still set the host's LostFocus handlers would run in
        // the middle of the shutdown.
        SetWindowLongPtrW(child_, GWLP_USERDATA, 0);
        DestroyWindow(child_);
        child_ = nullptr;
    }
    web_view_->close();
    got_focus_.clear();
    lost_focus_.clear();
    accelerator_key_pressed_.clear();
    scale_changed_.clear();
    unraised_.clear();
}

void StandinController::close_by_runtime() {
    // The host may have closed the controller itself before the browser failed; nothing is
    // journaled a second time then.
    if (closed_) return;
    journal().write("closed_by_runtime", {{"generation", generation_}});
    shut_down();
}

void StandinController::focus_changed(bool got) {
    journal().write(got ? "web_view_got_focus" : "web_view_lost_focus", {{"generation", generation_}});
    // Windows reports focus changes while SetFocus is still running, so these handlers can run
    // inside a host's call to MoveFocus.
    const auto handlers = (got ? got_focus_ : lost_focus_).snapshot();
    for (const auto& handler : handlers) handler->Invoke(static_cast<Controller*>(this), nullptr);
}

HRESULT StandinController::get_IsVisible(BOOL* visible) {
    if (!visible) return E_POINTER;
    *visible = visible_;
    return S_OK;
}
HRESULT StandinController::put_IsVisible(BOOL visible) {
    if (HRESULT state = usable("put_IsVisible"); FAILED(state)) return state;
    visible_ = visible != FALSE;
    journal().write("put_is_visible", {{"value", visible_}, {"generation", generation_}});
    ShowWindow(child_, visible_ ? SW_SHOW : SW_HIDE);
    return S_OK;
}
HRESULT StandinController::get_Bounds(RECT* bounds) {
    if (!bounds) return E_POINTER;
    *bounds = bounds_;
    return S_OK;
}
HRESULT StandinController::put_Bounds(RECT bounds) {
    if (HRESULT state = usable("put_Bounds"); FAILED(state)) return state;
    bounds_ = bounds;
    // The rectangle holds edges in the parent's client coordinates, while SetWindowPos wants a
    // size: left 10, top 20, right 810, bottom 620 becomes 800 by 600 at 10, 20.
    SetWindowPos(child_, nullptr, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // The parent's measurements are taken at this very moment, so the bounds can be compared with
    // the physical and logical client size they were meant to fill.
    journal().write("put_bounds", {{"rect", {bounds.left, bounds.top, bounds.right, bounds.bottom}},
                                   {"generation", generation_}, {"parent", window_facts(parent_)},
                                   {"rasterization_scale", scale_}, {"zoom", zoom_}});
    return S_OK;
}
HRESULT StandinController::get_ZoomFactor(double* zoom) {
    if (!zoom) return E_POINTER;
    *zoom = zoom_;
    return S_OK;
}
HRESULT StandinController::put_ZoomFactor(double zoom) {
    // The negated test refuses NaN as well as zero and negative factors.
    if (!(zoom > 0)) return E_INVALIDARG;
    zoom_ = zoom;
    journal().write("put_zoom_factor", {{"value", zoom}, {"generation", generation_}});
    return S_OK;
}
HRESULT StandinController::add_ZoomFactorChanged(EventHandler* h, Token* t) { return unraised_.add("ZoomFactorChanged", h, t); }
HRESULT StandinController::remove_ZoomFactorChanged(Token t) { return unraised_.remove(t); }
HRESULT StandinController::SetBoundsAndZoomFactor(RECT bounds, double zoom) {
    // Stored first, because put_Bounds writes the zoom into its journal entry.
    zoom_ = zoom;
    return put_Bounds(bounds);
}
HRESULT StandinController::MoveFocus(int reason) {
    if (HRESULT state = usable("MoveFocus"); FAILED(state)) return state;
    ++browser().move_focus_calls;
    // Journaled before SetFocus, so that the got-focus entry it can cause comes after this one.
    journal().write("move_focus", {{"reason", reason}, {"generation", generation_}});
    SetFocus(child_);
    return S_OK;
}
HRESULT StandinController::add_MoveFocusRequested(EventHandler* h, Token* t) { return unraised_.add("MoveFocusRequested", h, t); }
HRESULT StandinController::remove_MoveFocusRequested(Token t) { return unraised_.remove(t); }
HRESULT StandinController::add_GotFocus(EventHandler* h, Token* t) { return got_focus_.add("GotFocus", h, t); }
HRESULT StandinController::remove_GotFocus(Token t) { return got_focus_.remove(t); }
HRESULT StandinController::add_LostFocus(EventHandler* h, Token* t) { return lost_focus_.add("LostFocus", h, t); }
HRESULT StandinController::remove_LostFocus(Token t) { return lost_focus_.remove(t); }
HRESULT StandinController::add_AcceleratorKeyPressed(EventHandler* h, Token* t) {
    return accelerator_key_pressed_.add("AcceleratorKeyPressed", h, t);
}
HRESULT StandinController::remove_AcceleratorKeyPressed(Token t) { return accelerator_key_pressed_.remove(t); }
HRESULT StandinController::get_ParentWindow(HWND* parent) {
    if (!parent) return E_POINTER;
    *parent = parent_;
    return S_OK;
}
HRESULT StandinController::put_ParentWindow(HWND parent) {
    journal().write("put_parent_window");
    parent_ = parent;
    return S_OK;
}
HRESULT StandinController::NotifyParentWindowPositionChanged() {
    if (HRESULT state = usable("NotifyParentWindowPositionChanged"); FAILED(state)) return state;
    ++browser().position_notices;
    journal().write("position_notice", {{"generation", generation_}});
    return S_OK;
}
HRESULT StandinController::Close() {
    check_ui_thread("ICoreWebView2Controller::Close");
    // Closing twice is allowed and succeeds. The entry is written before the shutdown, so
    // `already_closed` is false for the first Close and true for a repeated one, or for one that
    // follows close_by_runtime.
    journal().write("close", {{"generation", generation_}, {"already_closed", closed_}});
    if (!closed_) shut_down();
    return S_OK;
}
HRESULT StandinController::get_CoreWebView2(IUnknown** web_view) {
    // After closing, the host can no longer fetch the web view here, though a reference it already
    // holds stays valid and answers with errors where usable() is asked.
    if (HRESULT state = usable("get_CoreWebView2"); FAILED(state)) return state;
    if (!web_view) return E_POINTER;
    *web_view = static_cast<WebView*>(web_view_.share());
    return S_OK;
}

}  // namespace standin
