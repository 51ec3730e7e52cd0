/*
 * Describes COM objects purely as vtable layouts, so that a host built against its own
 * declarations can call them and be called back. Each struct derives from IUnknown, which fills
 * slots 0 to 2, so a struct's first own method is slot 3. Control starts at the environment, which
 * delivers a controller through a completion handler; the controller hands out the web view, and
 * that hands out settings and takes event handlers. When an event fires, the handler gets a sender
 * and an arguments object. Order, parameter sizes and calling convention are the contract here;
 * method names have no effect at run time.
 */
#pragma once
// The WebView2 interfaces as the runtime side sees them: the objects this
// stand-in runtime hands out (environment, controller, web view, settings,
// event arguments, responses) and the handlers a host hands in. Written from
// Microsoft's published slot order and identifiers; the stand-in keeps its own
// copy so that it checks the host's declarations instead of sharing them.
// Every slot is declared, used or not: a missing one would shift the rest.

#include <windows.h>
#include <objidl.h>
#include <oaidl.h>

#include <cstdint>

namespace standin {

// Part of the calling convention: the add_ methods fill it through a pointer, while the remove_
// methods take it by value. It has to stay a plain struct of eight bytes, since another member or
// a constructor could change how it is passed and misplace the arguments.
struct Token {
    std::int64_t value;
};

// {Data1, Data2, Data3, Data4}
inline constexpr GUID iid_unknown{0x00000000, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// An interface is recognised by comparing all sixteen bytes, so one wrong digit makes a lookup
// fail with no help from the compiler. Data1 to Data3 are integers in native byte order, while the
// eight bytes of the inner braces are kept in the order written.
inline constexpr GUID iid_environment{0xb96d755e, 0x0319, 0x4e92, {0xa2, 0x96, 0x23, 0x43, 0x6f, 0x46, 0xa1, 0xfc}};
inline constexpr GUID iid_controller{0x4d00c0d1, 0x9434, 0x4eb6, {0x80, 0x78, 0x86, 0x97, 0xa5, 0x60, 0x33, 0x4f}};
inline constexpr GUID iid_web_view{0x76eceacb, 0x0462, 0x4d94, {0xac, 0x83, 0x42, 0x3a, 0x67, 0x93, 0x77, 0x5e}};
inline constexpr GUID iid_settings{0xe562e4f0, 0xd7fa, 0x43ac, {0x8d, 0x71, 0xc0, 0x51, 0x50, 0x49, 0x9f, 0x00}};
inline constexpr GUID iid_message_args{0x0f99a40c, 0xe962, 0x4207, {0x9e, 0x92, 0xe3, 0xd5, 0x42, 0xef, 0xf8, 0x49}};
inline constexpr GUID iid_resource_args{0x453e667f, 0x12c7, 0x49d4, {0xbe, 0x6d, 0xdd, 0xbe, 0x79, 0x56, 0xf5, 0x7a}};
inline constexpr GUID iid_request{0x97055cd4, 0x512c, 0x4264, {0x8b, 0x5f, 0xe3, 0xf4, 0x46, 0xce, 0xa6, 0xa5}};
inline constexpr GUID iid_response{0xaafcc94f, 0xfa27, 0x48fd, {0x97, 0xdf, 0x83, 0x0e, 0xf7, 0x5a, 0xae, 0xc9}};
inline constexpr GUID iid_request_headers{0xe86cac0e, 0x5523, 0x465c, {0xb5, 0x36, 0x8f, 0xb9, 0xfc, 0x8c, 0x8c, 0x60}};
inline constexpr GUID iid_response_headers{0x03c5ff5a, 0x9b45, 0x4a88, {0x88, 0x1c, 0x89, 0xa9, 0xf3, 0x28, 0x61, 0x9c}};
inline constexpr GUID iid_navigation_args{0x5b495469, 0xe119, 0x438a, {0x9b, 0x18, 0x76, 0x04, 0xf2, 0x5f, 0x2e, 0x49}};
inline constexpr GUID iid_new_window_args{0x34acb11c, 0xfc37, 0x4418, {0x91, 0x32, 0xf9, 0xc2, 0x1d, 0x1e, 0xaf, 0xb9}};
inline constexpr GUID iid_deferral{0xc10e7f7b, 0xb585, 0x46f0, {0xa6, 0x23, 0x8b, 0xef, 0xbf, 0x3e, 0x4e, 0xe0}};
// Process failure has two identifiers but one struct below. The second version begins with the
// whole of the first, so a pointer to the longer layout also serves a caller that knows just the
// shorter one.
inline constexpr GUID iid_process_failed_args{0x8155a9a4, 0x1474, 0x4a86, {0x8c, 0xae, 0x15, 0x1b, 0x0f, 0xa6, 0xb8, 0xca}};
inline constexpr GUID iid_process_failed_args2{0x4dab9422, 0x46fa, 0x4c3e, {0xa5, 0xd2, 0x41, 0xd2, 0x07, 0x1d, 0x36, 0x80}};

// Handlers the host implements. Every one has Invoke in slot 3; the two
// shapes below cover all of them (event: sender and args; completion: an
// error code and a result).
struct EventHandler : IUnknown {
    // The published handlers give both parameters concrete interface types, so a host may call
    // slot 3 and up without a QueryInterface. The pointers passed must therefore already be the
    // matching interface, although the signature accepts every IUnknown. Both are borrowed for the
    // call: a handler that keeps one has to AddRef it.
    virtual HRESULT STDMETHODCALLTYPE Invoke(IUnknown* sender, IUnknown* args) = 0;
};
// Here the result is an object. Look at error_code first, because a failed operation has no usable
// result. By COM convention the reference stays with the caller, so a handler that wants the
// object after Invoke returns takes its own.
struct CompletedHandler : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT error_code, IUnknown* result) = 0;
};
// The second argument is text instead of an object, so this cannot be swapped with
// CompletedHandler even though Invoke sits in the same slot: a string used as an IUnknown would be
// called through as if it held a vtable pointer. A handler copies the id if it needs it after the
// call.
struct ScriptCompletedHandler : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT error_code, LPCWSTR id) = 0;
};

