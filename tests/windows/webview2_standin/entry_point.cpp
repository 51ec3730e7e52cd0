// The runtime DLL's own entry point, as a host that starts an installed
// runtime without Microsoft's loader calls it:
// CreateWebViewEnvironmentWithOptionsInternal(checkRunningInstance,
// runtimeType, userDataFolder, options, handler), the result delivered later
// through the handler on the calling (UI) thread.

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include "browser.h"
#include "journal.h"
#include "ui_thread.h"
#include "web_view.h"
#include "wide_text.h"

namespace {

std::string apartment_name() {
    APTTYPE type{};
    APTTYPEQUALIFIER qualifier{};
    // The query fails on a thread where COM is not initialised, which is what "none" reports to
    // the entry point.
    if (FAILED(CoGetApartmentType(&type, &qualifier))) return "none";
    switch (type) {
        // The main STA is just the first one the process created, so both count as
        // single-threaded.
        case APTTYPE_STA:
        case APTTYPE_MAINSTA: return "sta";
        case APTTYPE_MTA: return "mta";
        default: return "other";
    }
}

// An unset variable gives an empty string, because the buffer starts zeroed and the call then
// leaves nothing in it.
std::string environment_variable(const wchar_t* name) {
    wchar_t value[MAX_PATH * 2] = {};
    GetEnvironmentVariableW(name, value, MAX_PATH * 2);
    return standin::narrow(value);
}

}  // namespace

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE CreateWebViewEnvironmentWithOptionsInternal(
    bool check_running_instance, int runtime_type, PCWSTR user_data_folder, IUnknown* options,
    standin::CompletedHandler* handler) {
    using namespace standin;
    // Comes before the rest because the completion below is posted to the UI thread, which is the
    // thread making this call.
    adopt_ui_thread();
    browser().first_release = environment_variable(L"KAVRI_STANDIN_FIRST_RELEASE") == "1";
    const std::string apartment = apartment_name();
    // Written ahead of the checks, so that a refused call leaves its facts in the journal too.
    journal().write("entry", {{"check_running_instance", check_running_instance},
                              {"runtime_type", runtime_type},
                              {"user_data_folder", narrow(user_data_folder)},
                              {"options", options != nullptr},
                              {"local_app_data", environment_variable(L"LOCALAPPDATA")},
                              {"browser_folder_variable", environment_variable(L"WEBVIEW2_BROWSER_EXECUTABLE_FOLDER")},
                              {"apartment", apartment},
                              {"first_release", browser().first_release},
                              {"process", window_facts(GetDesktopWindow())}});
    // Documented: without a single-threaded apartment on the calling thread
    // creation fails.
    if (apartment == "none") return CO_E_NOTINITIALIZED;
    if (apartment != "sta") return RPC_E_CHANGED_MODE;
    if (!handler) return E_POINTER;
    // A null or empty folder skips the creation and is not an error; a folder that already exists
    // is fine as well.
    if (user_data_folder && *user_data_folder) {
        const int made = SHCreateDirectoryExW(nullptr, user_data_folder, nullptr);
        if (made != ERROR_SUCCESS && made != ERROR_ALREADY_EXISTS && made != ERROR_FILE_EXISTS) return E_ACCESSDENIED;
    }
    // Counted only once the checks have passed, so refused calls use up no number and the first
    // environment gets 1.
    const int generation = ++browser().environments;
    ComPtr<StandinEnvironment> environment = make_object<StandinEnvironment>(generation);
    // Takes a reference of its own, since the host may release the handler as soon as this
    // function returns.
    ComPtr<CompletedHandler> waiting(handler);
    // The handler runs from the posted task, not inside this call, so the host sees S_OK first.
    // The captured pointers keep handler and environment alive until then, and the journal line
    // precedes whatever the handler sets off.
    post_to_ui_thread([waiting, environment, generation] {
        journal().write("environment_completed", {{"generation", generation}});
        waiting->Invoke(S_OK, static_cast<Environment*>(environment.get()));
    });
    return S_OK;
}

// Hosts may ask before unloading; the stand-in stays loaded.
extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllCanUnloadNow() { return S_FALSE; }
