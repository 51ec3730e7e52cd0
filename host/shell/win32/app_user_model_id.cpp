#include "shell/win32/app_user_model_id.h"

#include <windows.h>
#include <shobjidl.h>

#include "win32_text/wide.h"

namespace kavri::shell::win32 {

void take_app_user_model_id(const std::string& identifier) {
    SetCurrentProcessExplicitAppUserModelID(win32_text::wide(identifier).c_str());
}

}  // namespace kavri::shell::win32
