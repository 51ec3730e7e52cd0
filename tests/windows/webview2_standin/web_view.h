/*
 * Models the browser side of WebView2 in plain C++ objects, so that a host can call them through
 * COM interfaces while other code plays the page, the browser and the user through ordinary
 * methods. The environment is where a controller is asked for; the controller holds the web view,
 * and the web view holds its environment and one settings object, so references run one way, from
 * controller down. Host calls come in through the STDMETHODCALLTYPE overrides and register
 * handlers in HandlerList members. The runtime-side methods work on the same state and lists from
 * the other direction. Closing is recorded separately in the controller and in the web view.
 */
#pragma once
// The environment, controller, web view and settings objects of the stand-in
// runtime. They behave as Microsoft documents WebView2: the controller's
// child window is in the parent before CreateCoreWebView2Controller returns,
// completions and events arrive later on the UI thread, a navigation raises
// NavigationStarting before it commits, and a web view whose browser process
// exited is closed. What the host asks of them goes into the journal.

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

#include "com_base.h"
#include "context_menu.h"
#include "event_args.h"
#include "runtime_abi.h"

namespace standin {

// Read by the StandinSettings constructor, so the answer has to be settled before a web view is
// built: the web view creates its settings object in a member initializer, and a later change does
// not reach an object that already exists.
bool first_release();

class StandinWebView;
class StandinController;

// Registers a single interface identifier, unlike the settings object with its six. A request for
// another identifier has its own hook, unknown_interface_asked.
class StandinEnvironment final : public ComBase<Environment> {
public:
    // The generation is fixed here and has no setter, so one environment object keeps one number
    // for life. The web view and the controller take a generation of their own in the same way.
    explicit StandinEnvironment(int generation) : ComBase({iid_environment}), generation_(generation) {}

