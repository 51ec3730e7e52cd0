/*
 * Gives C++ code the binary layouts and interface ids it needs to call the WebView2 runtime's COM
 * objects directly; nothing here has a body. A caller passes a type's iid to QueryInterface on an
 * object it already holds and, on success, calls through the returned pointer, where the compiler
 * picks the function by its slot position alone. Events run the other way: a handler object goes
 * in through an add_ method, the runtime calls its Invoke with an args object, and the handler's
 * answers go back through put_ methods on those args. Declaration order, parameter types and
 * struct layouts are therefore all part of the contract.
 */
#pragma once
// Our declarations of the WebView2 interfaces that came after the first
// release: the later settings, web view and controller versions, the context
// menu's objects and the accelerator-key event. A runtime that predates one
// answers E_NOINTERFACE when it is asked for, and the host carries on without
// that feature. The later versions are "flat": each extends the one before,
// so its vtable holds every slot of the earlier ones first; every such slot
// is declared here, called or not (the same rules as webview2_abi.h).

#include "shell/win32/webview2_abi.h"

namespace kavri::shell::win32::webview2 {

// The item and the collection name each other in their methods, and the context menu handler names
// its args type before that type is defined, so these names have to be known up front.
struct ICoreWebView2ContextMenuItem;
struct ICoreWebView2ContextMenuItemCollection;
struct ICoreWebView2ContextMenuTarget;
struct ICoreWebView2ContextMenuRequestedEventArgs;
struct ICoreWebView2Controller;

// ------------------------------------------------------------------ settings

struct ICoreWebView2Settings2 : ICoreWebView2Settings {
    // Each interface here carries its own iid, which hides the inherited one. If a derived type
    // left it out, its name would still compile with the base's iid, QueryInterface would succeed
    // on an older runtime, and a call to a newer slot would read past the end of that runtime's
    // vtable.
    static constexpr GUID iid{0xee9a0f68, 0xf46c, 0x4e32, {0xac, 0x23, 0xef, 0x8c, 0xac, 0x22, 0x4d, 0x2a}};
    // Slots count from 0 and include the three of IUnknown, so 21 means the base settings
    // interface fills 0 to 20. In a 64-bit process the pointer for slot 21 lies 21 * 8 = 168 bytes
    // into the vtable. The returned string follows the COM rule for out strings: the caller frees
    // it with CoTaskMemFree.
    virtual HRESULT STDMETHODCALLTYPE get_UserAgent(LPWSTR*) = 0;   // 21
    virtual HRESULT STDMETHODCALLTYPE put_UserAgent(LPCWSTR) = 0;   // 22
};

struct ICoreWebView2Settings3 : ICoreWebView2Settings2 {
    static constexpr GUID iid{0xfdb5ab74, 0xaf33, 0x4854, {0x84, 0xf0, 0x0a, 0x63, 0x1d, 0xeb, 0x5e, 0xba}};
    // BOOL is a 4-byte int, unlike the 1-byte C++ bool. The runtime writes four bytes through the
    // pointer, so a getter must be given a real BOOL variable and never the address of a bool.
    virtual HRESULT STDMETHODCALLTYPE get_AreBrowserAcceleratorKeysEnabled(BOOL*) = 0;  // 23
    virtual HRESULT STDMETHODCALLTYPE put_AreBrowserAcceleratorKeysEnabled(BOOL) = 0;   // 24
};

struct ICoreWebView2Settings4 : ICoreWebView2Settings3 {
    static constexpr GUID iid{0xcb56846c, 0x4168, 0x4d53, {0xb0, 0x4f, 0x03, 0xb6, 0xd6, 0x79, 0x6f, 0xf2}};
    // Two independent switches share this version, so a runtime that answers this iid has both and
    // one that refuses it has neither.
    virtual HRESULT STDMETHODCALLTYPE get_IsPasswordAutosaveEnabled(BOOL*) = 0;  // 25
    virtual HRESULT STDMETHODCALLTYPE put_IsPasswordAutosaveEnabled(BOOL) = 0;   // 26
    virtual HRESULT STDMETHODCALLTYPE get_IsGeneralAutofillEnabled(BOOL*) = 0;   // 27
    virtual HRESULT STDMETHODCALLTYPE put_IsGeneralAutofillEnabled(BOOL) = 0;    // 28
};

struct ICoreWebView2Settings5 : ICoreWebView2Settings4 {
    static constexpr GUID iid{0x183e7052, 0x1d03, 0x43a0, {0xab, 0x99, 0x98, 0xe0, 0x43, 0xb6, 0x6b, 0x39}};
    virtual HRESULT STDMETHODCALLTYPE get_IsPinchZoomEnabled(BOOL*) = 0;  // 29
    virtual HRESULT STDMETHODCALLTYPE put_IsPinchZoomEnabled(BOOL) = 0;   // 30
};

struct ICoreWebView2Settings6 : ICoreWebView2Settings5 {
    static constexpr GUID iid{0x11cb3acd, 0x9bc8, 0x43b8, {0x83, 0xbf, 0xf4, 0x07, 0x53, 0x71, 0x4f, 0x87}};
    // The highest settings version declared here. Since the chain is linear, a pointer to it also
    // reaches the slots of versions 2 to 5, but a runtime that refuses it may still accept one of
    // those, so a feature should be asked for by the lowest version that has it.
    virtual HRESULT STDMETHODCALLTYPE get_IsSwipeNavigationEnabled(BOOL*) = 0;  // 31
    virtual HRESULT STDMETHODCALLTYPE put_IsSwipeNavigationEnabled(BOOL) = 0;   // 32
};

// ------------------------------------------------- the web view up to _11

struct ICoreWebView2_2 : ICoreWebView2 {
    static constexpr GUID iid{0x9e8f0cf8, 0xe670, 0x4b5e, {0xb2, 0xbc, 0x73, 0xe0, 0x61, 0xe3, 0x18, 0x4c}};
    // UnusedHandler and UnusedObject fill parameters whose real interfaces are not needed. Any
    // interface pointer has the same size and is passed the same way, so the slot keeps its
    // correct signature shape. The token written by an add_ method is what the matching remove_
    // method takes.
    virtual HRESULT STDMETHODCALLTYPE add_WebResourceResponseReceived(UnusedHandler*, EventToken*) = 0;  // 61
    virtual HRESULT STDMETHODCALLTYPE remove_WebResourceResponseReceived(EventToken) = 0;                // 62
    virtual HRESULT STDMETHODCALLTYPE NavigateWithWebResourceRequest(UnusedObject*) = 0;                 // 63
    virtual HRESULT STDMETHODCALLTYPE add_DOMContentLoaded(UnusedHandler*, EventToken*) = 0;             // 64
    virtual HRESULT STDMETHODCALLTYPE remove_DOMContentLoaded(EventToken) = 0;                           // 65
    virtual HRESULT STDMETHODCALLTYPE get_CookieManager(UnusedObject**) = 0;                             // 66
    // Hands back a counted reference, as COM getters for interfaces do, so the caller has to
    // Release it.
    virtual HRESULT STDMETHODCALLTYPE get_Environment(ICoreWebView2Environment**) = 0;                   // 67
};

struct ICoreWebView2_3 : ICoreWebView2_2 {
    static constexpr GUID iid{0xa0d6df20, 0x3b92, 0x416d, {0xaa, 0x0c, 0x43, 0x7a, 0x9c, 0x72, 0x78, 0x57}};
    virtual HRESULT STDMETHODCALLTYPE TrySuspend(UnusedHandler*) = 0;                                          // 68
    virtual HRESULT STDMETHODCALLTYPE Resume() = 0;                                                            // 69
    virtual HRESULT STDMETHODCALLTYPE get_IsSuspended(BOOL*) = 0;                                              // 70
    // The int is an enum in the published interface; it has the same width and is passed the same
    // way. The same holds for the other plain int parameters in these declarations.
    virtual HRESULT STDMETHODCALLTYPE SetVirtualHostNameToFolderMapping(LPCWSTR, LPCWSTR, int) = 0;            // 71
    virtual HRESULT STDMETHODCALLTYPE ClearVirtualHostNameToFolderMapping(LPCWSTR) = 0;                        // 72
};

struct ICoreWebView2_4 : ICoreWebView2_3 {
    static constexpr GUID iid{0x20d02d59, 0x6df2, 0x42dc, {0xbd, 0x06, 0xf9, 0x8a, 0x69, 0x4b, 0x13, 0x02}};
    virtual HRESULT STDMETHODCALLTYPE add_FrameCreated(UnusedHandler*, EventToken*) = 0;     // 73
    virtual HRESULT STDMETHODCALLTYPE remove_FrameCreated(EventToken) = 0;                   // 74
    virtual HRESULT STDMETHODCALLTYPE add_DownloadStarting(UnusedHandler*, EventToken*) = 0; // 75
    virtual HRESULT STDMETHODCALLTYPE remove_DownloadStarting(EventToken) = 0;               // 76
};

struct ICoreWebView2_5 : ICoreWebView2_4 {
    static constexpr GUID iid{0xbedb11b8, 0xd63c, 0x11eb, {0xb8, 0xbc, 0x02, 0x42, 0xac, 0x13, 0x00, 0x03}};
    virtual HRESULT STDMETHODCALLTYPE add_ClientCertificateRequested(UnusedHandler*, EventToken*) = 0;  // 77
    virtual HRESULT STDMETHODCALLTYPE remove_ClientCertificateRequested(EventToken) = 0;                // 78
};

struct ICoreWebView2_6 : ICoreWebView2_5 {
    static constexpr GUID iid{0x499aadac, 0xd92c, 0x4589, {0x8a, 0x75, 0x11, 0x1b, 0xfc, 0x16, 0x77, 0x95}};
    // Dropping even an uncalled method such as this one would shift all that follow.
    // add_ContextMenuRequested would move from 100 to 99, and a call to it would land in the
    // runtime's CallDevToolsProtocolMethodForSession with the wrong arguments.
    virtual HRESULT STDMETHODCALLTYPE OpenTaskManagerWindow() = 0;  // 79
};

struct ICoreWebView2_7 : ICoreWebView2_6 {
    static constexpr GUID iid{0x79c24d83, 0x09a3, 0x45ae, {0x94, 0x18, 0x48, 0x7f, 0x32, 0xa5, 0x87, 0x40}};
    virtual HRESULT STDMETHODCALLTYPE PrintToPdf(LPCWSTR, UnusedObject*, UnusedHandler*) = 0;  // 80
};

struct ICoreWebView2_8 : ICoreWebView2_7 {
    static constexpr GUID iid{0xe9632730, 0x6e1e, 0x43ab, {0xb7, 0xb8, 0x7b, 0x2c, 0x9e, 0x62, 0xe0, 0x94}};
    virtual HRESULT STDMETHODCALLTYPE add_IsMutedChanged(UnusedHandler*, EventToken*) = 0;                   // 81
    virtual HRESULT STDMETHODCALLTYPE remove_IsMutedChanged(EventToken) = 0;                                 // 82
    virtual HRESULT STDMETHODCALLTYPE get_IsMuted(BOOL*) = 0;                                                // 83
    virtual HRESULT STDMETHODCALLTYPE put_IsMuted(BOOL) = 0;                                                 // 84
    virtual HRESULT STDMETHODCALLTYPE add_IsDocumentPlayingAudioChanged(UnusedHandler*, EventToken*) = 0;    // 85
    virtual HRESULT STDMETHODCALLTYPE remove_IsDocumentPlayingAudioChanged(EventToken) = 0;                  // 86
    virtual HRESULT STDMETHODCALLTYPE get_IsDocumentPlayingAudio(BOOL*) = 0;                                 // 87
};

struct ICoreWebView2_9 : ICoreWebView2_8 {
    static constexpr GUID iid{0x4d7b2eab, 0x9fdc, 0x468d, {0xb9, 0x98, 0xa9, 0x26, 0x0b, 0x5e, 0xd6, 0x51}};
    virtual HRESULT STDMETHODCALLTYPE add_IsDefaultDownloadDialogOpenChanged(UnusedHandler*, EventToken*) = 0;  // 88
    virtual HRESULT STDMETHODCALLTYPE remove_IsDefaultDownloadDialogOpenChanged(EventToken) = 0;                // 89
    virtual HRESULT STDMETHODCALLTYPE get_IsDefaultDownloadDialogOpen(BOOL*) = 0;                               // 90
    virtual HRESULT STDMETHODCALLTYPE OpenDefaultDownloadDialog() = 0;                                          // 91
    virtual HRESULT STDMETHODCALLTYPE CloseDefaultDownloadDialog() = 0;                                         // 92
    virtual HRESULT STDMETHODCALLTYPE get_DefaultDownloadDialogCornerAlignment(int*) = 0;                       // 93
    virtual HRESULT STDMETHODCALLTYPE put_DefaultDownloadDialogCornerAlignment(int) = 0;                        // 94
    virtual HRESULT STDMETHODCALLTYPE get_DefaultDownloadDialogMargin(POINT*) = 0;                              // 95
    // POINT goes by value here but by pointer in the getter. Swapping the two forms would make the
    // runtime read an address as coordinates.
    virtual HRESULT STDMETHODCALLTYPE put_DefaultDownloadDialogMargin(POINT) = 0;                               // 96
};

struct ICoreWebView2_10 : ICoreWebView2_9 {
    static constexpr GUID iid{0xb1690564, 0x6f5a, 0x4983, {0x8e, 0x48, 0x31, 0xd1, 0x14, 0x3f, 0xec, 0xdb}};
    virtual HRESULT STDMETHODCALLTYPE add_BasicAuthenticationRequested(UnusedHandler*, EventToken*) = 0;  // 97
    virtual HRESULT STDMETHODCALLTYPE remove_BasicAuthenticationRequested(EventToken) = 0;                // 98
};

// Implemented on the host's side and called by the runtime, so here the host's vtable has to
// match: Invoke must be slot 3, directly after IUnknown. A virtual destructor declared ahead of it
// would take that place; lifetime is managed through AddRef and Release instead.
struct ICoreWebView2ContextMenuRequestedEventHandler : IUnknown {
    static constexpr GUID iid{0x04d3fe1d, 0xab87, 0x42fb, {0xa8, 0x98, 0xda, 0x24, 0x1d, 0x35, 0xb6, 0x3c}};
    // Both pointers are borrowed for the length of the call, by the COM rule for in parameters. A
    // handler that keeps args for later, for instance while a menu is open, has to AddRef them.
    virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender, ICoreWebView2ContextMenuRequestedEventArgs* args) = 0;
};

