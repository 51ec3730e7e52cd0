/*
 * Asks Windows for the message of an error code, trims it and converts it to UTF-8; a code without
 * a message yields a text with its number.
 */
#include "win32_text/system_error_text.h"

#include <windows.h>

#include <string_view>

#include "text/utf16.h"

namespace kavri::win32_text {

std::string system_error_text(std::uint32_t code) {
    wchar_t* buffer = nullptr;
    // With ALLOCATE_BUFFER the argument is really the address of the pointer, hence the cast.
    // IGNORE_INSERTS is needed because no insert arguments are passed.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
        reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    if (length == 0 || buffer == nullptr) return "Unknown error " + std::to_string(code);
    std::u16string_view message(reinterpret_cast<const char16_t*>(buffer), length);
    // Windows ends its messages with a line break (and sometimes a space).
    while (!message.empty() && (message.back() == u'\r' || message.back() == u'\n' || message.back() == u' ')) {
        message.remove_suffix(1);
    }
    std::string text = text::utf16_to_utf8(message);
    LocalFree(buffer);
    return text;
}

}  // namespace kavri::win32_text
