#pragma once
// The default window icon's RGBA pixels as a Win32 icon for the title bar
// and the task-bar button.

#include <windows.h>

#include <memory>
#include <type_traits>

#include "config/window_icon.h"

namespace kavri::shell::win32 {

struct IconDeleter {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
using IconHandle = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

IconHandle make_window_icon(const config::WindowIcon& icon);

}  // namespace kavri::shell::win32