struct ICoreWebView2_11 : ICoreWebView2_10 {
    static constexpr GUID iid{0x0be78e56, 0xc193, 0x4051, {0xb9, 0x43, 0x23, 0xb4, 0x60, 0xc0, 0x8b, 0xdb}};
    virtual HRESULT STDMETHODCALLTYPE CallDevToolsProtocolMethodForSession(LPCWSTR, LPCWSTR, LPCWSTR,
                                                                           UnusedHandler*) = 0;        // 99
    // The context menu event first appears in this version, so the web view must answer this iid
    // before a handler can be registered.
    virtual HRESULT STDMETHODCALLTYPE add_ContextMenuRequested(ICoreWebView2ContextMenuRequestedEventHandler*,
                                                               EventToken*) = 0;                        // 100
    virtual HRESULT STDMETHODCALLTYPE remove_ContextMenuRequested(EventToken) = 0;                       // 101
};

// ------------------------------------------------------- the context menu

// COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND
enum ContextMenuItemKind : int {
    context_menu_item_command = 0,
    context_menu_item_check_box = 1,
    context_menu_item_radio = 2,
    context_menu_item_separator = 3,
    context_menu_item_submenu = 4,
};

// For the enabled and checked states the setter takes the lower slot: put_IsEnabled is 9 and
// get_IsEnabled is 10. Putting them in the usual getter-first order would make a read call the
// setter, with the variable's address taken as the new value.
struct ICoreWebView2ContextMenuItem : IUnknown {
    static constexpr GUID iid{0x7aed49e3, 0xa93f, 0x497a, {0x81, 0x1c, 0x74, 0x9c, 0x6b, 0x6b, 0x6c, 0x65}};
    virtual HRESULT STDMETHODCALLTYPE get_Name(LPWSTR*) = 0;                                         // 3
    virtual HRESULT STDMETHODCALLTYPE get_Label(LPWSTR*) = 0;                                        // 4
    // The number that identifies the item when a choice is reported through put_SelectedCommandId
    // on the event args.
    virtual HRESULT STDMETHODCALLTYPE get_CommandId(INT32*) = 0;                                     // 5
    virtual HRESULT STDMETHODCALLTYPE get_ShortcutKeyDescription(LPWSTR*) = 0;                       // 6
    virtual HRESULT STDMETHODCALLTYPE get_Icon(IStream**) = 0;                                       // 7
    virtual HRESULT STDMETHODCALLTYPE get_Kind(ContextMenuItemKind*) = 0;                            // 8
    virtual HRESULT STDMETHODCALLTYPE put_IsEnabled(BOOL) = 0;                                       // 9
    virtual HRESULT STDMETHODCALLTYPE get_IsEnabled(BOOL*) = 0;                                      // 10
    virtual HRESULT STDMETHODCALLTYPE put_IsChecked(BOOL) = 0;                                       // 11
    virtual HRESULT STDMETHODCALLTYPE get_IsChecked(BOOL*) = 0;                                      // 12
    // Leads to the nested collection of a submenu item, so a walk over a whole menu recurses
    // through here when get_Kind gives context_menu_item_submenu.
    virtual HRESULT STDMETHODCALLTYPE get_Children(ICoreWebView2ContextMenuItemCollection**) = 0;    // 13
    virtual HRESULT STDMETHODCALLTYPE add_CustomItemSelected(UnusedHandler*, EventToken*) = 0;       // 14
    virtual HRESULT STDMETHODCALLTYPE remove_CustomItemSelected(EventToken) = 0;                     // 15
};

