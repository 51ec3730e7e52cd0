// The installer's own actions: telling the user that the WebView2 runtime is
// missing, and refusing to install over the same or a newer version. The
// texts live in the package (properties WEBVIEW2_MISSING_NOTICE and
// SAME_OR_NEWER_VERSION_MESSAGE) and the package decides when to run them.
// Both go through the installer's own messages, so a quiet installation
// writes them to its log.
//
// Whether the runtime is there is the program's own question: the same
// discovery that the program runs at start, so the notice comes exactly when
// the installed program would not find a runtime.

#include <windows.h>
#include <msi.h>
#include <msiquery.h>

#include "shell/win32/runtime_location.h"

namespace {

// write_msi.py keeps the texts well below this.
constexpr DWORD text_capacity = 2048;

// Shows the text of a property as the given kind of message: a message box
// with the full or basic interface, a line in the log of a quiet run.
void show_property(MSIHANDLE session, const wchar_t* property, INSTALLMESSAGE kind, UINT box_style) {
    static wchar_t text[text_capacity];
    DWORD length = text_capacity;
    if (MsiGetPropertyW(session, property, text, &length) != ERROR_SUCCESS || length == 0) return;
    // The text goes in as a field, not as the template, so that brackets in
    // it are never read as installer properties.
    const MSIHANDLE record = MsiCreateRecord(1);
    MsiRecordSetStringW(record, 0, L"[1]");
    MsiRecordSetStringW(record, 1, text);
    MsiProcessMessage(session, INSTALLMESSAGE(kind | MB_OK | box_style), record);
    MsiCloseHandle(record);
}

}  // namespace

// A warning only: the installation goes on, and the program starts once the
// runtime is there.
extern "C" __declspec(dllexport) UINT __stdcall TellWebView2Missing(MSIHANDLE session) {
    if (kavri::shell::win32::find_runtime_library()) return ERROR_SUCCESS;
    show_property(session, L"WEBVIEW2_MISSING_NOTICE", INSTALLMESSAGE_WARNING, MB_ICONWARNING);
    return ERROR_SUCCESS;
}

// Ends the installation before anything is changed.
extern "C" __declspec(dllexport) UINT __stdcall RefuseSameOrNewerVersion(MSIHANDLE session) {
    show_property(session, L"SAME_OR_NEWER_VERSION_MESSAGE", INSTALLMESSAGE_ERROR, MB_ICONERROR);
    return ERROR_INSTALL_FAILURE;
}
