/*
 * Describes the runtime's COM objects as C++ abstract classes, so that an ordinary virtual call
 * lands in the right vtable slot. The environment makes the controller, the controller gives the
 * web view, and the web view gives its settings and takes the event handlers. The handler
 * interfaces run the other way: the host implements them and the runtime calls Invoke. The number
 * after a method is its slot, counted from 0 with IUnknown's three first, so an interface's own
 * methods start at 3. Order, parameter sizes and calling convention must all match the runtime, as
 * the compiler cannot check them.
 */
#pragma once
// Our own declarations of the WebView2 COM interfaces that the backend uses,
// written from the published interface identifiers and slot orders (see
// docs in the project notes on the WebView2 ABI). Every interface derives
// from IUnknown and declares its methods in the runtime's slot order, all of
// them up to the last slot we call: a missing or extra virtual member would
// shift every later slot. No virtual destructors here for the same reason.
// Parameter types of slots we never call stay incomplete.

#include <windows.h>
#include <objidl.h>
#include <eventtoken.h>

namespace kavri::shell::win32::webview2 {

// The interfaces name one another in their signatures, so they are announced first. A pointer to
// an incomplete type is enough for a signature; those that get no definition below can be passed
// on but not called through.
struct ICoreWebView2;
struct ICoreWebView2Controller;
struct ICoreWebView2Environment;
struct ICoreWebView2Settings;
struct ICoreWebView2WebResourceRequest;
struct ICoreWebView2WebResourceResponse;
struct ICoreWebView2Deferral;
struct ICoreWebView2HttpRequestHeaders;
struct ICoreWebView2HttpResponseHeaders;
struct ICoreWebView2WindowFeatures;
struct ICoreWebView2AcceleratorKeyPressedEventHandler;
// Only ever passed by pointer through slots we do not call.
struct UnusedHandler;
// Stands for an object handed back through an out-parameter, in slot 42 of ICoreWebView2.
struct UnusedObject;

using EventToken = EventRegistrationToken;

// The fixed underlying type keeps the argument at the four bytes the runtime expects. 0 matches
// requests of every resource type, so the filter's address alone decides.
enum WebResourceContext : int { web_resource_context_all = 0 };
// COREWEBVIEW2_MOVE_FOCUS_REASON: PROGRAMMATIC puts the focus back on the
// element that had it, or on the page's default element.
enum MoveFocusReason : int { move_focus_programmatic = 0 };

// Receives the outcome of creating an environment. On failure the result may be null, so an
// implementation has to look at both arguments, as WebViewHost::on_environment does.
struct ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler : IUnknown {
    // The identifier is a static member, which takes no room in the object and no slot in the
    // vtable. It has to equal the published one exactly: QueryInterface compares all 128 bits, and
    // one wrong digit makes the interface look unsupported.
    static constexpr GUID iid{0x4e8a3389, 0xc9d8, 0x4bd2, {0xb6, 0xb5, 0x12, 0x4f, 0xee, 0x6c, 0xc1, 0x4d}};
    // Slot 3, the first after IUnknown's. The result is lent for the call; an implementation that
    // keeps it needs a reference of its own.
    virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT error_code, ICoreWebView2Environment* result) = 0;
};

// Receives the outcome of CreateCoreWebView2Controller. It has the same shape as the environment's
// handler but its own identifier, so the two cannot stand in for each other.
struct ICoreWebView2CreateCoreWebView2ControllerCompletedHandler : IUnknown {
    static constexpr GUID iid{0x6c4819f3, 0xc9b7, 0x4260, {0x81, 0x27, 0xc9, 0xf5, 0xbd, 0xe7, 0xf6, 0x8c}};
    virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT error_code, ICoreWebView2Controller* result) = 0;
};

