#pragma once
// A failed COM call's HRESULT as our error texts give it: the system's
// description followed by the code in hexadecimal.

#include <windows.h>

#include <string>

namespace kavri::shell::win32 {

std::string hresult_text(HRESULT error);

}  // namespace kavri::shell::win32
