/*
 * Builds an HICON from raw pixels by copying them into a colour bitmap and pairing that with a
 * one-bit mask. CreateIconIndirect copies both bitmaps, so the local handles free theirs on
 * return. A wrong pixel count or a refused bitmap gives a null handle.
 */
#include "shell/win32/window_icon.h"

#include <cstring>
#include <vector>

namespace kavri::shell::win32 {
namespace {

struct BitmapDeleter {
    void operator()(HBITMAP bitmap) const { DeleteObject(bitmap); }
};
using BitmapHandle = std::unique_ptr<std::remove_pointer_t<HBITMAP>, BitmapDeleter>;

}  // namespace

IconHandle make_window_icon(const config::WindowIcon& icon) {
    // The copy loop below is bounded by the pixel buffer, not by the bitmap, so the two sizes must
    // agree: 32 x 32 needs exactly 4096 bytes.
    if (icon.rgba.size() != static_cast<std::size_t>(icon.width) * icon.height * 4) return nullptr;
    // A top-down 32-bit DIB holds BGRA with straight alpha, which is what
    // icons take; the pixels arrive as RGBA.
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = static_cast<LONG>(icon.width);
    header.bV5Height = -static_cast<LONG>(icon.height);
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    // As little-endian 32-bit values these masks put blue in byte 0, then green, red and alpha,
    // matching the order the loop writes.
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    BitmapHandle colour(CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0));
    ReleaseDC(nullptr, screen);
    if (!colour || bits == nullptr) return nullptr;
    auto* bgra = static_cast<unsigned char*>(bits);
    for (std::size_t i = 0; i < icon.rgba.size(); i += 4) {
        bgra[i + 0] = icon.rgba[i + 2];
        bgra[i + 1] = icon.rgba[i + 1];
        bgra[i + 2] = icon.rgba[i + 0];
        bgra[i + 3] = icon.rgba[i + 3];
    }
    // The alpha channel decides; the mask only has to exist.
    BitmapHandle mask(CreateBitmap(static_cast<int>(icon.width), static_cast<int>(icon.height), 1, 1, nullptr));
    ICONINFO info{TRUE, 0, 0, mask.get(), colour.get()};
    return IconHandle(CreateIconIndirect(&info));
}

}  // namespace kavri::shell::win32
