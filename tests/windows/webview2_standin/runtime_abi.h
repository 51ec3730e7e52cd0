/*
 * Fixes the binary contract between host and runtime: a call travels by vtable slot, not by name.
 * IUnknown takes slots 0 to 2, so an interface's own methods start at 3, and later versions append
 * to earlier ones. Control runs from Environment to Controller to WebView to Settings; host
 * handlers then receive the argument objects. The linker cannot notice a disagreement, so method
 * order, parameter sizes and calling convention must stay as they are. A virtual destructor or an
 * overloaded name would also disturb the slots.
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

// Same layout as the platform's EventRegistrationToken, one 64-bit integer. The remove methods
// take it by value, so a change of size would change how the argument is passed.
struct Token {
    std::int64_t value;
};

// {Data1, Data2, Data3, Data4}
inline constexpr GUID iid_unknown{0x00000000, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// An id stands for one frozen slot layout. QueryInterface compares all 16 bytes, so a mistyped
// digit still builds and shows up at run time as E_NOINTERFACE. Being inline constexpr, each id
// can sit in a header included by many sources without duplicate definitions.
inline constexpr GUID iid_environment{0xb96d755e, 0x0319, 0x4e92, {0xa2, 0x96, 0x23, 0x43, 0x6f, 0x46, 0xa1, 0xfc}};
inline constexpr GUID iid_controller{0x4d00c0d1, 0x9434, 0x4eb6, {0x80, 0x78, 0x86, 0x97, 0xa5, 0x60, 0x33, 0x4f}};
inline constexpr GUID iid_web_view{0x76eceacb, 0x0462, 0x4d94, {0xac, 0x83, 0x42, 0x3a, 0x67, 0x93, 0x77, 0x5e}};
inline constexpr GUID iid_settings{0xe562e4f0, 0xd7fa, 0x43ac, {0x8d, 0x71, 0xc0, 0x51, 0x50, 0x49, 0x9f, 0x00}};
inline constexpr GUID iid_message_args{0x0f99a40c, 0xe962, 0x4207, {0x9e, 0x92, 0xe3, 0xd5, 0x42, 0xef, 0xf8, 0x49}};
// The argument object and the request and response it leads to have separate ids, because they are
// separate COM objects with their own reference counts.
inline constexpr GUID iid_resource_args{0x453e667f, 0x12c7, 0x49d4, {0xbe, 0x6d, 0xdd, 0xbe, 0x79, 0x56, 0xf5, 0x7a}};
inline constexpr GUID iid_request{0x97055cd4, 0x512c, 0x4264, {0x8b, 0x5f, 0xe3, 0xf4, 0x46, 0xce, 0xa6, 0xa5}};
inline constexpr GUID iid_response{0xaafcc94f, 0xfa27, 0x48fd, {0x97, 0xdf, 0x83, 0x0e, 0xf7, 0x5a, 0xae, 0xc9}};
inline constexpr GUID iid_request_headers{0xe86cac0e, 0x5523, 0x465c, {0xb5, 0x36, 0x8f, 0xb9, 0xfc, 0x8c, 0x8c, 0x60}};
inline constexpr GUID iid_response_headers{0x03c5ff5a, 0x9b45, 0x4a88, {0x88, 0x1c, 0x89, 0xa9, 0xf3, 0x28, 0x61, 0x9c}};
inline constexpr GUID iid_navigation_args{0x5b495469, 0xe119, 0x438a, {0x9b, 0x18, 0x76, 0x04, 0xf2, 0x5f, 0x2e, 0x49}};
inline constexpr GUID iid_new_window_args{0x34acb11c, 0xfc37, 0x4418, {0x91, 0x32, 0xf9, 0xc2, 0x1d, 0x1e, 0xaf, 0xb9}};
inline constexpr GUID iid_deferral{0xc10e7f7b, 0xb585, 0x46f0, {0xa6, 0x23, 0x8b, 0xef, 0xbf, 0x3e, 0x4e, 0xe0}};
// Two ids, one layout: ProcessFailedArgs2 starts with the first version's method, so the same
// pointer can answer both.
inline constexpr GUID iid_process_failed_args{0x8155a9a4, 0x1474, 0x4a86, {0x8c, 0xae, 0x15, 0x1b, 0x0f, 0xa6, 0xb8, 0xca}};
inline constexpr GUID iid_process_failed_args2{0x4dab9422, 0x46fa, 0x4c3e, {0xa5, 0xd2, 0x41, 0xd2, 0x07, 0x1d, 0x36, 0x80}};
// The later versions, each answered by QueryInterface on the same object.
inline constexpr GUID iid_settings2{0xee9a0f68, 0xf46c, 0x4e32, {0xac, 0x23, 0xef, 0x8c, 0xac, 0x22, 0x4d, 0x2a}};
inline constexpr GUID iid_settings3{0xfdb5ab74, 0xaf33, 0x4854, {0x84, 0xf0, 0x0a, 0x63, 0x1d, 0xeb, 0x5e, 0xba}};
inline constexpr GUID iid_settings4{0xcb56846c, 0x4168, 0x4d53, {0xb0, 0x4f, 0x03, 0xb6, 0xd6, 0x79, 0x6f, 0xf2}};
inline constexpr GUID iid_settings5{0x183e7052, 0x1d03, 0x43a0, {0xab, 0x99, 0x98, 0xe0, 0x43, 0xb6, 0x6b, 0x39}};
inline constexpr GUID iid_settings6{0x11cb3acd, 0x9bc8, 0x43b8, {0x83, 0xbf, 0xf4, 0x07, 0x53, 0x71, 0x4f, 0x87}};
// Versions 2 to 11 add slots at the end and leave earlier ones in place, so a single WebView11
// vtable can answer this id and those below. A host may ask for a middle version directly, which
// is why the intermediate ids are needed as well as the last.
inline constexpr GUID iid_web_view2{0x9e8f0cf8, 0xe670, 0x4b5e, {0xb2, 0xbc, 0x73, 0xe0, 0x61, 0xe3, 0x18, 0x4c}};
inline constexpr GUID iid_web_view3{0xa0d6df20, 0x3b92, 0x416d, {0xaa, 0x0c, 0x43, 0x7a, 0x9c, 0x72, 0x78, 0x57}};
inline constexpr GUID iid_web_view4{0x20d02d59, 0x6df2, 0x42dc, {0xbd, 0x06, 0xf9, 0x8a, 0x69, 0x4b, 0x13, 0x02}};
inline constexpr GUID iid_web_view5{0xbedb11b8, 0xd63c, 0x11eb, {0xb8, 0xbc, 0x02, 0x42, 0xac, 0x13, 0x00, 0x03}};
inline constexpr GUID iid_web_view6{0x499aadac, 0xd92c, 0x4589, {0x8a, 0x75, 0x11, 0x1b, 0xfc, 0x16, 0x77, 0x95}};
inline constexpr GUID iid_web_view7{0x79c24d83, 0x09a3, 0x45ae, {0x94, 0x18, 0x48, 0x7f, 0x32, 0xa5, 0x87, 0x40}};
inline constexpr GUID iid_web_view8{0xe9632730, 0x6e1e, 0x43ab, {0xb7, 0xb8, 0x7b, 0x2c, 0x9e, 0x62, 0xe0, 0x94}};
inline constexpr GUID iid_web_view9{0x4d7b2eab, 0x9fdc, 0x468d, {0xb9, 0x98, 0xa9, 0x26, 0x0b, 0x5e, 0xd6, 0x51}};
inline constexpr GUID iid_web_view10{0xb1690564, 0x6f5a, 0x4983, {0x8e, 0x48, 0x31, 0xd1, 0x14, 0x3f, 0xec, 0xdb}};
inline constexpr GUID iid_web_view11{0x0be78e56, 0xc193, 0x4051, {0xb9, 0x43, 0x23, 0xb4, 0x60, 0xc0, 0x8b, 0xdb}};
// Both ids can be answered with a Controller3 pointer; a host that asked for version 2 simply
// stops at slot 27.
inline constexpr GUID iid_controller2{0xc979903e, 0xd4ca, 0x4228, {0x92, 0xeb, 0x47, 0xee, 0x3f, 0xa9, 0x6e, 0xab}};
inline constexpr GUID iid_controller3{0xf9614724, 0x5d2b, 0x41dc, {0xae, 0xf7, 0x73, 0xd6, 0x2b, 0x51, 0x54, 0x3b}};
// The four context menu ids belong to different objects: the event argument, the list of items, a
// single item and the description of what was clicked.
inline constexpr GUID iid_context_menu_args{0xa1d309ee, 0xc03f, 0x11eb, {0x85, 0x29, 0x02, 0x42, 0xac, 0x13, 0x00, 0x03}};
inline constexpr GUID iid_context_menu_items{0xf562a2f5, 0xc415, 0x45cf, {0xb9, 0x09, 0xd4, 0xb7, 0xc1, 0xe2, 0x76, 0xd3}};
inline constexpr GUID iid_context_menu_item{0x7aed49e3, 0xa93f, 0x497a, {0x81, 0x1c, 0x74, 0x9c, 0x6b, 0x6b, 0x6c, 0x65}};
inline constexpr GUID iid_context_menu_target{0xb8611d99, 0xeed6, 0x4f3f, {0x90, 0x2c, 0xa1, 0x98, 0x50, 0x2a, 0xd4, 0x72}};
inline constexpr GUID iid_accelerator_key_args{0x9f760f8a, 0xfb79, 0x42be, {0x99, 0x90, 0x7b, 0x56, 0x90, 0x0f, 0xa9, 0xc7}};

// Handlers the host implements. Every one has Invoke in slot 3; the two
// shapes below cover all of them (event: sender and args; completion: an
// error code and a result).
struct EventHandler : IUnknown {
    // A handler calls slots on args directly, without QueryInterface, so the pointer passed must
    // already be to the interface that the event promises. IUnknown* works as the declared type
    // because interface pointers have the same size.
    virtual HRESULT STDMETHODCALLTYPE Invoke(IUnknown* sender, IUnknown* args) = 0;
};
struct CompletedHandler : IUnknown {
    // The error code has to be tested before the result, which may be null after a failure. A
    // handler that will run after the call that supplied it has returned must be kept alive with
    // AddRef until Invoke is done.
    virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT error_code, IUnknown* result) = 0;
};
struct ScriptCompletedHandler : IUnknown {
    // Here the second argument is text, not a COM object. Calling it through CompletedHandler
    // would treat the characters as an interface pointer, so this shape needs its own type.
    virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT error_code, LPCWSTR id) = 0;
};

struct Environment : IUnknown {
    // Creation finishes later: the returned HRESULT says whether the request was accepted, and the
    // controller arrives through the handler's Invoke.
    virtual HRESULT STDMETHODCALLTYPE CreateCoreWebView2Controller(HWND parent, CompletedHandler* handler) = 0;
    // Headers come as one block of text with a line for each header, so "Content-Type: text/html",
    // a line break and "Cache-Control: no-store" make two headers. The content stream is reference
    // counted, and whoever keeps it past this call needs a reference of its own.
    virtual HRESULT STDMETHODCALLTYPE CreateWebResourceResponse(IStream* content, int status, LPCWSTR reason,
                                                                LPCWSTR headers, IUnknown** response) = 0;
    // By COM convention the callee allocates a returned string with CoTaskMemAlloc and the caller
    // frees it with CoTaskMemFree. This applies to the other LPWSTR* getters too, so a pointer
    // into a std::wstring's buffer must not be returned.
    virtual HRESULT STDMETHODCALLTYPE get_BrowserVersionString(LPWSTR* version) = 0;
    // The pattern for the events below: add stores the handler and writes a token, and remove
    // takes that token back. A host with several handlers on one event tells them apart by token
    // alone.
    virtual HRESULT STDMETHODCALLTYPE add_NewBrowserVersionAvailable(EventHandler* handler, Token* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_NewBrowserVersionAvailable(Token token) = 0;
};

// The 23 methods fill slots 3 to 25, which is why version 2 can begin at 26. Inserting one here
// would move the later versions as well.
struct Controller : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_IsVisible(BOOL* visible) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_IsVisible(BOOL visible) = 0;
    // A RECT holds edges, not a size: an 800 by 600 view placed at (10, 20) is {10, 20, 810, 620}.
    virtual HRESULT STDMETHODCALLTYPE get_Bounds(RECT* bounds) = 0;
    // The rectangle is passed by value. On x64 its 16 bytes travel as a hidden pointer to a copy,
    // on x86 they lie on the stack; declaring a RECT* would match the first by luck and break the
    // second.
    virtual HRESULT STDMETHODCALLTYPE put_Bounds(RECT bounds) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ZoomFactor(double* zoom) = 0;
    // On x64 a double travels in a floating-point register, so an integer type declared on either
    // side would read an unrelated register.
    virtual HRESULT STDMETHODCALLTYPE put_ZoomFactor(double zoom) = 0;
    virtual HRESULT STDMETHODCALLTYPE add_ZoomFactorChanged(EventHandler* handler, Token* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_ZoomFactorChanged(Token token) = 0;
    // Sets in one call what put_Bounds and put_ZoomFactor set in two, which avoids a layout with
    // the new size and the old zoom in between.
    virtual HRESULT STDMETHODCALLTYPE SetBoundsAndZoomFactor(RECT bounds, double zoom) = 0;
    // The reason is an enum in the host's header and a plain int here; both are 32 bits wide. See
    // move_focus_programmatic at the end.
    virtual HRESULT STDMETHODCALLTYPE MoveFocus(int reason) = 0;
    virtual HRESULT STDMETHODCALLTYPE add_MoveFocusRequested(EventHandler* handler, Token* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_MoveFocusRequested(Token token) = 0;
    virtual HRESULT STDMETHODCALLTYPE add_GotFocus(EventHandler* handler, Token* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_GotFocus(Token token) = 0;
    virtual HRESULT STDMETHODCALLTYPE add_LostFocus(EventHandler* handler, Token* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_LostFocus(Token token) = 0;
    // Slots 19 and 20. This event belongs to the controller, not the web view, and its args follow
    // the AcceleratorKeyArgs layout.
    virtual HRESULT STDMETHODCALLTYPE add_AcceleratorKeyPressed(EventHandler* handler, Token* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_AcceleratorKeyPressed(Token token) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ParentWindow(HWND* parent) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_ParentWindow(HWND parent) = 0;
    virtual HRESULT STDMETHODCALLTYPE NotifyParentWindowPositionChanged() = 0;
    // Closing is separate from reference counting: a host still has to release the controller and
    // web view pointers it holds.
    virtual HRESULT STDMETHODCALLTYPE Close() = 0;
    // Last slot of the first version: 3 plus the 22 methods before it gives 25. By COM convention
    // the pointer written out carries a reference that the caller releases.
    virtual HRESULT STDMETHODCALLTYPE get_CoreWebView2(IUnknown** web_view) = 0;
};

// Controller versions 2 and 3, flat over the first: slots 26-27, then 28-35.
struct Controller3 : Controller {
    virtual HRESULT STDMETHODCALLTYPE get_DefaultBackgroundColor(UINT32* color) = 0;     // 26
    // Stands for a four-byte struct whose first byte is alpha. Windows is little-endian, so alpha
    // ends up in the low byte: A=FF, R=11, G=22, B=33 arrives as 0x332211FF, not as 0xFF112233.
    virtual HRESULT STDMETHODCALLTYPE put_DefaultBackgroundColor(UINT32 color) = 0;      // 27: four bytes A, R, G, B
    // Version 3 starts here. A host holding a version 2 pointer knows the slots up to 27 and has
    // to query for iid_controller3 before calling this.
    virtual HRESULT STDMETHODCALLTYPE get_RasterizationScale(double* scale) = 0;         // 28
    virtual HRESULT STDMETHODCALLTYPE put_RasterizationScale(double scale) = 0;          // 29
    virtual HRESULT STDMETHODCALLTYPE get_ShouldDetectMonitorScaleChanges(BOOL* value) = 0;  // 30
    virtual HRESULT STDMETHODCALLTYPE put_ShouldDetectMonitorScaleChanges(BOOL value) = 0;   // 31
    virtual HRESULT STDMETHODCALLTYPE add_RasterizationScaleChanged(EventHandler* h, Token* t) = 0;  // 32
    virtual HRESULT STDMETHODCALLTYPE remove_RasterizationScaleChanged(Token t) = 0;     // 33
    // The mode says how the numbers given to put_Bounds are to be read, as raw pixels or scaled by
    // the rasterization scale, so the same rectangle can mean two sizes.
    virtual HRESULT STDMETHODCALLTYPE get_BoundsMode(int* mode) = 0;                     // 34
    virtual HRESULT STDMETHODCALLTYPE put_BoundsMode(int mode) = 0;                      // 35
};

// The 58 methods run from slot 3 to slot 60. The trailing numbers are the contract itself: a host
// calls by them, so they must still match after an edit.
struct WebView : IUnknown {
    // The caller uses the result as a settings interface at once, so the object stored must have
    // the Settings layout from slot 3 on, although the type says IUnknown.
    virtual HRESULT STDMETHODCALLTYPE get_Settings(IUnknown** settings) = 0;             // 3
    virtual HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* uri) = 0;                       // 4
    virtual HRESULT STDMETHODCALLTYPE Navigate(LPCWSTR uri) = 0;                         // 5
    virtual HRESULT STDMETHODCALLTYPE NavigateToString(LPCWSTR html) = 0;                // 6
    // Its handler receives a NavigationArgs object, on which put_Cancel can stop the navigation.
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
    // The argument has the first version's id; a host that wants the reason or the exit code
    // queries it for iid_process_failed_args2.
    virtual HRESULT STDMETHODCALLTYPE add_ProcessFailed(EventHandler* h, Token* t) = 0;            // 25
    virtual HRESULT STDMETHODCALLTYPE remove_ProcessFailed(Token t) = 0;                            // 26
    // The script is registered now and runs in documents created later. The handler receives the
    // id that RemoveScriptToExecuteOnDocumentCreated needs, so a host that drops it cannot take
    // the script out again.
    virtual HRESULT STDMETHODCALLTYPE AddScriptToExecuteOnDocumentCreated(LPCWSTR script,
                                                                          ScriptCompletedHandler* handler) = 0;  // 27
    virtual HRESULT STDMETHODCALLTYPE RemoveScriptToExecuteOnDocumentCreated(LPCWSTR id) = 0;       // 28
    // Invoke cannot be reached through a plain IUnknown. An implementation that wants to report
    // the result has to call through a type of the right shape, here an HRESULT and a string, as
    // in ScriptCompletedHandler.
    virtual HRESULT STDMETHODCALLTYPE ExecuteScript(LPCWSTR script, IUnknown* handler) = 0;         // 29
    // This completion handler's Invoke takes an error code alone, so none of the handler structs
    // above describes it and the pointer stays untyped.
    virtual HRESULT STDMETHODCALLTYPE CapturePreview(int format, IStream* stream, IUnknown* handler) = 0;  // 30
    virtual HRESULT STDMETHODCALLTYPE Reload() = 0;                                                 // 31
    // Takes text that is already JSON and reaches the page as the parsed value, while
    // PostWebMessageAsString delivers its text unparsed. Sending {"a":1} gives the page an object
    // by the first and a seven-character string by the second.
    virtual HRESULT STDMETHODCALLTYPE PostWebMessageAsJson(LPCWSTR json) = 0;                       // 32
    virtual HRESULT STDMETHODCALLTYPE PostWebMessageAsString(LPCWSTR text) = 0;                     // 33
    // Delivers messages from the page as MessageArgs, the opposite direction to the two Post
    // methods above.
    virtual HRESULT STDMETHODCALLTYPE add_WebMessageReceived(EventHandler* h, Token* t) = 0;       // 34
    virtual HRESULT STDMETHODCALLTYPE remove_WebMessageReceived(Token t) = 0;                       // 35
    virtual HRESULT STDMETHODCALLTYPE CallDevToolsProtocolMethod(LPCWSTR method, LPCWSTR parameters,
                                                                 IUnknown* handler) = 0;            // 36
    virtual HRESULT STDMETHODCALLTYPE get_BrowserProcessId(UINT32* id) = 0;                         // 37
    // BOOL is a four-byte int. Declaring the out parameter as bool* would fill one byte and leave
    // three with whatever the caller had there.
    virtual HRESULT STDMETHODCALLTYPE get_CanGoBack(BOOL* value) = 0;                               // 38
    virtual HRESULT STDMETHODCALLTYPE get_CanGoForward(BOOL* value) = 0;                            // 39
    virtual HRESULT STDMETHODCALLTYPE GoBack() = 0;                                                 // 40
    virtual HRESULT STDMETHODCALLTYPE GoForward() = 0;                                              // 41
    virtual HRESULT STDMETHODCALLTYPE GetDevToolsProtocolEventReceiver(LPCWSTR name, IUnknown** receiver) = 0;  // 42
    virtual HRESULT STDMETHODCALLTYPE Stop() = 0;                                                   // 43
    // The handler's argument follows NewWindowArgs, where the host can supply a web view, mark the
    // request handled or take a deferral.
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
    // Adding a handler is not enough to receive requests: the event is raised for addresses that
    // match a filter, so a host also needs AddWebResourceRequestedFilter.
    virtual HRESULT STDMETHODCALLTYPE add_WebResourceRequested(EventHandler* h, Token* t) = 0;     // 55
    virtual HRESULT STDMETHODCALLTYPE remove_WebResourceRequested(Token t) = 0;                     // 56
    virtual HRESULT STDMETHODCALLTYPE AddWebResourceRequestedFilter(LPCWSTR uri, int context) = 0;  // 57
    // A filter is identified by its address pattern and context together, so removal needs the
    // same pair that was added.
    virtual HRESULT STDMETHODCALLTYPE RemoveWebResourceRequestedFilter(LPCWSTR uri, int context) = 0;  // 58
    virtual HRESULT STDMETHODCALLTYPE add_WindowCloseRequested(EventHandler* h, Token* t) = 0;     // 59
    // Slot 60 closes the first version. New methods belong in the later struct, as one added here
    // would push slot 61 and all after it.
    virtual HRESULT STDMETHODCALLTYPE remove_WindowCloseRequested(Token t) = 0;                     // 60
};

// The web view's versions 2 to 11, flat over the first: every slot up to
// 101, most of them never called by a host here.
struct WebView11 : WebView {
    // Version 2 covers slots 61 to 67. From here on the marks between versions are not visible in
    // the struct, so the slot numbers are the guide to which id a host must hold.
    virtual HRESULT STDMETHODCALLTYPE add_WebResourceResponseReceived(EventHandler* h, Token* t) = 0;  // 61
    virtual HRESULT STDMETHODCALLTYPE remove_WebResourceResponseReceived(Token t) = 0;                  // 62
    virtual HRESULT STDMETHODCALLTYPE NavigateWithWebResourceRequest(IUnknown* request) = 0;            // 63
    virtual HRESULT STDMETHODCALLTYPE add_DOMContentLoaded(EventHandler* h, Token* t) = 0;             // 64
    virtual HRESULT STDMETHODCALLTYPE remove_DOMContentLoaded(Token t) = 0;                             // 65
    virtual HRESULT STDMETHODCALLTYPE get_CookieManager(IUnknown** manager) = 0;                        // 66
    virtual HRESULT STDMETHODCALLTYPE get_Environment(IUnknown** environment) = 0;                      // 67
    // Version 3 begins at this slot and ends at 72. The handler is untyped, so its Invoke needs a
    // matching type before it can be called.
    virtual HRESULT STDMETHODCALLTYPE TrySuspend(IUnknown* handler) = 0;                                // 68
    virtual HRESULT STDMETHODCALLTYPE Resume() = 0;                                                     // 69
    virtual HRESULT STDMETHODCALLTYPE get_IsSuspended(BOOL* value) = 0;                                 // 70
    // Unnamed parameters still count: the two strings and the int fix the stack size that a 32-bit
    // __stdcall callee removes on return.
    virtual HRESULT STDMETHODCALLTYPE SetVirtualHostNameToFolderMapping(LPCWSTR, LPCWSTR, int) = 0;     // 71
    virtual HRESULT STDMETHODCALLTYPE ClearVirtualHostNameToFolderMapping(LPCWSTR) = 0;                 // 72
    // Version 4 takes slots 73 to 76, then versions 5, 6 and 7 are short: 77 and 78, 79, and 80.
    virtual HRESULT STDMETHODCALLTYPE add_FrameCreated(EventHandler* h, Token* t) = 0;                 // 73
    virtual HRESULT STDMETHODCALLTYPE remove_FrameCreated(Token t) = 0;                                 // 74
    virtual HRESULT STDMETHODCALLTYPE add_DownloadStarting(EventHandler* h, Token* t) = 0;             // 75
    virtual HRESULT STDMETHODCALLTYPE remove_DownloadStarting(Token t) = 0;                             // 76
    virtual HRESULT STDMETHODCALLTYPE add_ClientCertificateRequested(EventHandler* h, Token* t) = 0;   // 77
    virtual HRESULT STDMETHODCALLTYPE remove_ClientCertificateRequested(Token t) = 0;                   // 78
    virtual HRESULT STDMETHODCALLTYPE OpenTaskManagerWindow() = 0;                                      // 79
    virtual HRESULT STDMETHODCALLTYPE PrintToPdf(LPCWSTR, IUnknown*, IUnknown*) = 0;                    // 80
    // Version 8 spans 81 to 87. Muting has a setter, but audio playback is something the page
    // does, so it has just a getter and a change event.
    virtual HRESULT STDMETHODCALLTYPE add_IsMutedChanged(EventHandler* h, Token* t) = 0;               // 81
    virtual HRESULT STDMETHODCALLTYPE remove_IsMutedChanged(Token t) = 0;                               // 82
    virtual HRESULT STDMETHODCALLTYPE get_IsMuted(BOOL* value) = 0;                                     // 83
    virtual HRESULT STDMETHODCALLTYPE put_IsMuted(BOOL value) = 0;                                      // 84
    virtual HRESULT STDMETHODCALLTYPE add_IsDocumentPlayingAudioChanged(EventHandler* h, Token* t) = 0;  // 85
    virtual HRESULT STDMETHODCALLTYPE remove_IsDocumentPlayingAudioChanged(Token t) = 0;                // 86
    virtual HRESULT STDMETHODCALLTYPE get_IsDocumentPlayingAudio(BOOL* value) = 0;                      // 87
    // Version 9 spans slots 88 to 96, all about the default download dialog.
    virtual HRESULT STDMETHODCALLTYPE add_IsDefaultDownloadDialogOpenChanged(EventHandler* h, Token* t) = 0;  // 88
    virtual HRESULT STDMETHODCALLTYPE remove_IsDefaultDownloadDialogOpenChanged(Token t) = 0;           // 89
    virtual HRESULT STDMETHODCALLTYPE get_IsDefaultDownloadDialogOpen(BOOL* value) = 0;                 // 90
    virtual HRESULT STDMETHODCALLTYPE OpenDefaultDownloadDialog() = 0;                                  // 91
    virtual HRESULT STDMETHODCALLTYPE CloseDefaultDownloadDialog() = 0;                                 // 92
    virtual HRESULT STDMETHODCALLTYPE get_DefaultDownloadDialogCornerAlignment(int* value) = 0;         // 93
    virtual HRESULT STDMETHODCALLTYPE put_DefaultDownloadDialogCornerAlignment(int value) = 0;          // 94
    virtual HRESULT STDMETHODCALLTYPE get_DefaultDownloadDialogMargin(POINT* value) = 0;                // 95
    // A POINT is eight bytes, so on x64 it travels in a register, unlike the 16-byte RECT of
    // put_Bounds. It must stay by value here and a pointer in the getter.
    virtual HRESULT STDMETHODCALLTYPE put_DefaultDownloadDialogMargin(POINT value) = 0;                 // 96
    virtual HRESULT STDMETHODCALLTYPE add_BasicAuthenticationRequested(EventHandler* h, Token* t) = 0;  // 97
    virtual HRESULT STDMETHODCALLTYPE remove_BasicAuthenticationRequested(Token t) = 0;                 // 98
    // Version 11 begins here, after version 10 used 97 and 98. It takes one string more than
    // CallDevToolsProtocolMethod in slot 36, the session id, so the two cannot share a
    // declaration.
    virtual HRESULT STDMETHODCALLTYPE CallDevToolsProtocolMethodForSession(LPCWSTR, LPCWSTR, LPCWSTR,
                                                                           IUnknown*) = 0;              // 99
    // The handler receives a ContextMenuArgs object. A host needs iid_web_view11 to reach this
    // slot.
    virtual HRESULT STDMETHODCALLTYPE add_ContextMenuRequested(EventHandler* h, Token* t) = 0;         // 100
    virtual HRESULT STDMETHODCALLTYPE remove_ContextMenuRequested(Token t) = 0;                         // 101
};

// Nine settings, each a getter followed by its setter. Counting pairs from 0, the getter of pair n
// is slot 3 + 2n: AreDevToolsEnabled is pair 4, so its getter is 11 and its setter 12. Swapping a
// pair would make a call treat a flag as an address.
struct Settings : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_IsScriptEnabled(BOOL* v) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_IsScriptEnabled(BOOL v) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsWebMessageEnabled(BOOL* v) = 0;
    // Slot 6. The setting governs messages between host and page, so turning it off affects the
    // web view's Post methods and its WebMessageReceived event.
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

// Settings versions 2 to 6, flat over the first: slots 21 to 32.
struct Settings6 : Settings {
    // Version 2 adds this pair and version 3 the next. A string getter hands over memory the
    // caller frees, whereas the setter's text belongs to the caller and must be copied if it is to
    // be kept.
    virtual HRESULT STDMETHODCALLTYPE get_UserAgent(LPWSTR* v) = 0;                        // 21
    virtual HRESULT STDMETHODCALLTYPE put_UserAgent(LPCWSTR v) = 0;                        // 22
    virtual HRESULT STDMETHODCALLTYPE get_AreBrowserAcceleratorKeysEnabled(BOOL* v) = 0;   // 23
    virtual HRESULT STDMETHODCALLTYPE put_AreBrowserAcceleratorKeysEnabled(BOOL v) = 0;    // 24
    // Version 4 is the one that adds two settings, slots 25 to 28. Version 5 then has 29 and 30,
    // and version 6 has 31 and 32.
    virtual HRESULT STDMETHODCALLTYPE get_IsPasswordAutosaveEnabled(BOOL* v) = 0;          // 25
    virtual HRESULT STDMETHODCALLTYPE put_IsPasswordAutosaveEnabled(BOOL v) = 0;           // 26
    virtual HRESULT STDMETHODCALLTYPE get_IsGeneralAutofillEnabled(BOOL* v) = 0;           // 27
    virtual HRESULT STDMETHODCALLTYPE put_IsGeneralAutofillEnabled(BOOL v) = 0;            // 28
    virtual HRESULT STDMETHODCALLTYPE get_IsPinchZoomEnabled(BOOL* v) = 0;                 // 29
    virtual HRESULT STDMETHODCALLTYPE put_IsPinchZoomEnabled(BOOL v) = 0;                  // 30
    virtual HRESULT STDMETHODCALLTYPE get_IsSwipeNavigationEnabled(BOOL* v) = 0;           // 31
    virtual HRESULT STDMETHODCALLTYPE put_IsSwipeNavigationEnabled(BOOL v) = 0;            // 32
};

// Three getters and no setter: a host can read a message but has no way to answer through this
// object.
struct MessageArgs : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_WebMessageAsJson(LPWSTR* value) = 0;
    // Can fail in normal use. A page may post an object or a number, for which there is no string
    // form, so a host must check the HRESULT and fall back on the JSON.
    virtual HRESULT STDMETHODCALLTYPE TryGetWebMessageAsString(LPWSTR* value) = 0;
};

// The response starts out unset and the host supplies it through put_Response in slot 5. Without a
// response the request is left to take its ordinary course.
struct ResourceArgs : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Request(IUnknown** request) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Response(IUnknown** response) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Response(IUnknown* response) = 0;
    // Lets a host answer after its handler has returned: it takes the deferral, sets the response
    // later and then calls Complete. Calling Complete first would end the wait before the response
    // is there.
    virtual HRESULT STDMETHODCALLTYPE GetDeferral(IUnknown** deferral) = 0;
    // An int in place of the resource kind enum, the same kind of value that the filter methods
    // take as context.
    virtual HRESULT STDMETHODCALLTYPE get_ResourceContext(int* context) = 0;
};

// Getter and setter alternate through slot 8, and the headers in slot 9 have no setter: they are
// changed through the returned object.
struct Request : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Uri(LPCWSTR uri) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Method(LPWSTR* method) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Method(LPCWSTR method) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Content(IStream** content) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Content(IStream* content) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Headers(IUnknown** headers) = 0;
};

// The headers sit between the content and the status, so the getter and setter pairs are not
// evenly spaced: get_Headers is slot 5, get_StatusCode 6 and put_StatusCode 7.
struct Response : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Content(IStream** content) = 0;
    // Replaces the stream. Whoever stores the new pointer has to take a reference and release the
    // previous one.
    virtual HRESULT STDMETHODCALLTYPE put_Content(IStream* content) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Headers(IUnknown** headers) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_StatusCode(int* status) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_StatusCode(int status) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ReasonPhrase(LPWSTR* reason) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_ReasonPhrase(LPCWSTR reason) = 0;
};

// Similar to ResponseHeaders but not interchangeable. GetHeader is slot 3 here and slot 5 there,
// so a pointer of the wrong kind would run a different method.
struct RequestHeaders : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetHeader(LPCWSTR name, LPWSTR* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetHeaders(LPCWSTR name, IUnknown** iterator) = 0;
    virtual HRESULT STDMETHODCALLTYPE Contains(LPCWSTR name, BOOL* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetHeader(LPCWSTR name, LPCWSTR value) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveHeader(LPCWSTR name) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetIterator(IUnknown** iterator) = 0;
};

// Appending adds a line beside an existing one of the same name, where SetHeader on a request
// replaces it. That is why GetHeaders exists, to go through several values.
struct ResponseHeaders : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE AppendHeader(LPCWSTR name, LPCWSTR value) = 0;
    virtual HRESULT STDMETHODCALLTYPE Contains(LPCWSTR name, BOOL* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetHeader(LPCWSTR name, LPWSTR* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetHeaders(LPCWSTR name, IUnknown** iterator) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetIterator(IUnknown** iterator) = 0;
};

// Everything but put_Cancel in slot 8 reads. The id in slot 9 is 64 bits wide, so it needs a
// UINT64 and not an int on both sides.
struct NavigationArgs : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsRedirected(BOOL* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_RequestHeaders(IUnknown** headers) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Cancel(BOOL* cancel) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Cancel(BOOL cancel) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_NavigationId(UINT64* id) = 0;
};

// The setters in slots 4 and 6 come before their getters, the reverse of NavigationArgs. Putting
// them in the usual order would make a host's put_Handled(TRUE) arrive as a getter asked to write
// to address 1.
struct NewWindowArgs : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_NewWindow(IUnknown* web_view) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_NewWindow(IUnknown** web_view) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Handled(BOOL handled) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Handled(BOOL* handled) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* value) = 0;
    // Needed when the new web view takes time to create: the host holds the deferral, sets
    // NewWindow once it exists and then completes.
    virtual HRESULT STDMETHODCALLTYPE GetDeferral(IUnknown** deferral) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_WindowFeatures(IUnknown** features) = 0;
};

// One method in slot 3, shared by the events that can be answered late.
struct Deferral : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Complete() = 0;
};

// The flat second version: slot 3 is the first version's only method.
struct ProcessFailedArgs2 : IUnknown {
    // Kinds are the process_failed constants at the end. A host that knows just the first version
    // stops at this slot.
    virtual HRESULT STDMETHODCALLTYPE get_ProcessFailedKind(int* kind) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Reason(int* reason) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ExitCode(int* code) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ProcessDescription(LPWSTR* description) = 0;
    // Returns a collection object, not an array, so a caller walks it through further interface
    // calls.
    virtual HRESULT STDMETHODCALLTYPE get_FrameInfosForFailedProcess(IUnknown** frames) = 0;
};

// The context menu's objects. Here each setter comes before its getter.
struct ContextMenuArgs : IUnknown {
    // The returned list is live: a host changes the menu by inserting or removing items in it.
    virtual HRESULT STDMETHODCALLTYPE get_MenuItems(IUnknown** items) = 0;       // 3
    virtual HRESULT STDMETHODCALLTYPE get_ContextMenuTarget(IUnknown** target) = 0;  // 4
    virtual HRESULT STDMETHODCALLTYPE get_Location(POINT* location) = 0;         // 5
    // The setter in slot 6 comes first. The id to put here is an item's get_CommandId value, not
    // its position in the list.
    virtual HRESULT STDMETHODCALLTYPE put_SelectedCommandId(INT32 id) = 0;       // 6
    virtual HRESULT STDMETHODCALLTYPE get_SelectedCommandId(INT32* id) = 0;      // 7
    virtual HRESULT STDMETHODCALLTYPE put_Handled(BOOL handled) = 0;             // 8
    virtual HRESULT STDMETHODCALLTYPE get_Handled(BOOL* handled) = 0;            // 9
    // Keeps the menu request open while a host shows its own menu. The choice and the handled flag
    // have to be set before Complete.
    virtual HRESULT STDMETHODCALLTYPE GetDeferral(IUnknown** deferral) = 0;      // 10
};

struct ContextMenuItems : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Count(UINT32* count) = 0;                        // 3
    // Valid indexes run from 0 to the count minus 1, and the item handed out carries a reference
    // for the caller to release.
    virtual HRESULT STDMETHODCALLTYPE GetValueAtIndex(UINT32 index, IUnknown** item) = 0;  // 4
    // Later items move down by one. With three items, removing index 0 puts the old item 1 at 0,
    // so a loop that removes several should go from the highest index down.
    virtual HRESULT STDMETHODCALLTYPE RemoveValueAtIndex(UINT32 index) = 0;                // 5
    virtual HRESULT STDMETHODCALLTYPE InsertValueAtIndex(UINT32 index, IUnknown* item) = 0;  // 6
};

struct ContextMenuItem : IUnknown {
    // The name is a fixed identifier for code to compare, while the label in slot 4 is the text
    // shown to the user and varies with language.
    virtual HRESULT STDMETHODCALLTYPE get_Name(LPWSTR* value) = 0;                // 3
    virtual HRESULT STDMETHODCALLTYPE get_Label(LPWSTR* value) = 0;               // 4
    virtual HRESULT STDMETHODCALLTYPE get_CommandId(INT32* value) = 0;            // 5
    virtual HRESULT STDMETHODCALLTYPE get_ShortcutKeyDescription(LPWSTR* value) = 0;  // 6
    virtual HRESULT STDMETHODCALLTYPE get_Icon(IStream** value) = 0;              // 7
    // An item may have no icon, so a caller has to allow for a null stream.
    virtual HRESULT STDMETHODCALLTYPE get_Kind(int* value) = 0;                   // 8
    // Decides which other members matter: a separator has nothing to choose, and a submenu has its
    // entries in get_Children.
    virtual HRESULT STDMETHODCALLTYPE put_IsEnabled(BOOL value) = 0;              // 9
    // Enabled and checked both put the setter first, at 9 and 11, unlike the getters above, which
    // have no setter.
    virtual HRESULT STDMETHODCALLTYPE get_IsEnabled(BOOL* value) = 0;             // 10
    virtual HRESULT STDMETHODCALLTYPE put_IsChecked(BOOL value) = 0;              // 11
    virtual HRESULT STDMETHODCALLTYPE get_IsChecked(BOOL* value) = 0;             // 12
    // Leads to another ContextMenuItems object, so menus nest and code that walks them has to
    // recurse.
    virtual HRESULT STDMETHODCALLTYPE get_Children(IUnknown** value) = 0;         // 13
    virtual HRESULT STDMETHODCALLTYPE add_CustomItemSelected(EventHandler* h, Token* t) = 0;  // 14
    virtual HRESULT STDMETHODCALLTYPE remove_CustomItemSelected(Token t) = 0;     // 15
};

// Read-only description of the clicked spot, laid out in slots 3 to 15.
struct ContextMenuTarget : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Kind(int* value) = 0;                   // 3
    virtual HRESULT STDMETHODCALLTYPE get_IsEditable(BOOL* value) = 0;            // 4
    virtual HRESULT STDMETHODCALLTYPE get_IsRequestedForMainFrame(BOOL* value) = 0;  // 5
    virtual HRESULT STDMETHODCALLTYPE get_PageUri(LPWSTR* value) = 0;             // 6
    virtual HRESULT STDMETHODCALLTYPE get_FrameUri(LPWSTR* value) = 0;            // 7
    // The link address, link text, source address and selection come as a flag and then a string.
    // The flag should be read first, since the string has meaning just when the flag is true.
    virtual HRESULT STDMETHODCALLTYPE get_HasLinkUri(BOOL* value) = 0;            // 8
    virtual HRESULT STDMETHODCALLTYPE get_LinkUri(LPWSTR* value) = 0;             // 9
    virtual HRESULT STDMETHODCALLTYPE get_HasLinkText(BOOL* value) = 0;           // 10
    virtual HRESULT STDMETHODCALLTYPE get_LinkText(LPWSTR* value) = 0;            // 11
    virtual HRESULT STDMETHODCALLTYPE get_HasSourceUri(BOOL* value) = 0;          // 12
    virtual HRESULT STDMETHODCALLTYPE get_SourceUri(LPWSTR* value) = 0;           // 13
    virtual HRESULT STDMETHODCALLTYPE get_HasSelection(BOOL* value) = 0;          // 14
    virtual HRESULT STDMETHODCALLTYPE get_SelectionText(LPWSTR* value) = 0;       // 15
};

// Handled is read in slot 7 and written in slot 8, the opposite order to NewWindowArgs and
// ContextMenuArgs, so these lines must not be copied between them.
struct AcceleratorKeyArgs : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_KeyEventKind(int* kind) = 0;            // 3
    // The virtual key identifies the key by meaning; the scan code, which tells the physical key,
    // is inside the lParam.
    virtual HRESULT STDMETHODCALLTYPE get_VirtualKey(UINT* key) = 0;              // 4
    virtual HRESULT STDMETHODCALLTYPE get_KeyEventLParam(INT* lparam) = 0;        // 5
    // The void pointer gives no help with size. The 24 bytes are six 4-byte fields, repeat count,
    // scan code and four BOOLs, so the caller's buffer must have room for them all.
    virtual HRESULT STDMETHODCALLTYPE get_PhysicalKeyStatus(void* status) = 0;    // 6: a 24-byte struct
    virtual HRESULT STDMETHODCALLTYPE get_Handled(BOOL* handled) = 0;             // 7
    virtual HRESULT STDMETHODCALLTYPE put_Handled(BOOL handled) = 0;              // 8
};

inline constexpr int context_menu_target_page = 0;
// Page and command are both 0 but answer different questions, the target's get_Kind and the item's
// get_Kind, so they must not be swapped even though a test would pass.
inline constexpr int context_menu_item_command = 0;
inline constexpr int context_menu_item_separator = 3;
inline constexpr int context_menu_item_submenu = 4;
// Matches the message WM_SYSKEYDOWN, which Windows sends instead of WM_KEYDOWN for a key pressed
// with Alt held, and for F10.
inline constexpr int key_event_system_key_down = 2;

// Zero is a real failure here, not "no failure", so a zeroed variable would read as a browser
// exit.
inline constexpr int process_failed_browser_exited = 0;
inline constexpr int process_failed_render_exited = 1;
// The values are not consecutive because they follow the published enum, whose kinds 2 to 5 have
// no constant here.
inline constexpr int process_failed_gpu_exited = 6;
// The value for MoveFocus when the host's own code moves the focus, as opposed to tabbing in from
// a neighbouring control.
inline constexpr int move_focus_programmatic = 0;

}  // namespace standin
