#pragma once
// Our UTF-8 texts as the NUL-terminated UTF-16 strings of the Win32 API
// (wchar_t is 16 bits wide there).

#include <string>
#include <string_view>

#include "text/utf16.h"

namespace kavri::win32_text {

inline std::wstring wide(std::string_view utf8) {
    const std::u16string units = text::utf8_to_utf16(utf8);
    return std::wstring(units.begin(), units.end());
}

inline std::string narrow(const wchar_t* utf16) {
    if (utf16 == nullptr) return {};
    return text::utf16_to_utf8(reinterpret_cast<const char16_t*>(utf16));
}

}  // namespace kavri::win32_text