// The first version of the environment interface, slots 3 to 7. The host calls slot 3 once for
// each web view, and slot 4 makes the responses to resource requests.
struct ICoreWebView2Environment : IUnknown {
    static constexpr GUID iid{0xb96d755e, 0x0319, 0x4e92, {0xa2, 0x96, 0x23, 0x43, 0x6f, 0x46, 0xa1, 0xfc}};
    // Returns before the controller exists. A failure code here means that nothing was started;
    // otherwise the handler brings the outcome.
    virtual HRESULT STDMETHODCALLTYPE CreateCoreWebView2Controller(
        HWND parent_window, ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* handler) = 0;  // 3
    // The body comes as a stream and the headers as one string, with line breaks between them. The
    // response is an out-parameter, so by COM's rules the caller owns the reference it receives.
    virtual HRESULT STDMETHODCALLTYPE CreateWebResourceResponse(IStream* content, int status_code, LPCWSTR reason_phrase,
                                                                LPCWSTR headers,
                                                                ICoreWebView2WebResourceResponse** response) = 0;  // 4
    // A string handed out through LPWSTR* is the caller's to release with CoTaskMemFree, here and
    // in the other getters of this header; LPCWSTR parameters stay the caller's own.
    virtual HRESULT STDMETHODCALLTYPE get_BrowserVersionString(LPWSTR* version_info) = 0;                   // 5
    virtual HRESULT STDMETHODCALLTYPE add_NewBrowserVersionAvailable(UnusedHandler*, EventToken*) = 0;      // 6
    virtual HRESULT STDMETHODCALLTYPE remove_NewBrowserVersionAvailable(EventToken) = 0;                    // 7
};

// Owns the web view's place in the parent window: bounds, visibility, zoom, focus and lifetime.
// The last slot called is 25, get_CoreWebView2, so all 23 methods from slot 3 on have to be
// present although several are never called.
struct ICoreWebView2Controller : IUnknown {
    static constexpr GUID iid{0x4d00c0d1, 0x9434, 0x4eb6, {0x80, 0x78, 0x86, 0x97, 0xa5, 0x60, 0x33, 0x4f}};
    // BOOL is a four-byte integer. A C++ bool in its place would give the runtime a one-byte
    // target for a four-byte write.
    virtual HRESULT STDMETHODCALLTYPE get_IsVisible(BOOL*) = 0;                                   // 3
    virtual HRESULT STDMETHODCALLTYPE put_IsVisible(BOOL) = 0;                                    // 4
    virtual HRESULT STDMETHODCALLTYPE get_Bounds(RECT*) = 0;                                      // 5
    // The rectangle is passed by value and measured from the parent's client area. Whether its
    // numbers are raw pixels depends on the bounds mode, which
    // WebViewHost::follow_rasterization_scale sets through a later interface.
    virtual HRESULT STDMETHODCALLTYPE put_Bounds(RECT) = 0;                                       // 6
    virtual HRESULT STDMETHODCALLTYPE get_ZoomFactor(double*) = 0;                                // 7
    // A factor, not a percentage: 1.0 is the natural size and 1.5 enlarges the page by half.
    virtual HRESULT STDMETHODCALLTYPE put_ZoomFactor(double) = 0;                                 // 8
    // The pattern of the events here: add_ takes a handler and writes a token, and remove_ takes
    // that token by value. A handler that is never registered is typed UnusedHandler, so passing a
    // real one does not compile.
    virtual HRESULT STDMETHODCALLTYPE add_ZoomFactorChanged(UnusedHandler*, EventToken*) = 0;     // 9
    virtual HRESULT STDMETHODCALLTYPE remove_ZoomFactorChanged(EventToken) = 0;                   // 10
    virtual HRESULT STDMETHODCALLTYPE SetBoundsAndZoomFactor(RECT, double) = 0;                   // 11
    // The enum is four bytes wide, as in the runtime. Only the reason that the host gives has a
    // name in this header.
    virtual HRESULT STDMETHODCALLTYPE MoveFocus(MoveFocusReason reason) = 0;                      // 12
    virtual HRESULT STDMETHODCALLTYPE add_MoveFocusRequested(UnusedHandler*, EventToken*) = 0;    // 13
    virtual HRESULT STDMETHODCALLTYPE remove_MoveFocusRequested(EventToken) = 0;                  // 14
    virtual HRESULT STDMETHODCALLTYPE add_GotFocus(UnusedHandler*, EventToken*) = 0;              // 15
    virtual HRESULT STDMETHODCALLTYPE remove_GotFocus(EventToken) = 0;                            // 16
    virtual HRESULT STDMETHODCALLTYPE add_LostFocus(UnusedHandler*, EventToken*) = 0;             // 17
    virtual HRESULT STDMETHODCALLTYPE remove_LostFocus(EventToken) = 0;                           // 18
    // The handler has its real type here, since this event is registered.
    virtual HRESULT STDMETHODCALLTYPE add_AcceleratorKeyPressed(ICoreWebView2AcceleratorKeyPressedEventHandler*,
                                                                EventToken*) = 0;                 // 19
    virtual HRESULT STDMETHODCALLTYPE remove_AcceleratorKeyPressed(EventToken) = 0;               // 20
    virtual HRESULT STDMETHODCALLTYPE get_ParentWindow(HWND*) = 0;                                // 21
    virtual HRESULT STDMETHODCALLTYPE put_ParentWindow(HWND) = 0;                                 // 22
    // Sets nothing; it reports that the parent or one of its ancestors has moved, which the
    // runtime cannot learn from the bounds.
    virtual HRESULT STDMETHODCALLTYPE NotifyParentWindowPositionChanged() = 0;                    // 23
    // Shuts the web view down, whatever references are still held. WebViewHost calls it before
    // letting go of its own.
    virtual HRESULT STDMETHODCALLTYPE Close() = 0;                                                // 24
    // Fills an out-parameter whose reference then belongs to the caller. It needs a controller,
    // which is why the web view is fetched in on_controller.
    virtual HRESULT STDMETHODCALLTYPE get_CoreWebView2(ICoreWebView2**) = 0;                      // 25
};

