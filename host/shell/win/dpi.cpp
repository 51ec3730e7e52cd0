/*
 * Sets the process's DPI awareness, finds a window's DPI and turns logical client sizes into outer
 * window rectangles in physical pixels. Newer system calls are fetched by name through one lookup
 * helper, and each public function falls back to an older call when the lookup gives null or the
 * call fails. The awareness has to be set first, since it decides which DPI the system reports
 * afterwards.
 */
#include "shell/win/dpi.h"

#include <cmath>

namespace kavri::shell::win {
namespace {

template <typename Function>
Function system_function(const wchar_t* module, const char* name) {
    HMODULE library = GetModuleHandleW(module);
    // The reference taken here is not released, so the returned function pointer stays valid.
    if (library == nullptr) library = LoadLibraryW(module);
    if (library == nullptr) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

// DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2 and PROCESS_PER_MONITOR_DPI_AWARE.
const HANDLE per_monitor_aware_v2 = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4));
constexpr int process_per_monitor_dpi_aware = 2;
constexpr UINT default_dpi = 96;

}  // namespace

void make_process_dpi_aware() {
    using SetContext = BOOL(WINAPI*)(HANDLE);
    using SetAwareness = HRESULT(WINAPI*)(int);
    if (const auto set_context = system_function<SetContext>(L"user32.dll", "SetProcessDpiAwarenessContext");
        set_context && set_context(per_monitor_aware_v2)) {
        return;
    }
    if (const auto set_awareness = system_function<SetAwareness>(L"shcore.dll", "SetProcessDpiAwareness");
        set_awareness && SUCCEEDED(set_awareness(process_per_monitor_dpi_aware))) {
        return;
    }
    SetProcessDPIAware();
}

UINT dpi_of_window(HWND window) {
    using GetDpi = UINT(WINAPI*)(HWND);
    if (const auto get_dpi = system_function<GetDpi>(L"user32.dll", "GetDpiForWindow")) {
        // Zero is how GetDpiForWindow reports an invalid window; the screen's DPI is used then.
        if (const UINT dpi = get_dpi(window)) return dpi;
    }
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : default_dpi;
}

RECT outer_rect_for_client(double logical_width, double logical_height, DWORD style, DWORD extended_style, UINT dpi) {
    const double scale = static_cast<double>(dpi) / default_dpi;
    // At 144 DPI the scale is 1.5, so a logical 800 x 600 becomes 1200 x 900 before the frame is
    // added.
    RECT rect{0, 0, static_cast<LONG>(std::lround(logical_width * scale)),
              static_cast<LONG>(std::lround(logical_height * scale))};
    using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    if (const auto adjust = system_function<AdjustForDpi>(L"user32.dll", "AdjustWindowRectExForDpi");
        adjust && adjust(&rect, style, FALSE, extended_style, dpi)) {
        return rect;
    }
    // This older call takes no DPI: the client size is still scaled, but the frame gets the
    // system's own thickness.
    AdjustWindowRectEx(&rect, style, FALSE, extended_style);
    return rect;
}

}  // namespace kavri::shell::win
