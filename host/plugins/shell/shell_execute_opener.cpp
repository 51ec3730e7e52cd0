// The opener on Windows: ShellExecuteExW with the record of
// shell_execute_record.h, and an existing folder shown by the file manager's
// own call, with COM set up on the worker thread for either. A program of
// the program table is found by its full path first (program_search.h). A
// failure carries the system's message for the thread's last error and that
// error's number.

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cwchar>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "plugins/shell/opener.h"
#include "plugins/shell/program_search.h"
#include "plugins/shell/shell_execute_record.h"
#include "text/utf16.h"
#include "win32_text/system_error_text.h"

namespace kavri::shell_plugin {
namespace {

static_assert(sizeof(SHELLEXECUTEINFOW) == ShellExecuteRecord{}.size, "SHELLEXECUTEINFOW is 112 bytes on x86-64");

OpenFailure failure_of(DWORD code) {
    return OpenFailure{win32_text::system_error_text(code), static_cast<int>(code)};
}

// ShellExecuteExW's own error box (the record asks for no silence) may leave
// the thread's last error at 0, as wine's does (seen under Wine 8.0, Debian
// 12; Microsoft's reference says only that GetLastError tells the error);
// the record's result code still says what failed, in the older SE_ERR_
// numbers, which map onto Win32 errors. The mapping can be deleted once the
// opener's wine check sees a last error for every failure and no Windows is
// known to leave it at 0.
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

// COM for the calling worker thread while it opens: ShellExecuteExW may hand
// the address to shell extensions, which are COM objects and some of which
// need a single-threaded apartment; the folder call needs COM as well. A
// thread that already has COM in another mode keeps it.
class ComForThisThread {
public:
    ComForThisThread() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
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
    const std::wstring wide(path.begin(), path.end());
    PIDLIST_ABSOLUTE item = ILCreateFromPathW(wide.c_str());
    if (item == nullptr) return false;
    // The folder's own list stands as the one selected item too.
    LPCITEMIDLIST selection[] = {item};
    const HRESULT shown = SHOpenFolderAndSelectItems(item, 1, selection, 0);
    ILFree(item);
    return SUCCEEDED(shown);
}

std::u16string folder_of(UINT(WINAPI* get)(LPWSTR, UINT)) {
    wchar_t folder[MAX_PATH + 1] = {};
    const UINT length = get(folder, MAX_PATH + 1);
    if (length == 0 || length > MAX_PATH) return {};
    return std::u16string(folder, folder + length);
}

std::u16string path_variable() {
    const DWORD size = GetEnvironmentVariableW(L"PATH", nullptr, 0);
    if (size == 0) return {};
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(L"PATH", value.data(), size);
    if (length == 0 || length >= size) return {};
    return std::u16string(value.begin(), value.begin() + length);
}

bool is_file(const std::u16string& path) {
    const DWORD attributes = GetFileAttributesW(reinterpret_cast<const wchar_t*>(path.c_str()));
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::optional<std::u16string> app_paths_value(HKEY root, const std::u16string& key) {
    const auto* subkey = reinterpret_cast<const wchar_t*>(key.c_str());
    DWORD size = 0;
    // The default value; a REG_EXPAND_SZ comes back expanded.
    if (RegGetValueW(root, subkey, nullptr, RRF_RT_REG_SZ, nullptr, nullptr, &size) != ERROR_SUCCESS || size == 0) {
        return std::nullopt;
    }
    std::wstring value(size / sizeof(wchar_t), L'\0');
    if (RegGetValueW(root, subkey, nullptr, RRF_RT_REG_SZ, nullptr, value.data(), &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    value.resize(wcsnlen(value.c_str(), value.size()));
    return std::u16string(value.begin(), value.end());
}

// The full path of a program's file, never from the working folder.
std::optional<std::u16string> locate_program(std::string_view name) {
    const std::u16string wide_name = text::utf8_to_utf16(name);
    for (const std::u16string& candidate : program_file_candidates(
             wide_name, folder_of(GetWindowsDirectoryW), folder_of(GetSystemDirectoryW), path_variable())) {
        if (is_file(candidate)) return candidate;
    }
    if (!is_plain_file_name(wide_name)) return std::nullopt;
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        const std::optional<std::u16string> value = app_paths_value(root, app_paths_key(wide_name));
        const std::optional<std::u16string> program = value ? app_paths_program(*value) : std::nullopt;
        if (program && is_file(*program)) return program;
    }
    return std::nullopt;
}

class ShellExecuteOpener final : public Opener {
public:
    std::optional<OpenFailure> open(const OpenTarget& target) const override {
        const ComForThisThread com;
        if (target.program) {
            const std::optional<std::u16string> program = locate_program(*target.program);
            if (!program) return failure_of(ERROR_FILE_NOT_FOUND);
            return execute(program_record(*program, target.path));
        }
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

}  // namespace kavri::shell_plugin
