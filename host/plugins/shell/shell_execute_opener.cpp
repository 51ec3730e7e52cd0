// The opener on Windows: ShellExecuteExW with the record of
// shell_execute_record.h, and an existing folder shown by the file manager's
// own call. A failure carries the system's message for the thread's last
// error and that error's number.

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "plugins/shell/opener.h"
#include "plugins/shell/shell_execute_record.h"
#include "win32/system_error_text.h"

namespace kavri::plugins::shell {
namespace {

static_assert(sizeof(SHELLEXECUTEINFOW) == ShellExecuteRecord{}.size, "SHELLEXECUTEINFOW is 112 bytes on x86-64");

OpenFailure failure_of(DWORD code) {
    return OpenFailure{win32::system_error_text(code), static_cast<int>(code)};
}

// ShellExecuteExW's own error box (the record asks for no silence) may leave
// the thread's last error at 0, as wine's does; the record's result code
// still says what failed, in the older SE_ERR_ numbers, which map onto
// Win32 errors.
DWORD error_of_result_code(INT_PTR code) {
    switch (code) {
        case SE_ERR_FNF: return ERROR_FILE_NOT_FOUND;
        case SE_ERR_PNF: return ERROR_PATH_NOT_FOUND;
        case SE_ERR_ACCESSDENIED: return ERROR_ACCESS_DENIED;
        case SE_ERR_OOM: return ERROR_NOT_ENOUGH_MEMORY;
        case SE_ERR_SHARE: return ERROR_SHARING_VIOLATION;
        case SE_ERR_DLLNOTFOUND: return ERROR_DLL_NOT_FOUND;
        case SE_ERR_ASSOCINCOMPLETE:
        case SE_ERR_NOASSOC: return ERROR_NO_ASSOCIATION;
        case SE_ERR_DDETIMEOUT:
        case SE_ERR_DDEFAIL:
        case SE_ERR_DDEBUSY: return ERROR_DDE_FAIL;
        default: return ERROR_GEN_FAILURE;
    }
}

// The record's texts as Windows strings, alive as long as this.
struct WideTexts {
    std::optional<std::wstring> verb, file, parameters, directory, class_name;

    static std::optional<std::wstring> copy(const std::optional<std::u16string>& text) {
        if (!text) return std::nullopt;
        return std::wstring(text->begin(), text->end());
    }
    static const wchar_t* pointer(const std::optional<std::wstring>& text) { return text ? text->c_str() : nullptr; }
};

std::optional<OpenFailure> execute(const std::optional<ShellExecuteRecord>& record) {
    if (!record) return failure_of(invalid_parameter_error);
    const WideTexts texts{WideTexts::copy(record->verb), std::wstring(record->file.begin(), record->file.end()),
                          WideTexts::copy(record->parameters), WideTexts::copy(record->directory),
                          WideTexts::copy(record->class_name)};
    SHELLEXECUTEINFOW info{};
    info.cbSize = record->size;
    info.fMask = record->mask;
    info.hwnd = nullptr;
    info.lpVerb = WideTexts::pointer(texts.verb);
    info.lpFile = WideTexts::pointer(texts.file);
    info.lpParameters = WideTexts::pointer(texts.parameters);
    info.lpDirectory = WideTexts::pointer(texts.directory);
    info.nShow = record->show;
    info.lpClass = WideTexts::pointer(texts.class_name);
    if (ShellExecuteExW(&info) == TRUE) return std::nullopt;
    const DWORD error = GetLastError();
    if (error != ERROR_SUCCESS) return failure_of(error);
    return failure_of(error_of_result_code(reinterpret_cast<INT_PTR>(info.hInstApp)));
}

bool is_existing_folder(const std::u16string& path) {
    std::error_code error;
    return std::filesystem::is_directory(std::filesystem::path(std::wstring(path.begin(), path.end())), error);
}

// COM for the calling worker thread, as long as the folder call needs it.
class ComForThisThread {
public:
    ComForThisThread() : result_(CoInitialize(nullptr)) {}
    ComForThisThread(const ComForThisThread&) = delete;
    ComForThisThread& operator=(const ComForThisThread&) = delete;
    ~ComForThisThread() {
        if (SUCCEEDED(result_)) CoUninitialize();
    }

private:
    HRESULT result_;
};

// The file manager showing the folder, selected inside its parent.
bool show_folder(const std::u16string& path) {
    const ComForThisThread com;
    const std::wstring wide(path.begin(), path.end());
    PIDLIST_ABSOLUTE item = ILCreateFromPathW(wide.c_str());
    if (item == nullptr) return false;
    // The folder's own list stands as the one selected item too.
    LPCITEMIDLIST selection[] = {item};
    const HRESULT shown = SHOpenFolderAndSelectItems(item, 1, selection, 0);
    ILFree(item);
    return SUCCEEDED(shown);
}

class ShellExecuteOpener final : public Opener {
public:
    std::optional<OpenFailure> open(const OpenTarget& target) const override {
        if (target.program) return execute(program_record(*target.program, target.path));
        const std::optional<ShellExecuteRecord> record = default_handler_record(target.path);
        if (record && is_existing_folder(record->file)) {
            if (show_folder(record->file)) return std::nullopt;
            return execute(folder_fallback_record(target.path));
        }
        return execute(record);
    }
};

}  // namespace

std::shared_ptr<const Opener> make_system_opener() { return std::make_shared<ShellExecuteOpener>(); }

}  // namespace kavri::plugins::shell
