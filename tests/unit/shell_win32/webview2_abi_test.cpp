// Our WebView2 declarations against the published interface identifiers and
// slot numbers. With g++ (Itanium C++ ABI, which mingw-w64 follows) a pointer
// to a virtual member holds 1 + the slot's byte offset in the vtable, so each
// method's slot can be read back from the declaration itself.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "shell/win32/webview2_abi.h"

namespace kavri::shell::win32::webview2 {
namespace {

// Takes the pointer's type as a template parameter, so methods of any signature and interface fit.
// The member must be virtual. With 8-byte pointers, a method in slot 3 lies at byte offset 24 and
// is represented as 25, and (25 - 1) / 8 gives 3 again.
template <typename Member>
std::size_t slot_of(Member member) {
    // The Itanium layout is two words: the function or slot value, then the adjustment to the this
    // pointer. An ABI whose member pointers have another size stops the build here instead of
    // yielding meaningless slot numbers.
    static_assert(sizeof(Member) == 2 * sizeof(std::uintptr_t), "Itanium pointer-to-member layout");
    std::uintptr_t representation[2];
    // The language has no cast from a member pointer to an integer, so the bytes are copied out.
    std::memcpy(representation, &member, sizeof representation);
    // Slot offsets are multiples of the pointer size, so adding 1 leaves a remainder of 1: 25 % 8
    // is 1. A non-virtual member holds the function's address instead. EXPECT is used because
    // gtest's ASSERT macros need a function that returns void; the test goes on and still compares
    // the number returned.
    EXPECT_EQ(representation[0] % sizeof(void*), 1u) << "not a virtual member";
    // Only the first word counts; the this adjustment in the second has no bearing on the slot.
    return (representation[0] - 1) / sizeof(void*);
}

// Writes an identifier in the form the table of published ones uses: lower case, with hyphens and
// without braces. Both sides must keep to that form, since they are compared as text.
std::string text_of(const GUID& id) {
    // 32 hexadecimal digits, 4 hyphens and the closing NUL make 37.
    char text[37];
    // The fixed widths keep leading zeros: a Data2 of 0x0319 must print as 0319, not 319. The cast
    // makes Data1 fit %lx whatever integer type GUID declares it with. The first two bytes of
    // Data4 form the fourth group and the other six the last.
    std::snprintf(text, sizeof text, "%08lx-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  static_cast<unsigned long>(id.Data1), id.Data2, id.Data3, id.Data4[0], id.Data4[1], id.Data4[2],
                  id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
    return text;
}

// A COM call goes through the vtable by position, not by name. If a declaration before a method
// were missing, added or moved, the code would still compile and link but would call a different
// function of the runtime, with arguments meant for another.
TEST(WebView2Abi, EveryMethodWeCallSitsInItsPublishedSlot) {
    struct Case {
        const char* method;
        std::size_t actual;
        std::size_t published;
    };
    // Slots count from 0 and the three methods of IUnknown take 0 to 2, so an interface's own
    // first method has slot 3. That is why the Invoke of every handler here is 3. Gaps in the
    // numbers, such as 34 to 44 for the web view, are methods that are not listed; the
    // declarations must still fill those slots, or what follows them would move up. A newly used
    // method belongs in this table with its published slot.
    const Case cases[] = {
        {"Environment::CreateCoreWebView2Controller", slot_of(&ICoreWebView2Environment::CreateCoreWebView2Controller), 3},
        {"Environment::CreateWebResourceResponse", slot_of(&ICoreWebView2Environment::CreateWebResourceResponse), 4},
        {"Controller::put_IsVisible", slot_of(&ICoreWebView2Controller::put_IsVisible), 4},
        {"Controller::put_Bounds", slot_of(&ICoreWebView2Controller::put_Bounds), 6},
        {"Controller::MoveFocus", slot_of(&ICoreWebView2Controller::MoveFocus), 12},
        {"Controller::NotifyParentWindowPositionChanged",
         slot_of(&ICoreWebView2Controller::NotifyParentWindowPositionChanged), 23},
        {"Controller::Close", slot_of(&ICoreWebView2Controller::Close), 24},
        {"Controller::get_CoreWebView2", slot_of(&ICoreWebView2Controller::get_CoreWebView2), 25},
        {"WebView::get_Settings", slot_of(&ICoreWebView2::get_Settings), 3},
        {"WebView::get_Source", slot_of(&ICoreWebView2::get_Source), 4},
        {"WebView::Navigate", slot_of(&ICoreWebView2::Navigate), 5},
        {"WebView::add_NavigationStarting", slot_of(&ICoreWebView2::add_NavigationStarting), 7},
        {"WebView::add_FrameNavigationStarting", slot_of(&ICoreWebView2::add_FrameNavigationStarting), 17},
        {"WebView::add_ProcessFailed", slot_of(&ICoreWebView2::add_ProcessFailed), 25},
        {"WebView::AddScriptToExecuteOnDocumentCreated", slot_of(&ICoreWebView2::AddScriptToExecuteOnDocumentCreated), 27},
        {"WebView::PostWebMessageAsJson", slot_of(&ICoreWebView2::PostWebMessageAsJson), 32},
        {"WebView::PostWebMessageAsString", slot_of(&ICoreWebView2::PostWebMessageAsString), 33},
        {"WebView::add_WebMessageReceived", slot_of(&ICoreWebView2::add_WebMessageReceived), 34},
        {"WebView::add_NewWindowRequested", slot_of(&ICoreWebView2::add_NewWindowRequested), 44},
        {"WebView::get_DocumentTitle", slot_of(&ICoreWebView2::get_DocumentTitle), 48},
        {"WebView::add_WebResourceRequested", slot_of(&ICoreWebView2::add_WebResourceRequested), 55},
        {"WebView::AddWebResourceRequestedFilter", slot_of(&ICoreWebView2::AddWebResourceRequestedFilter), 57},
        {"Settings::put_IsWebMessageEnabled", slot_of(&ICoreWebView2Settings::put_IsWebMessageEnabled), 6},
        {"Settings::put_AreDevToolsEnabled", slot_of(&ICoreWebView2Settings::put_AreDevToolsEnabled), 12},
        {"Settings::put_AreHostObjectsAllowed", slot_of(&ICoreWebView2Settings::put_AreHostObjectsAllowed), 16},
        {"Settings::put_IsZoomControlEnabled", slot_of(&ICoreWebView2Settings::put_IsZoomControlEnabled), 18},
        {"WebMessageArgs::get_Source", slot_of(&ICoreWebView2WebMessageReceivedEventArgs::get_Source), 3},
        {"WebMessageArgs::get_WebMessageAsJson", slot_of(&ICoreWebView2WebMessageReceivedEventArgs::get_WebMessageAsJson), 4},
        {"WebMessageArgs::TryGetWebMessageAsString", slot_of(&ICoreWebView2WebMessageReceivedEventArgs::TryGetWebMessageAsString), 5},
        {"ResourceArgs::get_Request", slot_of(&ICoreWebView2WebResourceRequestedEventArgs::get_Request), 3},
        {"ResourceArgs::put_Response", slot_of(&ICoreWebView2WebResourceRequestedEventArgs::put_Response), 5},
        {"Request::get_Uri", slot_of(&ICoreWebView2WebResourceRequest::get_Uri), 3},
        {"Response::put_ReasonPhrase", slot_of(&ICoreWebView2WebResourceResponse::put_ReasonPhrase), 9},
        {"NewWindowArgs::get_Uri", slot_of(&ICoreWebView2NewWindowRequestedEventArgs::get_Uri), 3},
        {"NewWindowArgs::put_Handled", slot_of(&ICoreWebView2NewWindowRequestedEventArgs::put_Handled), 6},
        {"NewWindowArgs::get_WindowFeatures", slot_of(&ICoreWebView2NewWindowRequestedEventArgs::get_WindowFeatures), 10},
        {"NavigationArgs::get_Uri", slot_of(&ICoreWebView2NavigationStartingEventArgs::get_Uri), 3},
        {"NavigationArgs::put_Cancel", slot_of(&ICoreWebView2NavigationStartingEventArgs::put_Cancel), 8},
        {"EnvironmentCompleted::Invoke", slot_of(&ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler::Invoke), 3},
        {"ControllerCompleted::Invoke", slot_of(&ICoreWebView2CreateCoreWebView2ControllerCompletedHandler::Invoke), 3},
        {"WebMessageHandler::Invoke", slot_of(&ICoreWebView2WebMessageReceivedEventHandler::Invoke), 3},
        {"ResourceHandler::Invoke", slot_of(&ICoreWebView2WebResourceRequestedEventHandler::Invoke), 3},
        {"NewWindowHandler::Invoke", slot_of(&ICoreWebView2NewWindowRequestedEventHandler::Invoke), 3},
        {"NavigationHandler::Invoke", slot_of(&ICoreWebView2NavigationStartingEventHandler::Invoke), 3},
        {"ScriptAdded::Invoke", slot_of(&ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler::Invoke), 3},
        {"ProcessFailedHandler::Invoke", slot_of(&ICoreWebView2ProcessFailedEventHandler::Invoke), 3},
        {"ProcessFailedArgs::get_ProcessFailedKind", slot_of(&ICoreWebView2ProcessFailedEventArgs::get_ProcessFailedKind), 3},
    };
    // EXPECT lets the loop run on, so one run names every method that is out of place. A single
    // misplaced declaration usually shows up as a row of failures, from that point of the
    // interface to its end.
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.published) << c.method;
}

// COM objects are asked for an interface by its identifier alone. A wrong digit would not stop the
// build; QueryInterface would just answer that the interface is not supported.
TEST(WebView2Abi, InterfaceIdentifiersAreThePublishedOnes) {
    struct Case {
        GUID actual;
        const char* published;
    };
    // Each row sets the identifier in our declaration beside the published text, which can be
    // compared with the documentation as it stands. Neighbouring rows have names that differ only
    // in EventHandler and EventArgs, so check the pairing when adding one.
    const Case cases[] = {
        {ICoreWebView2Environment::iid, "b96d755e-0319-4e92-a296-23436f46a1fc"},
        {ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler::iid, "4e8a3389-c9d8-4bd2-b6b5-124fee6cc14d"},
        {ICoreWebView2CreateCoreWebView2ControllerCompletedHandler::iid, "6c4819f3-c9b7-4260-8127-c9f5bde7f68c"},
        {ICoreWebView2Controller::iid, "4d00c0d1-9434-4eb6-8078-8697a560334f"},
        {ICoreWebView2::iid, "76eceacb-0462-4d94-ac83-423a6793775e"},
        {ICoreWebView2Settings::iid, "e562e4f0-d7fa-43ac-8d71-c05150499f00"},
        {ICoreWebView2WebMessageReceivedEventHandler::iid, "57213f19-00e6-49fa-8e07-898ea01ecbd2"},
        {ICoreWebView2WebMessageReceivedEventArgs::iid, "0f99a40c-e962-4207-9e92-e3d542eff849"},
        {ICoreWebView2WebResourceRequestedEventHandler::iid, "ab00b74c-15f1-4646-80e8-e76341d25d71"},
        {ICoreWebView2WebResourceRequestedEventArgs::iid, "453e667f-12c7-49d4-be6d-ddbe7956f57a"},
        {ICoreWebView2WebResourceRequest::iid, "97055cd4-512c-4264-8b5f-e3f446cea6a5"},
        {ICoreWebView2WebResourceResponse::iid, "aafcc94f-fa27-48fd-97df-830ef75aaec9"},
        {ICoreWebView2NavigationStartingEventHandler::iid, "9adbe429-f36d-432b-9ddc-f8881fbd76e3"},
        {ICoreWebView2NavigationStartingEventArgs::iid, "5b495469-e119-438a-9b18-7604f25f2e49"},
        {ICoreWebView2NewWindowRequestedEventHandler::iid, "d4c185fe-c81c-4989-97af-2d3fa7ab5651"},
        {ICoreWebView2NewWindowRequestedEventArgs::iid, "34acb11c-fc37-4418-9132-f9c21d1eafb9"},
        {ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler::iid, "b99369f3-9b11-47b5-bc6f-8e7895fcea17"},
        {ICoreWebView2ProcessFailedEventHandler::iid, "79e0aea4-990b-42d9-aa1d-0fcc2e5bc7f1"},
        {ICoreWebView2ProcessFailedEventArgs::iid, "8155a9a4-1474-4a86-8cae-151b0fa6b8ca"},
    };
    // text_of returns a std::string, so this compares the characters and not two pointers, and a
    // failure prints both identifiers in readable form.
    for (const Case& c : cases) EXPECT_EQ(text_of(c.actual), c.published);
}

}  // namespace
}  // namespace kavri::shell::win32::webview2
