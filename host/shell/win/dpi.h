#pragma once
// Per-monitor DPI awareness, chosen at run time (the manifest carries no DPI
// setting), and the window sizes that follow from a monitor's DPI. The
// newer calls are looked up, since they are missing before Windows 10.

#include <windows.h>

namespace kavri::shell::win {

// Once per process, before the first window: per-monitor v2 where the
// system has it, else per-monitor (Windows 8.1), else system-wide.
void make_process_dpi_aware();

UINT dpi_of_window(HWND window);

// The outer window rectangle (origin 0, 0) around a client area of the
// given logical size at `dpi`.
RECT outer_rect_for_client(double logical_width, double logical_height, DWORD style, DWORD extended_style, UINT dpi);

}  // namespace kavri::shell::win