// Getter and setter alternate, getters on odd slots and setters on even ones: web messages are
// read in slot 5 and written in slot 6. The list runs to slot 20, the end of this version, so that
// the methods of an interface derived from it begin at 21. Changes take effect with the next
// navigation, so they belong before the first one.
struct ICoreWebView2Settings : IUnknown {
    static constexpr GUID iid{0xe562e4f0, 0xd7fa, 0x43ac, {0x8d, 0x71, 0xc0, 0x51, 0x50, 0x49, 0x9f, 0x00}};
    virtual HRESULT STDMETHODCALLTYPE get_IsScriptEnabled(BOOL*) = 0;                  // 3
    virtual HRESULT STDMETHODCALLTYPE put_IsScriptEnabled(BOOL) = 0;                   // 4
    virtual HRESULT STDMETHODCALLTYPE get_IsWebMessageEnabled(BOOL*) = 0;              // 5
    // Has to be on for the page's messages to raise WebMessageReceived at all.
    virtual HRESULT STDMETHODCALLTYPE put_IsWebMessageEnabled(BOOL) = 0;               // 6
    virtual HRESULT STDMETHODCALLTYPE get_AreDefaultScriptDialogsEnabled(BOOL*) = 0;   // 7
    virtual HRESULT STDMETHODCALLTYPE put_AreDefaultScriptDialogsEnabled(BOOL) = 0;    // 8
    virtual HRESULT STDMETHODCALLTYPE get_IsStatusBarEnabled(BOOL*) = 0;               // 9
    virtual HRESULT STDMETHODCALLTYPE put_IsStatusBarEnabled(BOOL) = 0;                // 10
    virtual HRESULT STDMETHODCALLTYPE get_AreDevToolsEnabled(BOOL*) = 0;               // 11
    virtual HRESULT STDMETHODCALLTYPE put_AreDevToolsEnabled(BOOL) = 0;                // 12
    virtual HRESULT STDMETHODCALLTYPE get_AreDefaultContextMenusEnabled(BOOL*) = 0;    // 13
    // Switches the whole menu. Taking out single entries needs the menu to stay enabled.
    virtual HRESULT STDMETHODCALLTYPE put_AreDefaultContextMenusEnabled(BOOL) = 0;     // 14
    virtual HRESULT STDMETHODCALLTYPE get_AreHostObjectsAllowed(BOOL*) = 0;            // 15
    virtual HRESULT STDMETHODCALLTYPE put_AreHostObjectsAllowed(BOOL) = 0;             // 16
    virtual HRESULT STDMETHODCALLTYPE get_IsZoomControlEnabled(BOOL*) = 0;             // 17
    virtual HRESULT STDMETHODCALLTYPE put_IsZoomControlEnabled(BOOL) = 0;              // 18
    virtual HRESULT STDMETHODCALLTYPE get_IsBuiltInErrorPageEnabled(BOOL*) = 0;        // 19
    virtual HRESULT STDMETHODCALLTYPE put_IsBuiltInErrorPageEnabled(BOOL) = 0;         // 20
};