struct ICoreWebView2ContextMenuItemCollection : IUnknown {
    static constexpr GUID iid{0xf562a2f5, 0xc415, 0x45cf, {0xb9, 0x09, 0xd4, 0xb7, 0xc1, 0xe2, 0x76, 0xd3}};
    virtual HRESULT STDMETHODCALLTYPE get_Count(UINT32*) = 0;                                        // 3
    // Valid indexes run from 0 to the count less one, so 5 items are reached with 0 to 4. Each
    // item comes back as a counted reference that the caller releases.
    virtual HRESULT STDMETHODCALLTYPE GetValueAtIndex(UINT32, ICoreWebView2ContextMenuItem**) = 0;   // 4
    // Later items move down by one, so a loop that removes several should run from the highest
    // index to the lowest, or it will skip the item after each one removed.
    virtual HRESULT STDMETHODCALLTYPE RemoveValueAtIndex(UINT32) = 0;                                // 5
    virtual HRESULT STDMETHODCALLTYPE InsertValueAtIndex(UINT32, ICoreWebView2ContextMenuItem*) = 0; // 6
};

struct ICoreWebView2ContextMenuTarget : IUnknown {
    static constexpr GUID iid{0xb8611d99, 0xeed6, 0x4f3f, {0x90, 0x2c, 0xa1, 0x98, 0x50, 0x2a, 0xd4, 0x72}};
    virtual HRESULT STDMETHODCALLTYPE get_Kind(int*) = 0;                   // 3
    virtual HRESULT STDMETHODCALLTYPE get_IsEditable(BOOL*) = 0;            // 4
    virtual HRESULT STDMETHODCALLTYPE get_IsRequestedForMainFrame(BOOL*) = 0;  // 5
    virtual HRESULT STDMETHODCALLTYPE get_PageUri(LPWSTR*) = 0;             // 6
    virtual HRESULT STDMETHODCALLTYPE get_FrameUri(LPWSTR*) = 0;            // 7
    // Each Has getter tells whether the string getter in the next slot has something to give, so
    // it is asked first. The strings are freed by the caller with CoTaskMemFree.
    virtual HRESULT STDMETHODCALLTYPE get_HasLinkUri(BOOL*) = 0;            // 8
    virtual HRESULT STDMETHODCALLTYPE get_LinkUri(LPWSTR*) = 0;             // 9
    virtual HRESULT STDMETHODCALLTYPE get_HasLinkText(BOOL*) = 0;           // 10
    virtual HRESULT STDMETHODCALLTYPE get_LinkText(LPWSTR*) = 0;            // 11
    virtual HRESULT STDMETHODCALLTYPE get_HasSourceUri(BOOL*) = 0;          // 12
    virtual HRESULT STDMETHODCALLTYPE get_SourceUri(LPWSTR*) = 0;           // 13
    virtual HRESULT STDMETHODCALLTYPE get_HasSelection(BOOL*) = 0;          // 14
    virtual HRESULT STDMETHODCALLTYPE get_SelectionText(LPWSTR*) = 0;       // 15
};

