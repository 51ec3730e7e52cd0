#include <windows.h>

#include "app/current_thread_name.h"
#include "win32_text/wide.h"

namespace kavri::app {

std::string current_thread_name() {
    // Only the threads we start carry a description (the configuration
    // thread names itself); the one unnamed thread that reports start-up
    // failures is the main thread. GetThreadDescription is looked up because
    // Windows before 10 1607 lacks it.
    using GetDescription = HRESULT(WINAPI*)(HANDLE, PWSTR*);
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    const auto get_description =
        kernel ? reinterpret_cast<GetDescription>(reinterpret_cast<void*>(GetProcAddress(kernel, "GetThreadDescription")))
               : nullptr;
    PWSTR description = nullptr;
    if (!get_description || FAILED(get_description(GetCurrentThread(), &description)) || description == nullptr) {
        return "main";
    }
    std::string name = win32_text::narrow(description);
    LocalFree(description);
    return name.empty() ? "main" : name;
}

}  // namespace kavri::app