// One message from the page, readable in two forms. get_Source tells which document sent it.
struct ICoreWebView2WebMessageReceivedEventArgs : IUnknown {
    static constexpr GUID iid{0x0f99a40c, 0xe962, 0x4207, {0x9e, 0x92, 0xe3, 0xd5, 0x42, 0xef, 0xf8, 0x49}};
    virtual HRESULT STDMETHODCALLTYPE get_Source(LPWSTR*) = 0;                // 3
    // Works for a message of any type: a string comes back as JSON, with its quotes and escapes.
    virtual HRESULT STDMETHODCALLTYPE get_WebMessageAsJson(LPWSTR*) = 0;      // 4
    // Fails when the page posted something other than a string, so its result has to be checked
    // before the pointer is used.
    virtual HRESULT STDMETHODCALLTYPE TryGetWebMessageAsString(LPWSTR*) = 0;  // 5
};

// Implemented by the host and registered in slot 34 of ICoreWebView2, whose token slot 35 takes
// back.
struct ICoreWebView2WebMessageReceivedEventHandler : IUnknown {
    static constexpr GUID iid{0x57213f19, 0x00e6, 0x49fa, {0x8e, 0x07, 0x89, 0x8e, 0xa0, 0x1e, 0xcb, 0xd2}};
    virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender, ICoreWebView2WebMessageReceivedEventArgs* args) = 0;
};

// The request as the web view would send it, slots 3 to 9. The setters between the getters keep
// their places, though answering a request only calls for reading it.
struct ICoreWebView2WebResourceRequest : IUnknown {
    static constexpr GUID iid{0x97055cd4, 0x512c, 0x4264, {0x8b, 0x5f, 0xe3, 0xf4, 0x46, 0xce, 0xa6, 0xa5}};
    virtual HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR*) = 0;                                // 3
    virtual HRESULT STDMETHODCALLTYPE put_Uri(LPCWSTR) = 0;                                // 4
    virtual HRESULT STDMETHODCALLTYPE get_Method(LPWSTR*) = 0;                             // 5
    virtual HRESULT STDMETHODCALLTYPE put_Method(LPCWSTR) = 0;                             // 6
    virtual HRESULT STDMETHODCALLTYPE get_Content(IStream**) = 0;                          // 7
    virtual HRESULT STDMETHODCALLTYPE put_Content(IStream*) = 0;                           // 8
    virtual HRESULT STDMETHODCALLTYPE get_Headers(ICoreWebView2HttpRequestHeaders**) = 0;  // 9
};

// Made by the environment's slot 4, not by the host. Its slots are declared in full, although a
// response can be created complete and then merely passed on.
struct ICoreWebView2WebResourceResponse : IUnknown {
    static constexpr GUID iid{0xaafcc94f, 0xfa27, 0x48fd, {0x97, 0xdf, 0x83, 0x0e, 0xf7, 0x5a, 0xae, 0xc9}};
    virtual HRESULT STDMETHODCALLTYPE get_Content(IStream**) = 0;                            // 3
    virtual HRESULT STDMETHODCALLTYPE put_Content(IStream*) = 0;                             // 4
    virtual HRESULT STDMETHODCALLTYPE get_Headers(ICoreWebView2HttpResponseHeaders**) = 0;   // 5
    virtual HRESULT STDMETHODCALLTYPE get_StatusCode(int*) = 0;                              // 6
    virtual HRESULT STDMETHODCALLTYPE put_StatusCode(int) = 0;                               // 7
    virtual HRESULT STDMETHODCALLTYPE get_ReasonPhrase(LPWSTR*) = 0;                         // 8
    virtual HRESULT STDMETHODCALLTYPE put_ReasonPhrase(LPCWSTR) = 0;                         // 9
};

