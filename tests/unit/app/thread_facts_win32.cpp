/*
 * Reads the calling thread's stack reservation and name through kernel32 functions looked up at
 * run time, and supplies a stack size that the system refuses.
 */
#include <windows.h>

#include "thread_facts.h"
#include "win32_text/system_error_text.h"
#include "win32_text/wide.h"

namespace kavri::app::testing {

ThreadFacts current_thread_facts() {
    ThreadFacts facts{0, ""};
    // The limits span the stack's whole reservation (Windows 8 and later).
    using GetStackLimits = void(WINAPI*)(PULONG_PTR, PULONG_PTR);
    // Looked up by name, so the program still loads where kernel32 lacks the function; the size
    // then stays 0.
    const auto get_limits = reinterpret_cast<GetStackLimits>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetCurrentThreadStackLimits")));
    if (get_limits) {
        ULONG_PTR low = 0;
        ULONG_PTR high = 0;
        get_limits(&low, &high);
        facts.stack_size = static_cast<std::size_t>(high - low);
    }
    using GetDescription = HRESULT(WINAPI*)(HANDLE, PWSTR*);
    const auto get_description = reinterpret_cast<GetDescription>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetThreadDescription")));
    PWSTR description = nullptr;
    // The system allocates the description and the caller must release it with LocalFree, after
    // the name has been converted into facts. If the lookup or the call fails, the name stays
    // empty.
    if (get_description && SUCCEEDED(get_description(GetCurrentThread(), &description)) && description) {
        facts.name = win32_text::narrow(description);
        LocalFree(description);
    }
    return facts;
}

// More address space than a 64-bit process has.
std::size_t refused_stack_size() { return std::size_t{1} << 62; }
std::string refused_stack_size_description() { return win32_text::system_error_text(ERROR_NOT_ENOUGH_MEMORY); }

}  // namespace kavri::app::testing