// Each setter comes before its getter here, unlike the other interfaces.
struct ICoreWebView2ContextMenuRequestedEventArgs : IUnknown {
    static constexpr GUID iid{0xa1d309ee, 0xc03f, 0x11eb, {0x85, 0x29, 0x02, 0x42, 0xac, 0x13, 0x00, 0x03}};
    virtual HRESULT STDMETHODCALLTYPE get_MenuItems(ICoreWebView2ContextMenuItemCollection**) = 0;  // 3
    virtual HRESULT STDMETHODCALLTYPE get_ContextMenuTarget(ICoreWebView2ContextMenuTarget**) = 0;  // 4
    virtual HRESULT STDMETHODCALLTYPE get_Location(POINT*) = 0;                                     // 5
    // Tells the runtime which command to carry out when the host draws the menu itself. The value
    // is an id read from one of the items in get_MenuItems.
    virtual HRESULT STDMETHODCALLTYPE put_SelectedCommandId(INT32) = 0;                             // 6
    virtual HRESULT STDMETHODCALLTYPE get_SelectedCommandId(INT32*) = 0;                            // 7
    // TRUE stops the runtime from showing its own menu, so a host that draws one sets it before
    // Invoke returns or before it completes a deferral.
    virtual HRESULT STDMETHODCALLTYPE put_Handled(BOOL) = 0;                                        // 8
    virtual HRESULT STDMETHODCALLTYPE get_Handled(BOOL*) = 0;                                       // 9
    // Lets the handler return while its menu is still open: the runtime waits for the deferral to
    // be completed before it reads the selected command. A deferral that is never completed leaves
    // the request pending.
    virtual HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral**) = 0;                     // 10
};

