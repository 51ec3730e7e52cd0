// A handler registered in the wine prefix the way older mail programs
// registered themselves: ShellExecuteExW starts it, waits until it is ready,
// then hands it the address through a DDE conversation (the `ddeexec` key),
// not on its command line. It appends one JSON line to the file named by
// KAVRI_RECORD_OPEN_LOG with the command it received, so an open counts only
// once the opener has carried the conversation to its end. It ends after the
// first command, or after a minute without one.

#include <windows.h>
#include <ddeml.h>

#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "webview2_standin/wide_text.h"

namespace {

constexpr const wchar_t* service_name = L"KavriRecordDde";
constexpr const wchar_t* topic_name = L"System";
DWORD instance = 0;

void record(const std::wstring& command) {
    nlohmann::json line;
    wchar_t module[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, module, MAX_PATH);
    line["program"] = standin::narrow(module);
    line["command_line"] = standin::narrow(GetCommandLineW());
    line["dde_command"] = standin::narrow(command.c_str());
    line["arguments"] = nlohmann::json::array();
    wchar_t log[MAX_PATH * 2] = {};
    if (GetEnvironmentVariableW(L"KAVRI_RECORD_OPEN_LOG", log, MAX_PATH * 2) == 0) return;
    if (std::FILE* file = _wfopen(log, L"ab")) {
        const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
}

bool names(HSZ handle, const wchar_t* name) {
    wchar_t text[64] = {};
    DdeQueryStringW(instance, handle, text, 64, CP_WINUNICODE);
    return lstrcmpiW(text, name) == 0;
}

HDDEDATA CALLBACK on_dde(UINT type, UINT, HCONV, HSZ topic, HSZ service, HDDEDATA data, ULONG_PTR, ULONG_PTR) {
    switch (type) {
        case XTYP_CONNECT:
            return reinterpret_cast<HDDEDATA>(static_cast<ULONG_PTR>(names(topic, topic_name) && names(service, service_name)));
        case XTYP_EXECUTE: {
            const DWORD size = DdeGetData(data, nullptr, 0, 0);
            std::vector<wchar_t> text(size / sizeof(wchar_t) + 1, L'\0');
            DdeGetData(data, reinterpret_cast<BYTE*>(text.data()), size, 0);
            record(text.data());
            PostQuitMessage(0);
            return reinterpret_cast<HDDEDATA>(static_cast<ULONG_PTR>(DDE_FACK));
        }
        default:
            return nullptr;
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    if (DdeInitializeW(&instance, on_dde, APPCLASS_STANDARD | CBF_FAIL_POKES | CBF_FAIL_REQUESTS | CBF_SKIP_ALLNOTIFICATIONS, 0) !=
        DMLERR_NO_ERROR) {
        return 2;
    }
    HSZ service = DdeCreateStringHandleW(instance, service_name, CP_WINUNICODE);
    DdeNameService(instance, service, nullptr, DNS_REGISTER);
    SetTimer(nullptr, 0, 60000, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER) break;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DdeNameService(instance, service, nullptr, DNS_UNREGISTER);
    DdeFreeStringHandle(instance, service);
    DdeUninitialize(instance);
    return 0;
}