    // Two results have to be told apart: the HRESULT returned here answers the call itself, while
    // the controller or a later failure reaches the host through the handler. A host that treats
    // S_OK as "the controller exists" acts too early.
    HRESULT STDMETHODCALLTYPE CreateCoreWebView2Controller(HWND parent, CompletedHandler* handler) override;
    HRESULT STDMETHODCALLTYPE CreateWebResourceResponse(IStream* content, int status, LPCWSTR reason,
                                                        LPCWSTR headers, IUnknown** response) override;
    // As with the other LPWSTR out parameters here, the string becomes the caller's to free with
    // CoTaskMemFree, so what is handed out must be a fresh copy and not a pointer into a member.
    HRESULT STDMETHODCALLTYPE get_BrowserVersionString(LPWSTR* version) override;
    HRESULT STDMETHODCALLTYPE add_NewBrowserVersionAvailable(EventHandler*, Token* token) override;
    // Succeeds for whatever token it is given, including one that was not issued, because nothing
    // is looked up.
    HRESULT STDMETHODCALLTYPE remove_NewBrowserVersionAvailable(Token) override { return S_OK; }

protected:
    void unknown_interface_asked(REFIID iid) override;

private:
    int generation_;
};

// One object answers for six interface versions. This works because each WebView2 settings
// interface extends the one before it, so the Settings6 vtable begins with the slots of all the
// earlier ones and the same pointer serves for each identifier.
class StandinSettings final : public ComBase<Settings6> {
public:
    StandinSettings()
        : ComBase({iid_settings, iid_settings2, iid_settings3, iid_settings4, iid_settings5, iid_settings6}) {
        // Runs after the base has been given all six identifiers, so it narrows a complete list.
        // The virtual methods of the later versions still exist in the object; what changes is
        // which interfaces it answers for.
        if (first_release()) answer_first_version_only();
    }
    // Each setting's value, from Microsoft's documented defaults.
    std::map<std::string, bool> values{{"IsScriptEnabled", true},
                                       {"IsWebMessageEnabled", true},
                                       {"AreDefaultScriptDialogsEnabled", true},
                                       {"IsStatusBarEnabled", true},
                                       {"AreDevToolsEnabled", true},
                                       {"AreDefaultContextMenusEnabled", true},
                                       {"AreHostObjectsAllowed", true},
                                       {"IsZoomControlEnabled", true},
                                       {"IsBuiltInErrorPageEnabled", true},
                                       {"AreBrowserAcceleratorKeysEnabled", true},
                                       {"IsPasswordAutosaveEnabled", false},
                                       {"IsGeneralAutofillEnabled", true},
                                       {"IsPinchZoomEnabled", true},
                                       {"IsSwipeNavigationEnabled", true}};

// The # operator turns the argument into a string: STANDIN_SETTING(IsPinchZoomEnabled, 5) yields
// get_IsPinchZoomEnabled calling get("IsPinchZoomEnabled", v) and put_IsPinchZoomEnabled calling
// put("IsPinchZoomEnabled", 5, v). The name therefore has to be spelled exactly as its key in
// `values`, which the compiler cannot check. The version goes to put only; reading takes no
// account of it.
#define STANDIN_SETTING(name, version)                                                              \
    HRESULT STDMETHODCALLTYPE get_##name(BOOL* v) override { return get(#name, v); }                \
    HRESULT STDMETHODCALLTYPE put_##name(BOOL v) override { return put(#name, version, v); }
    // The fourteen lines match the fourteen keys of `values`, and a new setting needs both. Their
    // order is free, since the base interfaces fix the vtable slots. No line has version 2,
    // because what that version brought is the user agent, a string that does not fit the BOOL
    // pattern and is declared by hand below.
    STANDIN_SETTING(IsScriptEnabled, 1)
    STANDIN_SETTING(IsWebMessageEnabled, 1)
    STANDIN_SETTING(AreDefaultScriptDialogsEnabled, 1)
    STANDIN_SETTING(IsStatusBarEnabled, 1)
    STANDIN_SETTING(AreDevToolsEnabled, 1)
    STANDIN_SETTING(AreDefaultContextMenusEnabled, 1)
    STANDIN_SETTING(AreHostObjectsAllowed, 1)
    STANDIN_SETTING(IsZoomControlEnabled, 1)
    STANDIN_SETTING(IsBuiltInErrorPageEnabled, 1)
    STANDIN_SETTING(AreBrowserAcceleratorKeysEnabled, 3)
    STANDIN_SETTING(IsPasswordAutosaveEnabled, 4)
    STANDIN_SETTING(IsGeneralAutofillEnabled, 4)
    STANDIN_SETTING(IsPinchZoomEnabled, 5)
    STANDIN_SETTING(IsSwipeNavigationEnabled, 6)
#undef STANDIN_SETTING
    HRESULT STDMETHODCALLTYPE get_UserAgent(LPWSTR* value) override;
    // Has no entry in `values`, which holds only bool, and does not pass through the macro's put
    // with a version number.
    HRESULT STDMETHODCALLTYPE put_UserAgent(LPCWSTR value) override;

protected:
    void interface_given(REFIID iid) override;
    void unknown_interface_asked(REFIID iid) override;

private:
    // Bridges two types: the map stores C++ bool, while the interface hands out BOOL, which is an
    // int. The out parameter must be written as a full BOOL, not through a bool pointer, or three
    // of its four bytes would stay unset.
    HRESULT get(const char* name, BOOL* value);
    // `version`: the settings interface that brought the setting, which the
    // host can only reach through QueryInterface.
    HRESULT put(const char* name, int version, BOOL value);
};

// Ties the number the host was given to the handler it stands for. The ComPtr holds a reference,
// so the host may release its own pointer right after registering and the handler still lives
// until the registration goes.
struct Registration {
    std::int64_t token;
    ComPtr<EventHandler> handler;
};

// The handlers of one event, in registration order.
class HandlerList {
public:
    // The token written here is the host's only means of taking the handler off again. The event
    // name comes along as text because the list itself does not know which event it serves.
    HRESULT add(const char* event, EventHandler* handler, Token* token);
    HRESULT remove(Token token);
    // Returns a copy, so that raising an event can walk it while a handler adds or removes
    // registrations; walking registrations_ directly would leave an invalid iterator in that case.
    // The copied ComPtrs also keep each handler alive until the walk ends, even if it was removed
    // meanwhile. A removed handler can therefore still be called once from a snapshot taken
    // earlier.
    std::vector<ComPtr<EventHandler>> snapshot() const;
    // Drops the list's references, which can destroy handlers and whatever they own. Snapshots
    // already taken keep theirs.
    void clear() { registrations_.clear(); }

private:
    std::vector<Registration> registrations_;
};

// Has two faces over one state: plain C++ methods for what the page and browser do, and COM
// overrides for what the host asks. The overrides must keep the exact signatures of WebView11,
// since the host calls by vtable slot; `override` makes the compiler refuse one that drifts.
class StandinWebView final : public ComBase<WebView11> {
public:
    // Takes the environment by ComPtr, so the web view shares ownership of it and the environment
    // outlives the host's own reference if need be.
    StandinWebView(int generation, ComPtr<StandinEnvironment> environment);