// ------------------------------------------------------------- controller

// COREWEBVIEW2_COLOR, passed by value.
struct Color {
    // Alpha comes first in memory. Opaque red is {255, 255, 0, 0}, which reads as 0x0000FFFF when
    // taken as a little-endian 32-bit integer, so neither a COLORREF nor a 0xAARRGGBB value can be
    // copied in whole; each channel has to be set by itself.
    BYTE a, r, g, b;
};

// COREWEBVIEW2_BOUNDS_MODE
enum BoundsMode : int { bounds_mode_raw_pixels = 0, bounds_mode_rasterization_scale = 1 };

struct ICoreWebView2RasterizationScaleChangedEventHandler : IUnknown {
    static constexpr GUID iid{0x9c98c8b1, 0xac53, 0x427e, {0xa3, 0x45, 0x30, 0x49, 0xb5, 0x52, 0x4b, 0xbe}};
    // The args carry no scale, being a bare IUnknown. The new value is read with
    // get_RasterizationScale, and as sender is typed as the first controller version, that needs a
    // Controller3 pointer from QueryInterface.
    virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2Controller* sender, IUnknown* args) = 0;
};

struct ICoreWebView2Controller2 : ICoreWebView2Controller {
    static constexpr GUID iid{0xc979903e, 0xd4ca, 0x4228, {0x92, 0xeb, 0x47, 0xee, 0x3f, 0xa9, 0x6e, 0xab}};
    virtual HRESULT STDMETHODCALLTYPE get_DefaultBackgroundColor(Color*) = 0;  // 26
    virtual HRESULT STDMETHODCALLTYPE put_DefaultBackgroundColor(Color) = 0;   // 27
};

