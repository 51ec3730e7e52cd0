/*
 * Finds the WebView2 runtime's library on disk. The folder registered for the runtime is tried
 * first, for the machine and then for the user; after that the usual install folders are searched
 * for version folders. Both routes accept a folder only if usable_runtime_folder_version accepts
 * its name and the library file is really there. Read failures count as not found, so the search
 * goes on to the next place.
 */
#include "shell/win32/runtime_location.h"

#include <windows.h>
#include <shlobj.h>

#include <optional>
#include <vector>

#include "shell/win32/runtime_version.h"
#include "win32_text/wide.h"

namespace kavri::shell::win32 {
namespace {

constexpr const wchar_t* runtime_client_state_key =
    L"SOFTWARE\\Microsoft\\EdgeUpdate\\ClientState\\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}";
constexpr const wchar_t* library_below_version_folder = L"\\EBWebView\\x64\\EmbeddedBrowserWebView.dll";
// One public reading of the registry value names the EBWebView folder itself.
// Microsoft documents neither reading (the value is seen only in public code
// and in its loader's strings), so both file paths are tried; this one can
// be deleted once the value is known to name the versioned folder.
constexpr const wchar_t* library_below_ebwebview_folder = L"\\x64\\EmbeddedBrowserWebView.dll";

// A directory of the same name does not count, nor does a path whose attributes cannot be read.
bool is_file(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::optional<std::wstring> registry_text(HKEY root, const wchar_t* key, const wchar_t* value) {
    HKEY opened = nullptr;
    // The key is opened in the 32-bit view of the registry, whatever the bitness of this process.
    if (RegOpenKeyExW(root, key, 0, KEY_QUERY_VALUE | KEY_WOW64_32KEY, &opened) != ERROR_SUCCESS) return std::nullopt;
    std::vector<wchar_t> buffer(MAX_PATH * 2);
    DWORD type = 0;
    // The registry counts in bytes, not characters: the buffer's 520 characters are passed as 1040
    // bytes. A longer value makes the query fail and is treated as absent.
    DWORD size = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    const LSTATUS status = RegQueryValueExW(opened, value, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size);
    RegCloseKey(opened);
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return std::nullopt;
    // The returned size includes any terminating null that was stored, and stored text need not
    // have one. The length is therefore taken from the size and trailing nulls are stripped, since
    // a null left in the text would spoil the paths appended to it.
    std::wstring text(buffer.data(), size / sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0') text.pop_back();
    return text;
}

// The version is judged from the registered folder before any file is looked for, so an unusable
// version is rejected even if its library exists.
std::optional<std::wstring> library_in_registered_folder(HKEY root) {
    const std::optional<std::wstring> folder = registry_text(root, runtime_client_state_key, L"EBWebView");
    if (!folder || !usable_runtime_folder_version(win32_text::narrow(folder->c_str()))) return std::nullopt;
    for (const wchar_t* below : {library_below_version_folder, library_below_ebwebview_folder}) {
        if (is_file(*folder + below)) return *folder + below;
    }
    return std::nullopt;
}

std::optional<std::wstring> known_folder(const KNOWNFOLDERID& id) {
    PWSTR path = nullptr;
    if (FAILED(SHGetKnownFolderPath(id, 0, nullptr, &path))) return std::nullopt;
    // Copied before the system's buffer is freed on the next line.
    std::wstring text(path);
    CoTaskMemFree(path);
    return text;
}

// The highest usable version folder below <root>\Microsoft\EdgeWebView\Application.
std::optional<std::wstring> library_in_newest_version_folder(const std::wstring& root) {
    const std::wstring application = root + L"\\Microsoft\\EdgeWebView\\Application";
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW((application + L"\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return std::nullopt;
    std::optional<RuntimeVersion> best_version;
    std::optional<std::wstring> best_library;
    do {
        // In a do-while loop, continue goes to the condition, so the search still advances to the
        // next entry.
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) continue;
        const std::optional<RuntimeVersion> version = usable_runtime_folder_version(win32_text::narrow(entry.cFileName));
        const std::wstring library = application + L"\\" + entry.cFileName + library_below_version_folder;
        // The file is checked last, so the disk is touched only for a folder that would beat the
        // best so far. A newer folder without the library is passed over: with a complete 120 and
        // an empty 121, the 120 library is returned.
        if (version && (!best_version || *version > *best_version) && is_file(library)) {
            best_version = version;
            best_library = library;
        }
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return best_library;
}

}  // namespace

// The first place that yields a library wins, and versions are compared only within one
// Application folder. A registered runtime is therefore used even if an install folder holds a
// newer one.
Result<std::wstring> find_runtime_library() {
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
        if (std::optional<std::wstring> library = library_in_registered_folder(root)) return *library;
    }
    for (const KNOWNFOLDERID* id : {&FOLDERID_ProgramFilesX86, &FOLDERID_ProgramFiles, &FOLDERID_LocalAppData}) {
        const std::optional<std::wstring> root = known_folder(*id);
        if (!root) continue;
        if (std::optional<std::wstring> library = library_in_newest_version_folder(*root)) return *library;
    }
    return Error{"the Microsoft Edge WebView2 Runtime is not installed (no usable runtime of version 86.0.616.0 "
                 "or newer was found)"};
}

}  // namespace kavri::shell::win32
