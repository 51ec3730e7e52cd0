#pragma once
// Per-monitor DPI awareness, chosen at run time (the manifest carries no DPI
// setting), and the window sizes that follow from a monitor's DPI. The
// newer calls (SetProcessDpiAwarenessContext, GetDpiForWindow,
// AdjustWindowRectExForDpi: Windows 10; SetProcessDpiAwareness: Windows 8.1)
// are looked up by name rather than linked, since the program still starts
// on Windows 7 (it is built for WINVER 0x0601), where linking them would stop
// it from loading. Once the oldest Windows it supports is Windows 10 1703,
// they can be linked and the fallbacks below them deleted.

#include <windows.h>

#include "result.h"

namespace kavri::shell::win32 {

// Once per process, before any window or COM call: the newest awareness that
// the system offers (dpi_awareness.h gives the order). An error only when
// every call failed: the window would be blurred and of the wrong size.
Result<Done> make_process_dpi_aware();

UINT dpi_of_window(HWND window);

// The outer window rectangle (origin 0, 0) around a client area of the
// given logical size at `dpi`.
RECT outer_rect_for_client(double logical_width, double logical_height, DWORD style, DWORD extended_style, UINT dpi);

// The work area of the monitor the window is on (the screen without the
// taskbar), and the largest client area, in logical pixels at `dpi`, that a
// window of this style fits into it. Sides of 0 when it cannot be read.
struct WorkArea {
    RECT screen_rect{};
    double client_width = 0;
    double client_height = 0;
};
WorkArea work_area_of(HWND window, DWORD style, DWORD extended_style, UINT dpi);

}  // namespace kavri::shell::win32
