/*
 * Joins the system's message and the code, so E_ACCESSDENIED ends in "(0x80070005)"; prefix, eight
 * digits and terminator fit the buffer.
 */
#include "shell/win32/hresult_text.h"

#include <cstdint>
#include <cstdio>

#include "win32_text/system_error_text.h"

namespace kavri::shell::win32 {

std::string hresult_text(HRESULT error) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(error));
    return win32_text::system_error_text(static_cast<std::uint32_t>(error)) + " (" + code + ")";
}

}  // namespace kavri::shell::win32