// Joins a request to its answer: slot 3 gives the request and slot 5 takes the response.
struct ICoreWebView2WebResourceRequestedEventArgs : IUnknown {
    static constexpr GUID iid{0x453e667f, 0x12c7, 0x49d4, {0xbe, 0x6d, 0xdd, 0xbe, 0x79, 0x56, 0xf5, 0x7a}};
    virtual HRESULT STDMETHODCALLTYPE get_Request(ICoreWebView2WebResourceRequest**) = 0;    // 3
    virtual HRESULT STDMETHODCALLTYPE get_Response(ICoreWebView2WebResourceResponse**) = 0;  // 4
    // Without a response the web view carries on with the request as it would have without the
    // handler.
    virtual HRESULT STDMETHODCALLTYPE put_Response(ICoreWebView2WebResourceResponse*) = 0;   // 5
    // Serves to answer after the handler has returned. The asset server answers within the
    // handler, so no deferral is needed and its type stays incomplete.
    virtual HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral**) = 0;              // 6
    // Read as int, because the enum above names a single value while the runtime can report many.
    virtual HRESULT STDMETHODCALLTYPE get_ResourceContext(int*) = 0;                         // 7
};

// Registered in slot 55. Registration alone brings no events: a filter added through slot 57 has
// to match the request's address.
struct ICoreWebView2WebResourceRequestedEventHandler : IUnknown {
    static constexpr GUID iid{0xab00b74c, 0x15f1, 0x4646, {0x80, 0xe8, 0xe7, 0x63, 0x41, 0xd2, 0x5d, 0x71}};
    virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender, ICoreWebView2WebResourceRequestedEventArgs* args) = 0;
};

// Describes a window that the page wants to open, up to slot 10, the end of this version.
struct ICoreWebView2NewWindowRequestedEventArgs : IUnknown {
    static constexpr GUID iid{0x34acb11c, 0xfc37, 0x4418, {0x91, 0x32, 0xf9, 0xc2, 0x1d, 0x1e, 0xaf, 0xb9}};
    virtual HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR*) = 0;                               // 3
    virtual HRESULT STDMETHODCALLTYPE put_NewWindow(ICoreWebView2*) = 0;                  // 4
    virtual HRESULT STDMETHODCALLTYPE get_NewWindow(ICoreWebView2**) = 0;                 // 5
    // TRUE with no window given through slot 4 means that no new window opens; left at FALSE, the
    // runtime opens one of its own.
    virtual HRESULT STDMETHODCALLTYPE put_Handled(BOOL) = 0;                              // 6
    virtual HRESULT STDMETHODCALLTYPE get_Handled(BOOL*) = 0;                             // 7
    virtual HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL*) = 0;                     // 8
    virtual HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral**) = 0;           // 9
    virtual HRESULT STDMETHODCALLTYPE get_WindowFeatures(ICoreWebView2WindowFeatures**) = 0;  // 10
};

// Registered in slot 44 of ICoreWebView2.
struct ICoreWebView2NewWindowRequestedEventHandler : IUnknown {
    static constexpr GUID iid{0xd4c185fe, 0xc81c, 0x4989, {0x97, 0xaf, 0x2d, 0x3f, 0xa7, 0xab, 0x56, 0x51}};
    virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender, ICoreWebView2NewWindowRequestedEventArgs* args) = 0;
};

// Describes a navigation that has not yet happened, so a handler can read the target address and
// still refuse it.
struct ICoreWebView2NavigationStartingEventArgs : IUnknown {
    static constexpr GUID iid{0x5b495469, 0xe119, 0x438a, {0x9b, 0x18, 0x76, 0x04, 0xf2, 0x5f, 0x2e, 0x49}};
    virtual HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR*) = 0;                                        // 3
    virtual HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL*) = 0;                              // 4
    virtual HRESULT STDMETHODCALLTYPE get_IsRedirected(BOOL*) = 0;                                 // 5
    virtual HRESULT STDMETHODCALLTYPE get_RequestHeaders(ICoreWebView2HttpRequestHeaders**) = 0;   // 6
    virtual HRESULT STDMETHODCALLTYPE get_Cancel(BOOL*) = 0;                                       // 7
    // TRUE stops the navigation and leaves the present document in place. It has to be set before
    // the handler returns, as this interface offers no deferral.
    virtual HRESULT STDMETHODCALLTYPE put_Cancel(BOOL) = 0;                                        // 8
    virtual HRESULT STDMETHODCALLTYPE get_NavigationId(UINT64*) = 0;                               // 9
};