    int generation() const { return generation_; }
    bool closed() const { return closed_; }
    // Returns a reference to the member, so the text seen through it changes when the source does,
    // and it dies with the web view. Copy it to compare the address before and after a navigation.
    const std::wstring& source() const { return source_; }
    int document() const { return document_; }
    // Reachable from the controller, which keeps a closed flag of its own. The two flags are
    // separate variables, so a change to the closing path has to keep them in step.
    void close();

    // Runtime side: what the page and the browser do.
    void navigate_now(const std::wstring& uri, bool user_initiated, const char* cause);
    bool frame_navigation(const std::wstring& uri);
    void post_message_from_page(const std::wstring& source, const std::wstring& json);
    // The response the host gave, or none when the request was not
    // intercepted; `pending` stays true while a deferral is open.
    ComPtr<ResourceRequestedArgs> request_resource(const std::wstring& uri, bool* intercepted);
    // Hands back the event arguments themselves, so the caller can read what the host's handlers
    // decided. The ComPtr keeps them alive after the handlers have let go, which matters when an
    // answer comes late through a deferral.
    ComPtr<NewWindowRequestedArgs> request_new_window(const std::wstring& uri);
    void fail_process(int kind, int reason, int exit_code);
    // The user asks for a context menu on a target; the host's handlers see
    // the runtime's default items first.
    ComPtr<ContextMenuRequestedArgs> request_context_menu(bool editable, const nlohmann::json& items);

