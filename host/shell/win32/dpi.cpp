/*
 * Makes the process DPI aware by trying system calls from newest to oldest, and converts between
 * logical sizes and physical pixels for windows. Each attempt is reduced to a common outcome, from
 * which after_dpi_awareness_call picks the next one. The size functions share one scale, the DPI
 * divided by 96, and fall back to older calls where the per-DPI ones are absent.
 */
#include "shell/win32/dpi.h"

#include <cmath>
#include <optional>

#include "shell/win32/dpi_awareness.h"
#include "win32_text/system_error_text.h"

namespace kavri::shell::win32 {
namespace {

// Null when either the module or the function is absent, so callers must test the result. A module
// loaded here is never freed, which keeps the returned pointer valid for the life of the process.
template <typename Function>
Function system_function(const wchar_t* module, const char* name) {
    HMODULE library = GetModuleHandleW(module);
    if (library == nullptr) library = LoadLibraryW(module);
    if (library == nullptr) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

// DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2 and _PER_MONITOR_AWARE, and
// PROCESS_PER_MONITOR_DPI_AWARE.
const HANDLE per_monitor_aware_v2 = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4));
const HANDLE per_monitor_aware = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-3));
constexpr int process_per_monitor_dpi_aware = 2;
constexpr UINT default_dpi = 96;

struct CallOutcome {
    DpiCallOutcome outcome;
    DWORD error;  // the system's error code for a refusal
};

// Serves both per-monitor contexts. Access denied is told apart from other failures because it
// means the awareness is already fixed, which ends the search, while a refusal moves on to the
// next call.
CallOutcome set_context(HANDLE context) {
    using SetContext = BOOL(WINAPI*)(HANDLE);
    const auto set = system_function<SetContext>(L"user32.dll", "SetProcessDpiAwarenessContext");
    if (set == nullptr) return {DpiCallOutcome::unavailable, ERROR_PROC_NOT_FOUND};
    if (set(context)) return {DpiCallOutcome::set, ERROR_SUCCESS};
    const DWORD error = GetLastError();
    return {error == ERROR_ACCESS_DENIED ? DpiCallOutcome::already_set : DpiCallOutcome::refused, error};
}

// This call reports through its HRESULT and not through GetLastError, so the HRESULT itself is
// carried along as the error code.
CallOutcome set_process_awareness() {
    using SetAwareness = HRESULT(WINAPI*)(int);
    const auto set = system_function<SetAwareness>(L"shcore.dll", "SetProcessDpiAwareness");
    if (set == nullptr) return {DpiCallOutcome::unavailable, ERROR_PROC_NOT_FOUND};
    const HRESULT result = set(process_per_monitor_dpi_aware);
    if (SUCCEEDED(result)) return {DpiCallOutcome::set, ERROR_SUCCESS};
    return {result == E_ACCESSDENIED ? DpiCallOutcome::already_set : DpiCallOutcome::refused,
            static_cast<DWORD>(result)};
}

CallOutcome set_system_aware() {
    if (SetProcessDPIAware()) return {DpiCallOutcome::set, ERROR_SUCCESS};
    return {DpiCallOutcome::refused, GetLastError()};
}

CallOutcome call(DpiAwarenessCall which) {
    switch (which) {
        case DpiAwarenessCall::per_monitor_v2_context: return set_context(per_monitor_aware_v2);
        case DpiAwarenessCall::per_monitor_context: return set_context(per_monitor_aware);
        case DpiAwarenessCall::per_monitor_process: return set_process_awareness();
        case DpiAwarenessCall::system_aware: return set_system_aware();
    }
    // Reached only for a value outside the enumeration; every named call returns from the switch.
    return {DpiCallOutcome::refused, ERROR_INVALID_PARAMETER};
}

}  // namespace

// On Windows 8.1, for example, both context calls come back unavailable and the per-monitor
// process call then succeeds. If nothing succeeds, the message carries the error of the last call
// tried, not of the first.
Result<Done> make_process_dpi_aware() {
    std::optional<DpiAwarenessCall> next = first_dpi_awareness_call;
    DWORD last_error = ERROR_SUCCESS;
    while (next) {
        const CallOutcome outcome = call(*next);
        last_error = outcome.error;
        const DpiAwarenessStep step = after_dpi_awareness_call(*next, outcome.outcome);
        if (step.aware) return Done{};
        next = step.next;
    }
    return Error{"cannot make the process DPI aware: " + win32_text::system_error_text(last_error)};
}

UINT dpi_of_window(HWND window) {
    using GetDpi = UINT(WINAPI*)(HWND);
    if (const auto get_dpi = system_function<GetDpi>(L"user32.dll", "GetDpiForWindow")) {
        // GetDpiForWindow gives 0 for an invalid window, which falls through to the screen's DPI
        // below.
        if (const UINT dpi = get_dpi(window)) return dpi;
    }
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : default_dpi;
}

// The client area's corner stays at 0, 0 and the frame grows outwards from it, so left and top are
// normally negative and the outer size is the difference of the edges. At 144 DPI the scale is
// 1.5, so a logical 800 by 600 becomes 1200 by 900 before the frame is added. The FALSE passed on
// means a window without a menu bar.
RECT outer_rect_for_client(double logical_width, double logical_height, DWORD style, DWORD extended_style, UINT dpi) {
    const double scale = static_cast<double>(dpi) / default_dpi;
    RECT rect{0, 0, static_cast<LONG>(std::lround(logical_width * scale)),
              static_cast<LONG>(std::lround(logical_height * scale))};
    using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    if (const auto adjust = system_function<AdjustForDpi>(L"user32.dll", "AdjustWindowRectExForDpi");
        adjust && adjust(&rect, style, FALSE, extended_style, dpi)) {
        return rect;
    }
    // Without the per-DPI call the frame is measured without regard to `dpi`; only the client area
    // has been scaled.
    AdjustWindowRectEx(&rect, style, FALSE, extended_style);
    return rect;
}

WorkArea work_area_of(HWND window, DWORD style, DWORD extended_style, UINT dpi) {
    WorkArea area;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) return area;
    area.screen_rect = monitor.rcWork;
    // An empty client area leaves just the frame, so the differences of its edges are the pixels
    // that the frame takes from the work area.
    const RECT frame = outer_rect_for_client(0, 0, style, extended_style, dpi);
    const double scale = static_cast<double>(dpi) / default_dpi;
    const LONG width = (monitor.rcWork.right - monitor.rcWork.left) - (frame.right - frame.left);
    const LONG height = (monitor.rcWork.bottom - monitor.rcWork.top) - (frame.bottom - frame.top);
    // Physical pixels are turned back into logical ones. A work area 2880 wide with a frame 24
    // wide at 144 DPI leaves 2856, which is 1904 logical. A frame larger than the work area gives
    // 0, not a negative side.
    area.client_width = width > 0 ? width / scale : 0;
    area.client_height = height > 0 ? height / scale : 0;
    return area;
}

}  // namespace kavri::shell::win32
