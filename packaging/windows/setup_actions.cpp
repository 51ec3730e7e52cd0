// The installer's one action of its own: telling the user that the
// WebView2 runtime is missing. The text lives in the package (property
// WEBVIEW2_MISSING_NOTICE) and the package decides when to ask; this only
// shows it. A warning neither stops nor fails the installation: the program
// is installed anyway and starts once the runtime is there.
//
// Plain Win32 and msi.dll, no C++ library: the installer carries this DLL
// and unpacks it on every run, so it stays small.

#include <windows.h>
#include <msi.h>
#include <msiquery.h>

namespace {

// write_msi.py keeps the notice well below this.
constexpr DWORD notice_capacity = 2048;

}  // namespace

extern "C" __declspec(dllexport) UINT __stdcall TellWebView2Missing(MSIHANDLE session) {
    static wchar_t notice[notice_capacity];
    DWORD length = notice_capacity;
    if (MsiGetPropertyW(session, L"WEBVIEW2_MISSING_NOTICE", notice, &length) != ERROR_SUCCESS || length == 0) {
        return ERROR_SUCCESS;
    }
    // The text goes in as a field, not as the template, so that brackets in
    // it are never read as installer properties.
    const MSIHANDLE record = MsiCreateRecord(1);
    MsiRecordSetStringW(record, 0, L"[1]");
    MsiRecordSetStringW(record, 1, notice);
    // A message box with the full or basic interface; a line in the log of a
    // quiet installation.
    MsiProcessMessage(session, INSTALLMESSAGE(INSTALLMESSAGE_WARNING | MB_OK | MB_ICONWARNING), record);
    MsiCloseHandle(record);
    return ERROR_SUCCESS;
}