struct ICoreWebView2Controller3 : ICoreWebView2Controller2 {
    static constexpr GUID iid{0xf9614724, 0x5d2b, 0x41dc, {0xae, 0xf7, 0x73, 0xd6, 0x2b, 0x51, 0x54, 0x3b}};
    virtual HRESULT STDMETHODCALLTYPE get_RasterizationScale(double*) = 0;                 // 28
    virtual HRESULT STDMETHODCALLTYPE put_RasterizationScale(double) = 0;                  // 29
    virtual HRESULT STDMETHODCALLTYPE get_ShouldDetectMonitorScaleChanges(BOOL*) = 0;      // 30
    // While this is TRUE the runtime changes the rasterization scale itself when the monitor's
    // scale changes. A host that sets its own scale turns it off first, or its value may be
    // overwritten.
    virtual HRESULT STDMETHODCALLTYPE put_ShouldDetectMonitorScaleChanges(BOOL) = 0;       // 31
    virtual HRESULT STDMETHODCALLTYPE add_RasterizationScaleChanged(ICoreWebView2RasterizationScaleChangedEventHandler*,
                                                                    EventToken*) = 0;      // 32
    virtual HRESULT STDMETHODCALLTYPE remove_RasterizationScaleChanged(EventToken) = 0;    // 33
    virtual HRESULT STDMETHODCALLTYPE get_BoundsMode(BoundsMode*) = 0;                     // 34
    virtual HRESULT STDMETHODCALLTYPE put_BoundsMode(BoundsMode) = 0;                      // 35
};