    // Gives out the one settings object made with this web view, so repeated calls lead to the
    // same values. The host receives a plain IUnknown and asks it for the settings version it
    // wants.
    HRESULT STDMETHODCALLTYPE get_Settings(IUnknown** settings) override;
    HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* uri) override;
    HRESULT STDMETHODCALLTYPE Navigate(LPCWSTR uri) override;
    // Passes only its own name to unused and ignores the text, so source_, document_ and the
    // handler lists stay as they were. The other one-line overrides below that return unused work
    // the same way.
    HRESULT STDMETHODCALLTYPE NavigateToString(LPCWSTR) override { return unused("NavigateToString"); }
    HRESULT STDMETHODCALLTYPE add_NavigationStarting(EventHandler* h, Token* t) override;
    HRESULT STDMETHODCALLTYPE remove_NavigationStarting(Token t) override;
    HRESULT STDMETHODCALLTYPE add_ContentLoading(EventHandler* h, Token* t) override;
    HRESULT STDMETHODCALLTYPE remove_ContentLoading(Token t) override;
    HRESULT STDMETHODCALLTYPE add_SourceChanged(EventHandler* h, Token* t) override;
    HRESULT STDMETHODCALLTYPE remove_SourceChanged(Token t) override;
    HRESULT STDMETHODCALLTYPE add_HistoryChanged(EventHandler* h, Token* t) override;
    HRESULT STDMETHODCALLTYPE remove_HistoryChanged(Token t) override;
    HRESULT STDMETHODCALLTYPE add_NavigationCompleted(EventHandler* h, Token* t) override;
    HRESULT STDMETHODCALLTYPE remove_NavigationCompleted(Token t) override;
    HRESULT STDMETHODCALLTYPE add_FrameNavigationStarting(EventHandler* h, Token* t) override;
    HRESULT STDMETHODCALLTYPE remove_FrameNavigationStarting(Token t) override;
    HRESULT STDMETHODCALLTYPE add_FrameNavigationCompleted(EventHandler* h, Token* t) override;
    HRESULT STDMETHODCALLTYPE remove_FrameNavigationCompleted(Token t) override;
    HRESULT STDMETHODCALLTYPE add_ScriptDialogOpening(EventHandler* h, Token* t) override;
    HRESULT STDMETHODCALLTYPE remove_ScriptDialogOpening(Token t) override;
    HRESULT STDMETHODCALLTYPE add_PermissionRequested(EventHandler* h, Token* t) override;
    HRESULT STDMETHODCALLTYPE remove_PermissionRequested(Token t) override;
    HRESULT STDMETHODCALLTYPE add_ProcessFailed(EventHandler* h, Token* t) override;
    HRESULT STDMETHODCALLTYPE remove_ProcessFailed(Token t) override;
    // The identifier needed for the matching Remove call is delivered through the handler, not
    // through the return value, so the host cannot take a script off before that completion has
    // arrived.
    HRESULT STDMETHODCALLTYPE AddScriptToExecuteOnDocumentCreated(LPCWSTR script,
                                                                  ScriptCompletedHandler* handler) override;
    HRESULT STDMETHODCALLTYPE RemoveScriptToExecuteOnDocumentCreated(LPCWSTR id) override;
    HRESULT STDMETHODCALLTYPE ExecuteScript(LPCWSTR, IUnknown*) override { return unused("ExecuteScript"); }
    HRESULT STDMETHODCALLTYPE CapturePreview(int, IStream*, IUnknown*) override { return unused("CapturePreview"); }
    HRESULT STDMETHODCALLTYPE Reload() override;
    HRESULT STDMETHODCALLTYPE PostWebMessageAsJson(LPCWSTR json) override;
    HRESULT STDMETHODCALLTYPE PostWebMessageAsString(LPCWSTR text) override;
    HRESULT STDMETHODCALLTYPE add_WebMessageReceived(EventHandler* h, Token* t) override;
    HRESULT STDMETHODCALLTYPE remove_WebMessageReceived(Token t) override;
    HRESULT STDMETHODCALLTYPE CallDevToolsProtocolMethod(LPCWSTR, LPCWSTR, IUnknown*) override {
        return unused("CallDevToolsProtocolMethod");
    }
    HRESULT STDMETHODCALLTYPE get_BrowserProcessId(UINT32* id) override;
    HRESULT STDMETHODCALLTYPE get_CanGoBack(BOOL* value) override;
    HRESULT STDMETHODCALLTYPE get_CanGoForward(BOOL* value) override;
    HRESULT STDMETHODCALLTYPE GoBack() override { return unused("GoBack"); }
    HRESULT STDMETHODCALLTYPE GoForward() override { return unused("GoForward"); }
    HRESULT STDMETHODCALLTYPE GetDevToolsProtocolEventReceiver(LPCWSTR, IUnknown**) override {
        return unused("GetDevToolsProtocolEventReceiver");
    }
    HRESULT STDMETHODCALLTYPE Stop() override { return unused("Stop"); }
    HRESULT STDMETHODCALLTYPE add_NewWindowRequested(EventHandler* h, Token* t) override;
    HRESULT STDMETHODCALLTYPE remove_NewWindowRequested(Token t) override;
    HRESULT STDMETHODCALLTYPE add_DocumentTitleChanged(EventHandler* h, Token* t) override;
    HRESULT STDMETHODCALLTYPE remove_DocumentTitleChanged(Token t) override;
    HRESULT STDMETHODCALLTYPE get_DocumentTitle(LPWSTR* title) override;
    HRESULT STDMETHODCALLTYPE AddHostObjectToScript(LPCWSTR, VARIANT*) override {
        return unused("AddHostObjectToScript");
    }
    HRESULT STDMETHODCALLTYPE RemoveHostObjectFromScript(LPCWSTR) override { return unused("RemoveHostObjectFromScript"); }
    HRESULT STDMETHODCALLTYPE OpenDevToolsWindow() override { return unused("OpenDevToolsWindow"); }
    HRESULT STDMETHODCALLTYPE add_ContainsFullScreenElementChanged(EventHandler* h, Token* t) override;
    HRESULT STDMETHODCALLTYPE remove_ContainsFullScreenElementChanged(Token t) override;
    HRESULT STDMETHODCALLTYPE get_ContainsFullScreenElement(BOOL* value) override;
    HRESULT STDMETHODCALLTYPE add_WebResourceRequested(EventHandler* h, Token* t) override;
    HRESULT STDMETHODCALLTYPE remove_WebResourceRequested(Token t) override;
    // Filters and handlers are registered separately: in WebView2 a WebResourceRequested handler
    // hears nothing until a filter matches the request. The host therefore needs both this call
    // and add_WebResourceRequested, in either order, before the request.
    HRESULT STDMETHODCALLTYPE AddWebResourceRequestedFilter(LPCWSTR uri, int context) override;
    HRESULT STDMETHODCALLTYPE RemoveWebResourceRequestedFilter(LPCWSTR uri, int context) override;
    HRESULT STDMETHODCALLTYPE add_WindowCloseRequested(EventHandler* h, Token* t) override;
    HRESULT STDMETHODCALLTYPE remove_WindowCloseRequested(Token t) override;

