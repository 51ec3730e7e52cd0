#pragma once
// The icon that every window without one of its own shows in its title bar
// and task-bar button. Its pixels are those of the first (32x32) image of
// host/icons/icon.ico, compiled in at build time, so the window icon and the
// executable's icon always show the same picture.

#include <cstdint>
#include <span>

namespace kavri::config {

struct WindowIcon {
    std::span<const std::uint8_t> rgba;  // width * height * 4 bytes, straight alpha, top row first
    std::uint32_t width;
    std::uint32_t height;
};

// The data lives in static storage: the span stays valid for the whole run.
WindowIcon default_window_icon();

}  // namespace kavri::config
