#include <windows.h>

#include <memory>

#include "app/config_thread.h"
#include "win32_text/system_error_text.h"
#include "win32_text/wide.h"

namespace kavri::app {
namespace {

struct ThreadStart {
    const char* name;
    std::function<void()> work;
};

// SetThreadDescription exists from Windows 10 1607 on; older systems simply
// keep the thread unnamed.
void name_current_thread(const char* name) {
    using SetDescription = HRESULT(WINAPI*)(HANDLE, PCWSTR);
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    const auto set_description =
        kernel ? reinterpret_cast<SetDescription>(reinterpret_cast<void*>(GetProcAddress(kernel, "SetThreadDescription")))
               : nullptr;
    if (set_description) set_description(GetCurrentThread(), win32_text::wide(name).c_str());
}

DWORD WINAPI thread_main(void* argument) {
    auto* start = static_cast<ThreadStart*>(argument);
    name_current_thread(start->name);
    start->work();
    return 0;
}

}  // namespace

Result<Done> run_on_new_thread(std::size_t stack_size, const char* name, std::function<void()> work) {
    ThreadStart start{name, std::move(work)};
    // The size is the stack's reservation, not its first commit, so the
    // thread gets exactly this much address space for its stack.
    HANDLE thread = CreateThread(nullptr, stack_size, thread_main, &start, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (thread == nullptr) return Error{win32_text::system_error_text(GetLastError())};
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    return Done{};
}

}  // namespace kavri::app