    // Versions 2 to 10: nothing a host here needs; each call is journalled.
#define STANDIN_UNUSED_EVENT(name)                                                               \
    HRESULT STDMETHODCALLTYPE add_##name(EventHandler*, Token*) override { return unused("add_" #name); } \
    HRESULT STDMETHODCALLTYPE remove_##name(Token) override { return unused("remove_" #name); }
    // Each line yields a pair; FrameCreated becomes add_FrameCreated returning
    // unused("add_FrameCreated") and remove_FrameCreated returning unused("remove_FrameCreated").
    // The handler is not kept and the token is not written, so the host's token variable holds
    // whatever it held before.
    STANDIN_UNUSED_EVENT(WebResourceResponseReceived)
    STANDIN_UNUSED_EVENT(DOMContentLoaded)
    STANDIN_UNUSED_EVENT(FrameCreated)
    STANDIN_UNUSED_EVENT(DownloadStarting)
    STANDIN_UNUSED_EVENT(ClientCertificateRequested)
    STANDIN_UNUSED_EVENT(IsMutedChanged)
    STANDIN_UNUSED_EVENT(IsDocumentPlayingAudioChanged)
    STANDIN_UNUSED_EVENT(IsDefaultDownloadDialogOpenChanged)
    STANDIN_UNUSED_EVENT(BasicAuthenticationRequested)
#undef STANDIN_UNUSED_EVENT
    HRESULT STDMETHODCALLTYPE NavigateWithWebResourceRequest(IUnknown*) override { return unused("NavigateWithWebResourceRequest"); }
    // Leaves the out pointer untouched, as do the other getters in this block. A caller has to
    // initialise its variable and look at the HRESULT before using it.
    HRESULT STDMETHODCALLTYPE get_CookieManager(IUnknown**) override { return unused("get_CookieManager"); }
    HRESULT STDMETHODCALLTYPE get_Environment(IUnknown**) override { return unused("get_Environment"); }
    HRESULT STDMETHODCALLTYPE TrySuspend(IUnknown*) override { return unused("TrySuspend"); }
    HRESULT STDMETHODCALLTYPE Resume() override { return unused("Resume"); }
    HRESULT STDMETHODCALLTYPE get_IsSuspended(BOOL*) override { return unused("get_IsSuspended"); }
    HRESULT STDMETHODCALLTYPE SetVirtualHostNameToFolderMapping(LPCWSTR, LPCWSTR, int) override {
        return unused("SetVirtualHostNameToFolderMapping");
    }
    HRESULT STDMETHODCALLTYPE ClearVirtualHostNameToFolderMapping(LPCWSTR) override {
        return unused("ClearVirtualHostNameToFolderMapping");
    }
    HRESULT STDMETHODCALLTYPE OpenTaskManagerWindow() override { return unused("OpenTaskManagerWindow"); }
    HRESULT STDMETHODCALLTYPE PrintToPdf(LPCWSTR, IUnknown*, IUnknown*) override { return unused("PrintToPdf"); }
    HRESULT STDMETHODCALLTYPE get_IsMuted(BOOL*) override { return unused("get_IsMuted"); }
    HRESULT STDMETHODCALLTYPE put_IsMuted(BOOL) override { return unused("put_IsMuted"); }
    HRESULT STDMETHODCALLTYPE get_IsDocumentPlayingAudio(BOOL*) override { return unused("get_IsDocumentPlayingAudio"); }
    HRESULT STDMETHODCALLTYPE get_IsDefaultDownloadDialogOpen(BOOL*) override {
        return unused("get_IsDefaultDownloadDialogOpen");
    }
    HRESULT STDMETHODCALLTYPE OpenDefaultDownloadDialog() override { return unused("OpenDefaultDownloadDialog"); }
    HRESULT STDMETHODCALLTYPE CloseDefaultDownloadDialog() override { return unused("CloseDefaultDownloadDialog"); }
    HRESULT STDMETHODCALLTYPE get_DefaultDownloadDialogCornerAlignment(int*) override {
        return unused("get_DefaultDownloadDialogCornerAlignment");
    }
    HRESULT STDMETHODCALLTYPE put_DefaultDownloadDialogCornerAlignment(int) override {
        return unused("put_DefaultDownloadDialogCornerAlignment");
    }
    HRESULT STDMETHODCALLTYPE get_DefaultDownloadDialogMargin(POINT*) override {
        return unused("get_DefaultDownloadDialogMargin");
    }
    HRESULT STDMETHODCALLTYPE put_DefaultDownloadDialogMargin(POINT) override {
        return unused("put_DefaultDownloadDialogMargin");
    }
    HRESULT STDMETHODCALLTYPE CallDevToolsProtocolMethodForSession(LPCWSTR, LPCWSTR, LPCWSTR, IUnknown*) override {
        return unused("CallDevToolsProtocolMethodForSession");
    }
    // Unlike the events just above, this one has a list of its own, context_menu_requested_, and a
    // counterpart on the runtime side, request_context_menu.
    HRESULT STDMETHODCALLTYPE add_ContextMenuRequested(EventHandler* h, Token* t) override;
    HRESULT STDMETHODCALLTYPE remove_ContextMenuRequested(Token t) override;

protected:
    void unknown_interface_asked(REFIID iid) override;
    void interface_given(REFIID iid) override;

private:
    // Pairs the address pattern with the resource context, because the host names both when it
    // adds a filter and again when it removes one.
    struct Filter {
        std::wstring pattern;
        int context;
    };
    struct Script {
        std::wstring text;
        bool in_place;
    };

