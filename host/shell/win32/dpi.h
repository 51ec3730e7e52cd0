#pragma once
// Per-monitor DPI awareness, chosen at run time (the manifest carries no DPI
// setting), and the window sizes that follow from a monitor's DPI. The
// newer calls are looked up, since they are missing before Windows 10.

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

}  // namespace kavri::shell::win32
