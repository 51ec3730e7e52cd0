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
#include "shell/win32/webview2_abi_later.h"

namespace kavri::shell::win32::webview2 {
namespace {

// Reads the vtable slot, interface identifier and struct sizes straight out of our hand-written
// WebView2 declarations and compares them with tables of published values. Slots come from the
// bytes of a pointer to member, identifiers from formatting a GUID as text, sizes from sizeof. No
// WebView2 object is created and no method of one is called, so the tests run without the runtime.
// The three tests share no state and can run in any order. A new declaration is covered by adding
// a row to the slot table and, for a new interface, one to the identifier table.
template <typename Member>
std::size_t slot_of(Member member) {
    // The representation is two words: the function part and an adjustment to the this pointer. A
    // compiler with another layout, such as one that uses a single word for simple classes, stops
    // here at compile time instead of giving meaningless slot numbers.
    static_assert(sizeof(Member) == 2 * sizeof(std::uintptr_t), "Itanium pointer-to-member layout");
    // Only the first word is used below. The second, the this adjustment, says nothing about the
    // slot.
    std::uintptr_t representation[2];
    // Copying the bytes is the way to look inside: a pointer to member cannot be cast to an
    // integer, and reading it through a pointer of another type would be undefined behaviour.
    std::memcpy(representation, &member, sizeof representation);
    // Vtable offsets are multiples of the pointer size, so the added 1 is what remains after the
    // division. A non-virtual member holds a plain function address there, which normally leaves
    // another remainder. It has to be an EXPECT: the ASSERT macros return without a value and
    // would not compile in a function that returns one. After a failure the function therefore
    // carries on and returns a number without meaning.
    EXPECT_EQ(representation[0] % sizeof(void*), 1u) << "not a virtual member";
    // With 8-byte pointers, slot 3 is stored as 3 * 8 + 1 = 25, and (25 - 1) / 8 gives 3 again.
    // With 4-byte pointers it is stored as 13 and still comes out as 3, so one table serves both
    // widths.
    return (representation[0] - 1) / sizeof(void*);
}

// Formats a GUID in the lower-case form with hyphens and no braces that the identifier table uses.
// The comparison there is one of plain text, so a change of case or punctuation here would fail
// all its rows at once.
std::string text_of(const GUID& id) {
    // 32 hex digits, 4 hyphens and the terminating zero make 37.
    char text[37];
    // The fixed widths keep leading zeros, without which 0f99a40c would print as f99a40c. The cast
    // makes the first argument match %lx whatever integer type Data1 has. Data4 is an array of
    // bytes printed in order, with the last hyphen after its second byte: a2 96 23 43 6f 46 a1 fc
    // becomes a296-23436f46a1fc.
    std::snprintf(text, sizeof text, "%08lx-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  static_cast<unsigned long>(id.Data1), id.Data2, id.Data3, id.Data4[0], id.Data4[1], id.Data4[2],
                  id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
    // The return type is std::string, so the characters are copied out before the local array goes
    // away.
    return text;
}

// A COM call finds its method by slot alone. If a declaration were missing or out of order, the
// code would still compile and link, but the call would land in a neighbouring method with the
// wrong arguments. Slots count from 0 and the three methods of IUnknown take 0 to 2, which is why
// the first method of an interface that derives directly from it is at 3.
TEST(WebView2Abi, EveryMethodWeCallSitsInItsPublishedSlot) {
    // One row per method: the name is there for the failure message, actual is read from our
    // declaration and published is typed in by hand. Never derive published from the declaration,
    // or the row would compare the header with itself.
    struct Case {
        const char* method;
        std::size_t actual;
        std::size_t published;
    };
    // A derived interface goes on counting where its base stops, so its rows check the length of
    // the whole chain as well. Controller::get_CoreWebView2 is at 25, and
    // Controller2::put_DefaultBackgroundColor at 27 leaves room for exactly one method between
    // them. Leaving a method out of a base would move every later slot down by one, in the derived
    // interfaces too. The slot_of calls run while this array is being filled, so a complaint about
    // a non-virtual member appears before the loop starts.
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
        {"WebView::remove_WindowCloseRequested", slot_of(&ICoreWebView2::remove_WindowCloseRequested), 60},
        {"Settings::put_IsStatusBarEnabled", slot_of(&ICoreWebView2Settings::put_IsStatusBarEnabled), 10},
        {"Settings::put_AreDefaultContextMenusEnabled", slot_of(&ICoreWebView2Settings::put_AreDefaultContextMenusEnabled), 14},
        {"Settings2::put_UserAgent", slot_of(&ICoreWebView2Settings2::put_UserAgent), 22},
        {"Settings3::put_AreBrowserAcceleratorKeysEnabled", slot_of(&ICoreWebView2Settings3::put_AreBrowserAcceleratorKeysEnabled), 24},
        {"Settings4::put_IsPasswordAutosaveEnabled", slot_of(&ICoreWebView2Settings4::put_IsPasswordAutosaveEnabled), 26},
        {"Settings4::put_IsGeneralAutofillEnabled", slot_of(&ICoreWebView2Settings4::put_IsGeneralAutofillEnabled), 28},
        {"Settings5::put_IsPinchZoomEnabled", slot_of(&ICoreWebView2Settings5::put_IsPinchZoomEnabled), 30},
        {"Settings6::put_IsSwipeNavigationEnabled", slot_of(&ICoreWebView2Settings6::put_IsSwipeNavigationEnabled), 32},
        {"WebView2::get_Environment", slot_of(&ICoreWebView2_2::get_Environment), 67},
        {"WebView3::ClearVirtualHostNameToFolderMapping", slot_of(&ICoreWebView2_3::ClearVirtualHostNameToFolderMapping), 72},
        {"WebView4::remove_DownloadStarting", slot_of(&ICoreWebView2_4::remove_DownloadStarting), 76},
        {"WebView5::remove_ClientCertificateRequested", slot_of(&ICoreWebView2_5::remove_ClientCertificateRequested), 78},
        {"WebView6::OpenTaskManagerWindow", slot_of(&ICoreWebView2_6::OpenTaskManagerWindow), 79},
        {"WebView7::PrintToPdf", slot_of(&ICoreWebView2_7::PrintToPdf), 80},
        {"WebView8::get_IsDocumentPlayingAudio", slot_of(&ICoreWebView2_8::get_IsDocumentPlayingAudio), 87},
        {"WebView9::put_DefaultDownloadDialogMargin", slot_of(&ICoreWebView2_9::put_DefaultDownloadDialogMargin), 96},
        {"WebView10::remove_BasicAuthenticationRequested", slot_of(&ICoreWebView2_10::remove_BasicAuthenticationRequested), 98},
        {"WebView11::add_ContextMenuRequested", slot_of(&ICoreWebView2_11::add_ContextMenuRequested), 100},
        {"WebView11::remove_ContextMenuRequested", slot_of(&ICoreWebView2_11::remove_ContextMenuRequested), 101},
        {"ContextMenuHandler::Invoke", slot_of(&ICoreWebView2ContextMenuRequestedEventHandler::Invoke), 3},
        {"ContextMenuArgs::get_MenuItems", slot_of(&ICoreWebView2ContextMenuRequestedEventArgs::get_MenuItems), 3},
        {"ContextMenuArgs::get_ContextMenuTarget", slot_of(&ICoreWebView2ContextMenuRequestedEventArgs::get_ContextMenuTarget), 4},
        {"ContextMenuArgs::put_SelectedCommandId", slot_of(&ICoreWebView2ContextMenuRequestedEventArgs::put_SelectedCommandId), 6},
        {"ContextMenuArgs::put_Handled", slot_of(&ICoreWebView2ContextMenuRequestedEventArgs::put_Handled), 8},
        {"ContextMenuArgs::GetDeferral", slot_of(&ICoreWebView2ContextMenuRequestedEventArgs::GetDeferral), 10},
        {"MenuItems::get_Count", slot_of(&ICoreWebView2ContextMenuItemCollection::get_Count), 3},
        {"MenuItems::GetValueAtIndex", slot_of(&ICoreWebView2ContextMenuItemCollection::GetValueAtIndex), 4},
        {"MenuItems::RemoveValueAtIndex", slot_of(&ICoreWebView2ContextMenuItemCollection::RemoveValueAtIndex), 5},
        {"MenuItem::get_Name", slot_of(&ICoreWebView2ContextMenuItem::get_Name), 3},
        {"MenuItem::get_Kind", slot_of(&ICoreWebView2ContextMenuItem::get_Kind), 8},
        {"MenuItem::remove_CustomItemSelected", slot_of(&ICoreWebView2ContextMenuItem::remove_CustomItemSelected), 15},
        {"MenuTarget::get_IsEditable", slot_of(&ICoreWebView2ContextMenuTarget::get_IsEditable), 4},
        {"MenuTarget::get_SelectionText", slot_of(&ICoreWebView2ContextMenuTarget::get_SelectionText), 15},
        {"Controller::add_AcceleratorKeyPressed", slot_of(&ICoreWebView2Controller::add_AcceleratorKeyPressed), 19},
        {"Controller::put_ZoomFactor", slot_of(&ICoreWebView2Controller::put_ZoomFactor), 8},
        {"Controller2::put_DefaultBackgroundColor", slot_of(&ICoreWebView2Controller2::put_DefaultBackgroundColor), 27},
        {"Controller3::get_RasterizationScale", slot_of(&ICoreWebView2Controller3::get_RasterizationScale), 28},
        {"Controller3::add_RasterizationScaleChanged", slot_of(&ICoreWebView2Controller3::add_RasterizationScaleChanged), 32},
        {"Controller3::put_BoundsMode", slot_of(&ICoreWebView2Controller3::put_BoundsMode), 35},
        {"ScaleChangedHandler::Invoke", slot_of(&ICoreWebView2RasterizationScaleChangedEventHandler::Invoke), 3},
        {"AcceleratorKeyHandler::Invoke", slot_of(&ICoreWebView2AcceleratorKeyPressedEventHandler::Invoke), 3},
        {"AcceleratorKeyArgs::get_KeyEventKind", slot_of(&ICoreWebView2AcceleratorKeyPressedEventArgs::get_KeyEventKind), 3},
        {"AcceleratorKeyArgs::get_KeyEventLParam", slot_of(&ICoreWebView2AcceleratorKeyPressedEventArgs::get_KeyEventLParam), 5},
        {"AcceleratorKeyArgs::put_Handled", slot_of(&ICoreWebView2AcceleratorKeyPressedEventArgs::put_Handled), 8},
    };
    // EXPECT rather than ASSERT, so one run lists all the methods that are off. A run of
    // neighbouring names, each off by the same amount, points to a single missing or extra
    // declaration ahead of them.
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.published) << c.method;
}

// QueryInterface picks an interface by these 128 bits and nothing else. One wrong digit compiles
// without complaint and shows up only at run time, as an interface that appears not to be
// supported.
TEST(WebView2Abi, InterfaceIdentifiersAreThePublishedOnes) {
    // The identifier is kept as a GUID and turned into text only for the comparison, so a failure
    // prints two readable strings instead of raw bytes.
    struct Case {
        GUID actual;
        const char* published;
    };
    // Each version of an interface has an identifier of its own, so ICoreWebView2_2 to
    // ICoreWebView2_11 need a row each although they extend one another. The texts must stay in
    // lower case to match text_of.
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
        {ICoreWebView2Settings2::iid, "ee9a0f68-f46c-4e32-ac23-ef8cac224d2a"},
        {ICoreWebView2Settings3::iid, "fdb5ab74-af33-4854-84f0-0a631deb5eba"},
        {ICoreWebView2Settings4::iid, "cb56846c-4168-4d53-b04f-03b6d6796ff2"},
        {ICoreWebView2Settings5::iid, "183e7052-1d03-43a0-ab99-98e043b66b39"},
        {ICoreWebView2Settings6::iid, "11cb3acd-9bc8-43b8-83bf-f40753714f87"},
        {ICoreWebView2_2::iid, "9e8f0cf8-e670-4b5e-b2bc-73e061e3184c"},
        {ICoreWebView2_3::iid, "a0d6df20-3b92-416d-aa0c-437a9c727857"},
        {ICoreWebView2_4::iid, "20d02d59-6df2-42dc-bd06-f98a694b1302"},
        {ICoreWebView2_5::iid, "bedb11b8-d63c-11eb-b8bc-0242ac130003"},
        {ICoreWebView2_6::iid, "499aadac-d92c-4589-8a75-111bfc167795"},
        {ICoreWebView2_7::iid, "79c24d83-09a3-45ae-9418-487f32a58740"},
        {ICoreWebView2_8::iid, "e9632730-6e1e-43ab-b7b8-7b2c9e62e094"},
        {ICoreWebView2_9::iid, "4d7b2eab-9fdc-468d-b998-a9260b5ed651"},
        {ICoreWebView2_10::iid, "b1690564-6f5a-4983-8e48-31d1143fecdb"},
        {ICoreWebView2_11::iid, "0be78e56-c193-4051-b943-23b460c08bdb"},
        {ICoreWebView2ContextMenuRequestedEventHandler::iid, "04d3fe1d-ab87-42fb-a898-da241d35b63c"},
        {ICoreWebView2ContextMenuRequestedEventArgs::iid, "a1d309ee-c03f-11eb-8529-0242ac130003"},
        {ICoreWebView2ContextMenuItemCollection::iid, "f562a2f5-c415-45cf-b909-d4b7c1e276d3"},
        {ICoreWebView2ContextMenuItem::iid, "7aed49e3-a93f-497a-811c-749c6b6b6c65"},
        {ICoreWebView2ContextMenuTarget::iid, "b8611d99-eed6-4f3f-902c-a198502ad472"},
        {ICoreWebView2Controller2::iid, "c979903e-d4ca-4228-92eb-47ee3fa96eab"},
        {ICoreWebView2Controller3::iid, "f9614724-5d2b-41dc-aef7-73d62b51543b"},
        {ICoreWebView2RasterizationScaleChangedEventHandler::iid, "9c98c8b1-ac53-427e-a345-3049b5524bbe"},
        {ICoreWebView2AcceleratorKeyPressedEventHandler::iid, "b29c7e28-fa79-41a8-8e44-65811c76dcb2"},
        {ICoreWebView2AcceleratorKeyPressedEventArgs::iid, "9f760f8a-fb79-42be-9990-7b56900fa9c7"},
    };
    // The left side is a std::string, so this compares characters and not addresses. No interface
    // name is added to the message; the published text in it leads back to the row.
    for (const Case& c : cases) EXPECT_EQ(text_of(c.actual), c.published);
}

// These types cross the border to a runtime built elsewhere, so both sides must agree on their
// size. The check covers size alone: two fields of equal size in the wrong order would still pass.
TEST(WebView2Abi, StructsPassedByValueHaveThePublishedSize) {
    // Four channels of one byte each. A colour is handed over as an argument by value, where its
    // size decides how the calling convention passes it.
    EXPECT_EQ(sizeof(Color), 4u);
    // Six fields of four bytes: the flags are Win32 BOOLs, not C++ bools. With one-byte flags the
    // struct would shrink to 12 bytes, and the runtime, which fills in the caller's struct, would
    // write past its end.
    EXPECT_EQ(sizeof(PhysicalKeyStatus), 24u);
    // The runtime's enums are as wide as an int. Giving one of ours a smaller underlying type
    // would leave too little room where the runtime writes the value through a pointer.
    EXPECT_EQ(sizeof(BoundsMode), 4u);
    EXPECT_EQ(sizeof(KeyEventKind), 4u);
    EXPECT_EQ(sizeof(ContextMenuItemKind), 4u);
}

}  // namespace
}  // namespace kavri::shell::win32::webview2