struct Environment : IUnknown {
    // The returned HRESULT covers the request itself; the controller, or the reason there is none,
    // arrives through the handler's Invoke. The handler's reference must be held until then,
    // because the host may release its own as soon as this returns.
    virtual HRESULT STDMETHODCALLTYPE CreateCoreWebView2Controller(HWND parent, CompletedHandler* handler) = 0;
    // All headers come in one string, whereas ResponseHeaders deals with them by name. The body is
    // a stream and may be read long after this call, so the response needs its own reference to
    // it. The new response goes out with a reference that the caller releases.
    virtual HRESULT STDMETHODCALLTYPE CreateWebResourceResponse(IStream* content, int status, LPCWSTR reason,
                                                                LPCWSTR headers, IUnknown** response) = 0;
    // LPWSTR* results in these interfaces follow the COM rule for returned strings: the callee
    // allocates with CoTaskMemAlloc and the caller frees with CoTaskMemFree. A pointer to a
    // literal or to a std::wstring's buffer would break the caller's free.
    virtual HRESULT STDMETHODCALLTYPE get_BrowserVersionString(LPWSTR* version) = 0;
    virtual HRESULT STDMETHODCALLTYPE add_NewBrowserVersionAvailable(EventHandler* handler, Token* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_NewBrowserVersionAvailable(Token token) = 0;
};

// Has 23 methods of its own, in slots 3 to 25. Those that take a RECT or a double by value depend
// on the exact parameter type, since that decides how the argument travels.
struct Controller : IUnknown {
    // BOOL is a four-byte integer, so an implementation writes four bytes through this pointer.
    // Declaring it as C++ bool would leave three of the caller's bytes unset.
    virtual HRESULT STDMETHODCALLTYPE get_IsVisible(BOOL* visible) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_IsVisible(BOOL visible) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Bounds(RECT* bounds) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Bounds(RECT bounds) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ZoomFactor(double* zoom) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_ZoomFactor(double zoom) = 0;
    virtual HRESULT STDMETHODCALLTYPE add_ZoomFactorChanged(EventHandler* handler, Token* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_ZoomFactorChanged(Token token) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetBoundsAndZoomFactor(RECT bounds, double zoom) = 0;
    // The reason is an enumeration in the published interface and travels as a 32-bit integer,
    // which is why int fits. move_focus_programmatic at the end of this header is one of its
    // values.
    virtual HRESULT STDMETHODCALLTYPE MoveFocus(int reason) = 0;
    virtual HRESULT STDMETHODCALLTYPE add_MoveFocusRequested(EventHandler* handler, Token* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_MoveFocusRequested(Token token) = 0;
    virtual HRESULT STDMETHODCALLTYPE add_GotFocus(EventHandler* handler, Token* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_GotFocus(Token token) = 0;
    virtual HRESULT STDMETHODCALLTYPE add_LostFocus(EventHandler* handler, Token* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_LostFocus(Token token) = 0;
    virtual HRESULT STDMETHODCALLTYPE add_AcceleratorKeyPressed(EventHandler* handler, Token* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_AcceleratorKeyPressed(Token token) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ParentWindow(HWND* parent) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_ParentWindow(HWND parent) = 0;
    // Moving the parent leaves a child window's coordinates unchanged, because they are relative
    // to the parent, and so the child gets no WM_MOVE. The host has to report the move through
    // this call.
    virtual HRESULT STDMETHODCALLTYPE NotifyParentWindowPositionChanged() = 0;
    virtual HRESULT STDMETHODCALLTYPE Close() = 0;
    // Last slot: 3 plus the 22 methods before it gives 25. The web view goes out with a reference
    // for the caller to release.
    virtual HRESULT STDMETHODCALLTYPE get_CoreWebView2(IUnknown** web_view) = 0;
};

// The trailing numbers are vtable slots and serve as a check when editing: they run from 3 to 60
// for 58 methods. Each add_ is followed directly by its remove_, and swapping such a pair would
// still compile.
struct WebView : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Settings(IUnknown** settings) = 0;             // 3
    virtual HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* uri) = 0;                       // 4
    virtual HRESULT STDMETHODCALLTYPE Navigate(LPCWSTR uri) = 0;                         // 5
    virtual HRESULT STDMETHODCALLTYPE NavigateToString(LPCWSTR html) = 0;                // 6
    virtual HRESULT STDMETHODCALLTYPE add_NavigationStarting(EventHandler* h, Token* t) = 0;       // 7
    virtual HRESULT STDMETHODCALLTYPE remove_NavigationStarting(Token t) = 0;                       // 8
    virtual HRESULT STDMETHODCALLTYPE add_ContentLoading(EventHandler* h, Token* t) = 0;           // 9
    virtual HRESULT STDMETHODCALLTYPE remove_ContentLoading(Token t) = 0;                           // 10
    virtual HRESULT STDMETHODCALLTYPE add_SourceChanged(EventHandler* h, Token* t) = 0;            // 11
    virtual HRESULT STDMETHODCALLTYPE remove_SourceChanged(Token t) = 0;                            // 12
    virtual HRESULT STDMETHODCALLTYPE add_HistoryChanged(EventHandler* h, Token* t) = 0;           // 13
    virtual HRESULT STDMETHODCALLTYPE remove_HistoryChanged(Token t) = 0;                           // 14
    virtual HRESULT STDMETHODCALLTYPE add_NavigationCompleted(EventHandler* h, Token* t) = 0;      // 15
    virtual HRESULT STDMETHODCALLTYPE remove_NavigationCompleted(Token t) = 0;                      // 16
    virtual HRESULT STDMETHODCALLTYPE add_FrameNavigationStarting(EventHandler* h, Token* t) = 0;  // 17
    virtual HRESULT STDMETHODCALLTYPE remove_FrameNavigationStarting(Token t) = 0;                  // 18
    virtual HRESULT STDMETHODCALLTYPE add_FrameNavigationCompleted(EventHandler* h, Token* t) = 0; // 19
    virtual HRESULT STDMETHODCALLTYPE remove_FrameNavigationCompleted(Token t) = 0;                 // 20
    virtual HRESULT STDMETHODCALLTYPE add_ScriptDialogOpening(EventHandler* h, Token* t) = 0;      // 21
    virtual HRESULT STDMETHODCALLTYPE remove_ScriptDialogOpening(Token t) = 0;                      // 22
    virtual HRESULT STDMETHODCALLTYPE add_PermissionRequested(EventHandler* h, Token* t) = 0;      // 23
    virtual HRESULT STDMETHODCALLTYPE remove_PermissionRequested(Token t) = 0;                      // 24
    virtual HRESULT STDMETHODCALLTYPE add_ProcessFailed(EventHandler* h, Token* t) = 0;            // 25
    virtual HRESULT STDMETHODCALLTYPE remove_ProcessFailed(Token t) = 0;                            // 26
    // The id that RemoveScriptToExecuteOnDocumentCreated expects comes from the handler, not from
    // this method's return value, so a script cannot be removed before its completion has arrived.
    virtual HRESULT STDMETHODCALLTYPE AddScriptToExecuteOnDocumentCreated(LPCWSTR script,
                                                                          ScriptCompletedHandler* handler) = 0;  // 27
    virtual HRESULT STDMETHODCALLTYPE RemoveScriptToExecuteOnDocumentCreated(LPCWSTR id) = 0;       // 28
    // Through the bare IUnknown type just slots 0 to 2 can be reached. Reporting a result needs a
    // cast to a handler type with the right Invoke; for a script that is the form with a string
    // result.
    virtual HRESULT STDMETHODCALLTYPE ExecuteScript(LPCWSTR script, IUnknown* handler) = 0;         // 29
    virtual HRESULT STDMETHODCALLTYPE CapturePreview(int format, IStream* stream, IUnknown* handler) = 0;  // 30
    virtual HRESULT STDMETHODCALLTYPE Reload() = 0;                                                 // 31
    virtual HRESULT STDMETHODCALLTYPE PostWebMessageAsJson(LPCWSTR json) = 0;                       // 32
    virtual HRESULT STDMETHODCALLTYPE PostWebMessageAsString(LPCWSTR text) = 0;                     // 33
    virtual HRESULT STDMETHODCALLTYPE add_WebMessageReceived(EventHandler* h, Token* t) = 0;       // 34
    virtual HRESULT STDMETHODCALLTYPE remove_WebMessageReceived(Token t) = 0;                       // 35
    virtual HRESULT STDMETHODCALLTYPE CallDevToolsProtocolMethod(LPCWSTR method, LPCWSTR parameters,
                                                                 IUnknown* handler) = 0;            // 36
    virtual HRESULT STDMETHODCALLTYPE get_BrowserProcessId(UINT32* id) = 0;                         // 37
    virtual HRESULT STDMETHODCALLTYPE get_CanGoBack(BOOL* value) = 0;                               // 38
    virtual HRESULT STDMETHODCALLTYPE get_CanGoForward(BOOL* value) = 0;                            // 39
    virtual HRESULT STDMETHODCALLTYPE GoBack() = 0;                                                 // 40
    virtual HRESULT STDMETHODCALLTYPE GoForward() = 0;                                              // 41
    virtual HRESULT STDMETHODCALLTYPE GetDevToolsProtocolEventReceiver(LPCWSTR name, IUnknown** receiver) = 0;  // 42
    virtual HRESULT STDMETHODCALLTYPE Stop() = 0;                                                   // 43
    virtual HRESULT STDMETHODCALLTYPE add_NewWindowRequested(EventHandler* h, Token* t) = 0;       // 44
    virtual HRESULT STDMETHODCALLTYPE remove_NewWindowRequested(Token t) = 0;                       // 45
    virtual HRESULT STDMETHODCALLTYPE add_DocumentTitleChanged(EventHandler* h, Token* t) = 0;     // 46
    virtual HRESULT STDMETHODCALLTYPE remove_DocumentTitleChanged(Token t) = 0;                     // 47
    virtual HRESULT STDMETHODCALLTYPE get_DocumentTitle(LPWSTR* title) = 0;                         // 48
    virtual HRESULT STDMETHODCALLTYPE AddHostObjectToScript(LPCWSTR name, VARIANT* object) = 0;     // 49
    virtual HRESULT STDMETHODCALLTYPE RemoveHostObjectFromScript(LPCWSTR name) = 0;                 // 50
    virtual HRESULT STDMETHODCALLTYPE OpenDevToolsWindow() = 0;                                     // 51
    virtual HRESULT STDMETHODCALLTYPE add_ContainsFullScreenElementChanged(EventHandler* h, Token* t) = 0;  // 52
    virtual HRESULT STDMETHODCALLTYPE remove_ContainsFullScreenElementChanged(Token t) = 0;         // 53
    virtual HRESULT STDMETHODCALLTYPE get_ContainsFullScreenElement(BOOL* value) = 0;               // 54
    virtual HRESULT STDMETHODCALLTYPE add_WebResourceRequested(EventHandler* h, Token* t) = 0;     // 55
    virtual HRESULT STDMETHODCALLTYPE remove_WebResourceRequested(Token t) = 0;                     // 56
    // A WebResourceRequested handler hears about requests that match a filter, so a host needs
    // both the filter and the handler. Address pattern and context together identify a filter, and
    // removal has to name the same pair.
    virtual HRESULT STDMETHODCALLTYPE AddWebResourceRequestedFilter(LPCWSTR uri, int context) = 0;  // 57
    virtual HRESULT STDMETHODCALLTYPE RemoveWebResourceRequestedFilter(LPCWSTR uri, int context) = 0;  // 58
    virtual HRESULT STDMETHODCALLTYPE add_WindowCloseRequested(EventHandler* h, Token* t) = 0;     // 59
    virtual HRESULT STDMETHODCALLTYPE remove_WindowCloseRequested(Token t) = 0;                     // 60
};

// Nine switches, each a getter followed by its setter, so pair k, counted from 0, sits in slots 3
// + 2k and 4 + 2k. IsZoomControlEnabled is pair 7 and has slots 17 and 18.
struct Settings : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_IsScriptEnabled(BOOL* v) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_IsScriptEnabled(BOOL v) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsWebMessageEnabled(BOOL* v) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_IsWebMessageEnabled(BOOL v) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_AreDefaultScriptDialogsEnabled(BOOL* v) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_AreDefaultScriptDialogsEnabled(BOOL v) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsStatusBarEnabled(BOOL* v) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_IsStatusBarEnabled(BOOL v) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_AreDevToolsEnabled(BOOL* v) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_AreDevToolsEnabled(BOOL v) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_AreDefaultContextMenusEnabled(BOOL* v) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_AreDefaultContextMenusEnabled(BOOL v) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_AreHostObjectsAllowed(BOOL* v) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_AreHostObjectsAllowed(BOOL v) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsZoomControlEnabled(BOOL* v) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_IsZoomControlEnabled(BOOL v) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsBuiltInErrorPageEnabled(BOOL* v) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_IsBuiltInErrorPageEnabled(BOOL v) = 0;
};

struct MessageArgs : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_WebMessageAsJson(LPWSTR* value) = 0;
    // Succeeds when the page posted a string, and reports failure for other values.
    // get_WebMessageAsJson covers both cases, but gives a string back with its JSON quotes.
    virtual HRESULT STDMETHODCALLTYPE TryGetWebMessageAsString(LPWSTR* value) = 0;
};

struct ResourceArgs : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Request(IUnknown** request) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Response(IUnknown** response) = 0;
    // The answer to the request. A handler either sets it before Invoke returns, or first takes a
    // deferral with GetDeferral, sets it later and then calls Complete. Without a deferral, the
    // state at the return from Invoke is final.
    virtual HRESULT STDMETHODCALLTYPE put_Response(IUnknown* response) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDeferral(IUnknown** deferral) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ResourceContext(int* context) = 0;
};

// Request and Response share method names but not slots: get_Content is slot 7 here and slot 3 in
// Response, get_Headers slot 9 here and slot 5 there. A pointer cast to the wrong one calls an
// unrelated method.
struct Request : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Uri(LPCWSTR uri) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Method(LPWSTR* method) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Method(LPCWSTR method) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Content(IStream** content) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Content(IStream* content) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Headers(IUnknown** headers) = 0;
};