    // Takes the name of the interface method as text, so one helper can serve many overrides and
    // still tell them apart. The controller has its own version, because its closed flag is a
    // different one.
    HRESULT usable(const char* call);
    HRESULT unused(const char* call);
    // Receives the list by reference, which lets all the add_ overrides share one path and differ
    // only in the list and the event name they pass. Passing the wrong list still compiles, so the
    // two arguments have to be checked together.
    HRESULT add(HandlerList& list, const char* event, EventHandler* handler, Token* token);
    // Serves both top-level and frame navigations. The list and the `frame` flag are separate
    // arguments and must agree: navigation_starting_ with false, frame_navigation_starting_ with
    // true.
    bool raise_navigation_starting(HandlerList& list, const std::wstring& uri, bool user_initiated, bool frame);

    int generation_;
    // A strong reference is harmless here because the environment has no member pointing back;
    // adding one would form a cycle that reference counting cannot free.
    ComPtr<StandinEnvironment> environment_;
    // Made once as the web view is built and owned by it, so settings changed by the host last
    // across navigations instead of starting again from the defaults.
    ComPtr<StandinSettings> settings_ = make_object<StandinSettings>();
    bool closed_ = false;
    // The address before any navigation, as in a new WebView2, so get_Source has a real address to
    // give from the start and not an empty string.
    std::wstring source_ = L"about:blank";
    int document_ = 0;
    // Separate from document_, since a navigation that is cancelled has an identifier but brings
    // no new document.
    UINT64 navigation_id_ = 0;
    std::vector<Filter> filters_;
    std::vector<Script> scripts_;
    // One list for each event that needs to be told apart when raised. Events such as
    // ContentLoading and SourceChanged have no list under their own name. A new event that is to
    // be raised needs its own list here, or its handlers could not be picked out from the others.
    HandlerList navigation_starting_, frame_navigation_starting_, process_failed_, web_message_received_,
        new_window_requested_, document_title_changed_, web_resource_requested_, context_menu_requested_, unraised_;
};

