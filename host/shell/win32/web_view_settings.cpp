/*
 * Turns browser features off, or on as the choices say, before the page opens. The calls are
 * independent and their results are not examined, so one that fails leaves the others in force.
 */
#include "shell/win32/web_view_settings.h"

#include "shell/win32/com_ptr.h"
#include "shell/win32/webview2_abi_later.h"

namespace kavri::shell::win32 {
namespace wv = webview2;

void apply_web_view_settings(wv::ICoreWebView2Settings& settings, const WebViewSettingChoices& choices) {
    // Messages from the page are what the bridge receives, so this stays on while direct access to
    // host objects is off.
    settings.put_IsWebMessageEnabled(TRUE);
    settings.put_AreHostObjectsAllowed(FALSE);
    settings.put_AreDevToolsEnabled(choices.dev_tools ? TRUE : FALSE);
    settings.put_IsZoomControlEnabled(choices.zoom_control ? TRUE : FALSE);
    settings.put_IsStatusBarEnabled(FALSE);
    // Turned off only when trimming failed; otherwise the menu must stay enabled for the host to
    // trim.
    if (!choices.trims_context_menus) settings.put_AreDefaultContextMenusEnabled(FALSE);
    if (const auto keys = query_interface<wv::ICoreWebView2Settings3>(&settings)) {
        keys->put_AreBrowserAcceleratorKeysEnabled(FALSE);
    }
    if (const auto autofill = query_interface<wv::ICoreWebView2Settings4>(&settings)) {
        autofill->put_IsPasswordAutosaveEnabled(FALSE);
        autofill->put_IsGeneralAutofillEnabled(FALSE);
    }
    if (const auto pinch = query_interface<wv::ICoreWebView2Settings5>(&settings)) pinch->put_IsPinchZoomEnabled(FALSE);
    if (const auto swipe = query_interface<wv::ICoreWebView2Settings6>(&settings)) {
        swipe->put_IsSwipeNavigationEnabled(FALSE);
    }
}

}  // namespace kavri::shell::win32