// ------------------------------------------------------- accelerator keys

// COREWEBVIEW2_KEY_EVENT_KIND: which window message the key came as.
enum KeyEventKind : int { key_down = 0, key_up = 1, system_key_down = 2, system_key_up = 3 };

// COREWEBVIEW2_PHYSICAL_KEY_STATUS: the key message's lParam fields.
struct PhysicalKeyStatus {
    UINT32 repeat_count;
    UINT32 scan_code;
    BOOL is_extended_key;
    // Bit 29 of the lParam, set while Alt is held.
    BOOL is_menu_key_down;
    BOOL was_key_down;
    BOOL is_key_released;
};

struct ICoreWebView2AcceleratorKeyPressedEventArgs : IUnknown {
    static constexpr GUID iid{0x9f760f8a, 0xfb79, 0x42be, {0x99, 0x90, 0x7b, 0x56, 0x90, 0x0f, 0xa9, 0xc7}};
    virtual HRESULT STDMETHODCALLTYPE get_KeyEventKind(KeyEventKind*) = 0;             // 3
    virtual HRESULT STDMETHODCALLTYPE get_VirtualKey(UINT*) = 0;                       // 4
    // The same lParam before it is split into fields. INT is signed, so a key release, which has
    // bit 31 set, comes out negative; convert it to unsigned before shifting bits out.
    virtual HRESULT STDMETHODCALLTYPE get_KeyEventLParam(INT*) = 0;                    // 5
    virtual HRESULT STDMETHODCALLTYPE get_PhysicalKeyStatus(PhysicalKeyStatus*) = 0;   // 6
    virtual HRESULT STDMETHODCALLTYPE get_Handled(BOOL*) = 0;                          // 7
    // TRUE tells the runtime that the host has dealt with the key. These args offer no deferral,
    // unlike those of the context menu, so the decision has to be made before Invoke returns.
    virtual HRESULT STDMETHODCALLTYPE put_Handled(BOOL) = 0;                           // 8
};

struct ICoreWebView2AcceleratorKeyPressedEventHandler : IUnknown {
    static constexpr GUID iid{0xb29c7e28, 0xfa79, 0x41a8, {0x8e, 0x44, 0x65, 0x81, 0x1c, 0x76, 0xdc, 0xb2}};
    virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2Controller* sender,
                                             ICoreWebView2AcceleratorKeyPressedEventArgs* args) = 0;
};

}  // namespace kavri::shell::win32::webview2
