#pragma once
// The system's own description of a Win32 error code, as FormatMessageW
// gives it, in UTF-8 and without the trailing line break.

#include <cstdint>
#include <string>

namespace kavri::win32_text {

std::string system_error_text(std::uint32_t code);

}  // namespace kavri::win32_text