// Stands between a Win32 parent window and the web view: it holds the window handles, the
// geometry, the focus events and the scale, while page matters belong to the web view. The web
// view has no pointer back to it, so ownership stays free of cycles.
class StandinController final : public ComBase<Controller3> {
public:
    // Receives a web view that already exists, so the caller builds that first and both can be
    // given the same generation.
    StandinController(int generation, HWND parent, ComPtr<StandinWebView> web_view);

    int generation() const { return generation_; }
    HWND parent() const { return parent_; }
    HWND child() const { return child_; }
    bool closed() const { return closed_; }
    // Returns the member by reference without taking a new reference count. Code that needs the
    // web view beyond the controller's life has to copy the ComPtr.
    const ComPtr<StandinWebView>& web_view() const { return web_view_; }
    // The browser process went away: the runtime closes the web view itself.
    void close_by_runtime();
    // One method covers both directions; `got` tells the GotFocus case from the LostFocus case,
    // which have separate handler lists.
    void focus_changed(bool got);
    // The user's text size (or the monitor's DPI) changed: the runtime sets
    // its rasterization scale, and raises RasterizationScaleChanged only when
    // `raise_event` and it is tracking the scale itself, as documented.
    void change_rasterization_scale(double scale, bool raise_event);
    double rasterization_scale() const { return scale_; }
    double zoom() const { return zoom_; }
    const RECT& bounds() const { return bounds_; }
    // A key pressed while the web view has the focus.
    ComPtr<AcceleratorKeyPressedArgs> press_key(int kind, UINT key, INT lparam);