// Serves two events of ICoreWebView2: slot 7 for the main frame and slot 17 for frames inside the
// page. The arguments do not say which event it was, so telling them apart takes two handlers.
struct ICoreWebView2NavigationStartingEventHandler : IUnknown {
    static constexpr GUID iid{0x9adbe429, 0xf36d, 0x432b, {0x9d, 0xdc, 0xf8, 0x88, 0x1f, 0xbd, 0x76, 0xe3}};
    virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender, ICoreWebView2NavigationStartingEventArgs* args) = 0;
};

// Reports that a script is in place for later documents. Each script gets its own call, which
// WebViewHost uses to add the next one or to navigate after the last.
struct ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler : IUnknown {
    static constexpr GUID iid{0xb99369f3, 0x9b11, 0x47b5, {0xbc, 0x6f, 0x8e, 0x78, 0x95, 0xfc, 0xea, 0x17}};
    // The id is what slot 28 of ICoreWebView2 would need to remove the script; WebViewHost leaves
    // it unnamed, as its scripts stay.
    virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT error_code, LPCWSTR id) = 0;
};

// The first version of these arguments, with a single method; later versions that add details have
// to be asked for through QueryInterface.
struct ICoreWebView2ProcessFailedEventArgs : IUnknown {
    static constexpr GUID iid{0x8155a9a4, 0x1474, 0x4a86, {0x8c, 0xae, 0x15, 0x1b, 0x0f, 0xa6, 0xb8, 0xca}};
    // COREWEBVIEW2_PROCESS_FAILED_KIND, a 4-byte enum; read as int, since
    // later runtimes add values (process_recovery.h).
    virtual HRESULT STDMETHODCALLTYPE get_ProcessFailedKind(int* kind) = 0;  // 3
};

// Registered in slot 25. The web view must not be closed or recreated from inside Invoke, so
// WebViewHost only notes the kind there and hands the recovery to its loop.
struct ICoreWebView2ProcessFailedEventHandler : IUnknown {
    static constexpr GUID iid{0x79e0aea4, 0x990b, 0x42d9, {0xaa, 0x1d, 0x0f, 0xcc, 0x2e, 0x5b, 0xc7, 0xf1}};
    virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender, ICoreWebView2ProcessFailedEventArgs* args) = 0;
};