struct Response : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Content(IStream** content) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Content(IStream* content) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Headers(IUnknown** headers) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_StatusCode(int* status) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_StatusCode(int status) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ReasonPhrase(LPWSTR* reason) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_ReasonPhrase(LPCWSTR reason) = 0;
};

// The order differs from ResponseHeaders: GetHeader is slot 3 and Contains slot 5 here, against
// slots 5 and 4 there. The two cannot share a base for their common methods.
struct RequestHeaders : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetHeader(LPCWSTR name, LPWSTR* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetHeaders(LPCWSTR name, IUnknown** iterator) = 0;
    virtual HRESULT STDMETHODCALLTYPE Contains(LPCWSTR name, BOOL* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetHeader(LPCWSTR name, LPCWSTR value) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveHeader(LPCWSTR name) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetIterator(IUnknown** iterator) = 0;
};

struct ResponseHeaders : IUnknown {
    // Appending keeps earlier lines of the same name, so one name may occur several times, as
    // Set-Cookie often does. SetHeader on the request side replaces instead.
    virtual HRESULT STDMETHODCALLTYPE AppendHeader(LPCWSTR name, LPCWSTR value) = 0;
    virtual HRESULT STDMETHODCALLTYPE Contains(LPCWSTR name, BOOL* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetHeader(LPCWSTR name, LPWSTR* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetHeaders(LPCWSTR name, IUnknown** iterator) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetIterator(IUnknown** iterator) = 0;
};

struct NavigationArgs : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsRedirected(BOOL* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_RequestHeaders(IUnknown** headers) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Cancel(BOOL* cancel) = 0;
    // Takes effect if set before the handler returns: there is no deferral in this interface, so
    // the decision cannot be put off.
    virtual HRESULT STDMETHODCALLTYPE put_Cancel(BOOL cancel) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_NavigationId(UINT64* id) = 0;
};

// For both NewWindow and Handled the setter comes before the getter, the reverse of the other
// property pairs in this header. Tidying the order would turn a write into a read through a bad
// pointer.
struct NewWindowArgs : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_NewWindow(IUnknown* web_view) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_NewWindow(IUnknown** web_view) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Handled(BOOL handled) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Handled(BOOL* handled) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDeferral(IUnknown** deferral) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_WindowFeatures(IUnknown** features) = 0;
};

// Taken from an arguments object during Invoke, it keeps the event open after the handler returns,
// until Complete is called.
struct Deferral : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Complete() = 0;
};

// The flat second version: slot 3 is the first version's only method.
struct ProcessFailedArgs2 : IUnknown {
    // Gives the kind of failure as an integer, with values such as the process_failed_ constants
    // below. A host that knows just the first version stops at this slot.
    virtual HRESULT STDMETHODCALLTYPE get_ProcessFailedKind(int* kind) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Reason(int* reason) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ExitCode(int* code) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ProcessDescription(LPWSTR* description) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_FrameInfosForFailedProcess(IUnknown** frames) = 0;
};

// These values cross the interface as plain integers, so they must equal the numbers the host
// compares with. The jump from 1 to 6 is intended: the list holds just the values used, not the
// whole enumeration.
inline constexpr int process_failed_browser_exited = 0;
inline constexpr int process_failed_render_exited = 1;
inline constexpr int process_failed_gpu_exited = 6;
inline constexpr int move_focus_programmatic = 0;

}  // namespace standin