    HRESULT STDMETHODCALLTYPE get_IsVisible(BOOL* visible) override;
    HRESULT STDMETHODCALLTYPE put_IsVisible(BOOL visible) override;
    HRESULT STDMETHODCALLTYPE get_Bounds(RECT* bounds) override;
    HRESULT STDMETHODCALLTYPE put_Bounds(RECT bounds) override;
    HRESULT STDMETHODCALLTYPE get_ZoomFactor(double* zoom) override;
    HRESULT STDMETHODCALLTYPE put_ZoomFactor(double zoom) override;
    HRESULT STDMETHODCALLTYPE add_ZoomFactorChanged(EventHandler* h, Token* t) override;
    HRESULT STDMETHODCALLTYPE remove_ZoomFactorChanged(Token t) override;
    // Carries both values in one call, so the host can change size and zoom together without a
    // layout at the new size and the old zoom in between.
    HRESULT STDMETHODCALLTYPE SetBoundsAndZoomFactor(RECT bounds, double zoom) override;
    HRESULT STDMETHODCALLTYPE MoveFocus(int reason) override;
    HRESULT STDMETHODCALLTYPE add_MoveFocusRequested(EventHandler* h, Token* t) override;
    HRESULT STDMETHODCALLTYPE remove_MoveFocusRequested(Token t) override;
    HRESULT STDMETHODCALLTYPE add_GotFocus(EventHandler* h, Token* t) override;
    HRESULT STDMETHODCALLTYPE remove_GotFocus(Token t) override;
    HRESULT STDMETHODCALLTYPE add_LostFocus(EventHandler* h, Token* t) override;
    HRESULT STDMETHODCALLTYPE remove_LostFocus(Token t) override;
    HRESULT STDMETHODCALLTYPE add_AcceleratorKeyPressed(EventHandler* h, Token* t) override;
    HRESULT STDMETHODCALLTYPE remove_AcceleratorKeyPressed(Token t) override;
    HRESULT STDMETHODCALLTYPE get_ParentWindow(HWND* parent) override;
    // The parent can change after construction, so parent() has to be asked again and not
    // remembered. The child window handle is a separate member and has to follow the new parent.
    HRESULT STDMETHODCALLTYPE put_ParentWindow(HWND parent) override;
    HRESULT STDMETHODCALLTYPE NotifyParentWindowPositionChanged() override;
    // The host's way to close; close_by_runtime is the other. Both can happen to the same
    // controller, in either order, so a second closing has to find closed_ already set and do no
    // further work.
    HRESULT STDMETHODCALLTYPE Close() override;
    HRESULT STDMETHODCALLTYPE get_CoreWebView2(IUnknown** web_view) override;
    HRESULT STDMETHODCALLTYPE get_DefaultBackgroundColor(UINT32* color) override;
    // WebView2 describes the colour as four single bytes in the order A, R, G, B. Read as a
    // little-endian UINT32, alpha is the lowest byte, so opaque red is 0x0000ffff and not
    // 0xffff0000.
    HRESULT STDMETHODCALLTYPE put_DefaultBackgroundColor(UINT32 color) override;
    HRESULT STDMETHODCALLTYPE get_RasterizationScale(double* scale) override;
    HRESULT STDMETHODCALLTYPE put_RasterizationScale(double scale) override;
    HRESULT STDMETHODCALLTYPE get_ShouldDetectMonitorScaleChanges(BOOL* value) override;
    HRESULT STDMETHODCALLTYPE put_ShouldDetectMonitorScaleChanges(BOOL value) override;
    HRESULT STDMETHODCALLTYPE add_RasterizationScaleChanged(EventHandler* h, Token* t) override;
    HRESULT STDMETHODCALLTYPE remove_RasterizationScaleChanged(Token t) override;
    HRESULT STDMETHODCALLTYPE get_BoundsMode(int* mode) override;
    HRESULT STDMETHODCALLTYPE put_BoundsMode(int mode) override;

protected:
    void unknown_interface_asked(REFIID iid) override;
    void interface_given(REFIID iid) override;

private:
    HRESULT usable(const char* call);
    void shut_down();

    int generation_;
    // A plain handle, not owned: the window belongs to the host and can be destroyed while this
    // object still holds the value.
    HWND parent_;
    HWND child_ = nullptr;
    ComPtr<StandinWebView> web_view_;
    bool closed_ = false;
    bool visible_ = true;
    // All four edges start at zero, so the area is empty until the host sets bounds.
    RECT bounds_{};
    double zoom_ = 1.0;
    // At 144 DPI the monitor part is 144 / 96 = 1.5; with a text size of 120 percent the product
    // is 1.8. With bounds in raw pixels and zoom 1.0, a width of 900 then gives the page 900 / 1.8
    // = 500 CSS pixels.
    double scale_ = 1.0;  // the monitor's DPI scale times the user's text size
    bool detects_scale_changes_ = true;
    int bounds_mode_ = 0;  // raw pixels
    UINT32 background_ = 0xffffffff;  // opaque white
    // ZoomFactorChanged and MoveFocusRequested have no list under their own name, while the four
    // named lists match the focus, key and scale events that the runtime-side methods above deal
    // with.
    HandlerList got_focus_, lost_focus_, accelerator_key_pressed_, scale_changed_, unraised_;
};

// A journal-friendly text for an interface identifier.
std::string iid_text(REFIID iid);
// What the stand-in measures of a window: DPI, awareness, client size in
// physical pixels (as a per-monitor aware thread sees it) and logical pixels.
nlohmann::json window_facts(HWND window);

}  // namespace standin