// The web view itself: 58 methods in slots 3 to 60 after IUnknown's three. A call is an index into
// this list: in a 64-bit process with 8-byte pointers, Navigate in slot 5 is read 40 bytes into
// the vtable. One line lost above it would turn the call into NavigateToString, with no error from
// the compiler. A new method therefore never goes in the middle; what later runtimes added lies in
// derived interfaces.
struct ICoreWebView2 : IUnknown {
    static constexpr GUID iid{0x76eceacb, 0x0462, 0x4d94, {0xac, 0x83, 0x42, 0x3a, 0x67, 0x93, 0x77, 0x5e}};
    // The settings belong to this web view; a recreated one starts from the defaults and has to be
    // configured again.
    virtual HRESULT STDMETHODCALLTYPE get_Settings(ICoreWebView2Settings**) = 0;                                   // 3
    virtual HRESULT STDMETHODCALLTYPE get_Source(LPWSTR*) = 0;                                                      // 4
    // Needs an absolute address with its scheme. Success means that the navigation was accepted;
    // how it ends is told by events.
    virtual HRESULT STDMETHODCALLTYPE Navigate(LPCWSTR) = 0;                                                        // 5
    virtual HRESULT STDMETHODCALLTYPE NavigateToString(LPCWSTR) = 0;                                                // 6
    // Raised before the main frame leaves its document, which is when the guard can still refuse.
    virtual HRESULT STDMETHODCALLTYPE add_NavigationStarting(ICoreWebView2NavigationStartingEventHandler*, EventToken*) = 0;  // 7
    virtual HRESULT STDMETHODCALLTYPE remove_NavigationStarting(EventToken) = 0;                                    // 8
    virtual HRESULT STDMETHODCALLTYPE add_ContentLoading(UnusedHandler*, EventToken*) = 0;                          // 9
    virtual HRESULT STDMETHODCALLTYPE remove_ContentLoading(EventToken) = 0;                                        // 10
    virtual HRESULT STDMETHODCALLTYPE add_SourceChanged(UnusedHandler*, EventToken*) = 0;                           // 11
    virtual HRESULT STDMETHODCALLTYPE remove_SourceChanged(EventToken) = 0;                                         // 12
    virtual HRESULT STDMETHODCALLTYPE add_HistoryChanged(UnusedHandler*, EventToken*) = 0;                          // 13
    virtual HRESULT STDMETHODCALLTYPE remove_HistoryChanged(EventToken) = 0;                                        // 14
    virtual HRESULT STDMETHODCALLTYPE add_NavigationCompleted(UnusedHandler*, EventToken*) = 0;                     // 15
    virtual HRESULT STDMETHODCALLTYPE remove_NavigationCompleted(EventToken) = 0;                                   // 16
    // Takes the same handler type as slot 7 but is a separate event: a handler registered there
    // does not see the navigations of inner frames.
    virtual HRESULT STDMETHODCALLTYPE add_FrameNavigationStarting(ICoreWebView2NavigationStartingEventHandler*, EventToken*) = 0;  // 17
    virtual HRESULT STDMETHODCALLTYPE remove_FrameNavigationStarting(EventToken) = 0;                               // 18
    virtual HRESULT STDMETHODCALLTYPE add_FrameNavigationCompleted(UnusedHandler*, EventToken*) = 0;                // 19
    virtual HRESULT STDMETHODCALLTYPE remove_FrameNavigationCompleted(EventToken) = 0;                              // 20
    virtual HRESULT STDMETHODCALLTYPE add_ScriptDialogOpening(UnusedHandler*, EventToken*) = 0;                     // 21
    virtual HRESULT STDMETHODCALLTYPE remove_ScriptDialogOpening(EventToken) = 0;                                   // 22
    virtual HRESULT STDMETHODCALLTYPE add_PermissionRequested(UnusedHandler*, EventToken*) = 0;                     // 23
    virtual HRESULT STDMETHODCALLTYPE remove_PermissionRequested(EventToken) = 0;                                   // 24
    virtual HRESULT STDMETHODCALLTYPE add_ProcessFailed(ICoreWebView2ProcessFailedEventHandler*, EventToken*) = 0;  // 25
    virtual HRESULT STDMETHODCALLTYPE remove_ProcessFailed(EventToken) = 0;                                         // 26
    // Affects documents created after the completion handler has run, and then before their own
    // scripts; the present document is left as it is.
    virtual HRESULT STDMETHODCALLTYPE AddScriptToExecuteOnDocumentCreated(
        LPCWSTR java_script, ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler* handler) = 0;       // 27
    virtual HRESULT STDMETHODCALLTYPE RemoveScriptToExecuteOnDocumentCreated(LPCWSTR) = 0;                          // 28
    virtual HRESULT STDMETHODCALLTYPE ExecuteScript(LPCWSTR, UnusedHandler*) = 0;                                   // 29
    // The first parameter is an enum in the published interface; int has the same size and keeps
    // the slot's signature right without declaring it.
    virtual HRESULT STDMETHODCALLTYPE CapturePreview(int, IStream*, UnusedHandler*) = 0;                            // 30
    virtual HRESULT STDMETHODCALLTYPE Reload() = 0;                                                                 // 31
    // Slots 32 and 33 carry messages to the page; the first parses its text as JSON, so the page
    // receives a value, while the second delivers the text as a string.
    virtual HRESULT STDMETHODCALLTYPE PostWebMessageAsJson(LPCWSTR) = 0;                                            // 32
    virtual HRESULT STDMETHODCALLTYPE PostWebMessageAsString(LPCWSTR) = 0;                                          // 33
    // The receiving side of the message channel: raised when the main document posts a message to
    // the host.
    virtual HRESULT STDMETHODCALLTYPE add_WebMessageReceived(ICoreWebView2WebMessageReceivedEventHandler*, EventToken*) = 0;  // 34
    virtual HRESULT STDMETHODCALLTYPE remove_WebMessageReceived(EventToken) = 0;                                    // 35
    virtual HRESULT STDMETHODCALLTYPE CallDevToolsProtocolMethod(LPCWSTR, LPCWSTR, UnusedHandler*) = 0;             // 36
    virtual HRESULT STDMETHODCALLTYPE get_BrowserProcessId(UINT32*) = 0;                                            // 37
    virtual HRESULT STDMETHODCALLTYPE get_CanGoBack(BOOL*) = 0;                                                     // 38
    virtual HRESULT STDMETHODCALLTYPE get_CanGoForward(BOOL*) = 0;                                                  // 39
    virtual HRESULT STDMETHODCALLTYPE GoBack() = 0;                                                                 // 40
    virtual HRESULT STDMETHODCALLTYPE GoForward() = 0;                                                              // 41
    virtual HRESULT STDMETHODCALLTYPE GetDevToolsProtocolEventReceiver(LPCWSTR, UnusedObject**) = 0;                // 42
    virtual HRESULT STDMETHODCALLTYPE Stop() = 0;                                                                   // 43
    // With no handler here, a page that opens a window gets one from the runtime, outside the
    // host's control.
    virtual HRESULT STDMETHODCALLTYPE add_NewWindowRequested(ICoreWebView2NewWindowRequestedEventHandler*, EventToken*) = 0;  // 44
    virtual HRESULT STDMETHODCALLTYPE remove_NewWindowRequested(EventToken) = 0;                                    // 45
    virtual HRESULT STDMETHODCALLTYPE add_DocumentTitleChanged(UnusedHandler*, EventToken*) = 0;                    // 46
    virtual HRESULT STDMETHODCALLTYPE remove_DocumentTitleChanged(EventToken) = 0;                                  // 47
    virtual HRESULT STDMETHODCALLTYPE get_DocumentTitle(LPWSTR*) = 0;                                               // 48
    // VARIANT comes from the Windows headers and is passed by pointer. The slot holds its place
    // only; WebViewHost's settings turn host objects off.
    virtual HRESULT STDMETHODCALLTYPE AddHostObjectToScript(LPCWSTR, VARIANT*) = 0;                                 // 49
    virtual HRESULT STDMETHODCALLTYPE RemoveHostObjectFromScript(LPCWSTR) = 0;                                      // 50
    virtual HRESULT STDMETHODCALLTYPE OpenDevToolsWindow() = 0;                                                     // 51
    virtual HRESULT STDMETHODCALLTYPE add_ContainsFullScreenElementChanged(UnusedHandler*, EventToken*) = 0;        // 52
    virtual HRESULT STDMETHODCALLTYPE remove_ContainsFullScreenElementChanged(EventToken) = 0;                      // 53
    virtual HRESULT STDMETHODCALLTYPE get_ContainsFullScreenElement(BOOL*) = 0;                                     // 54
    // Raised on the thread that created the web view, for requests that a filter lets through.
    virtual HRESULT STDMETHODCALLTYPE add_WebResourceRequested(ICoreWebView2WebResourceRequestedEventHandler*, EventToken*) = 0;  // 55
    virtual HRESULT STDMETHODCALLTYPE remove_WebResourceRequested(EventToken) = 0;                                  // 56
    // The address may hold wildcards, where * stands for any run of characters, so one filter can
    // cover a whole origin. Filters add up, and slot 58 needs the same address and context to
    // remove one.
    virtual HRESULT STDMETHODCALLTYPE AddWebResourceRequestedFilter(LPCWSTR uri, WebResourceContext context) = 0;   // 57
    // The rest of the slots, so that the later versions can extend it.
    virtual HRESULT STDMETHODCALLTYPE RemoveWebResourceRequestedFilter(LPCWSTR uri, WebResourceContext context) = 0;  // 58
    // Slots 59 and 60 end this version, so the first method of an interface derived from it falls
    // in slot 61. Leaving these two out would shift every later interface by two.
    virtual HRESULT STDMETHODCALLTYPE add_WindowCloseRequested(UnusedHandler*, EventToken*) = 0;                    // 59
    virtual HRESULT STDMETHODCALLTYPE remove_WindowCloseRequested(EventToken) = 0;                                  // 60
};

// The runtime's own entry point, exported by EmbeddedBrowserWebView.dll
// inside the installed runtime's folder; looked up by name.
using CreateWebViewEnvironmentWithOptionsInternal = HRESULT(STDAPICALLTYPE*)(
    bool check_running_instance, int runtime_type, PCWSTR user_data_folder, IUnknown* environment_options,
    ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* environment_created_handler);
// Passed as runtime_type by WebViewHost::create_environment, to go with a library taken from an
// installed runtime's folder. It is an int because the entry point's parameter is one.
inline constexpr int runtime_type_installed = 0;

}  // namespace kavri::shell::win32::webview2
