/*
 * Converts text between UTF-16 and UTF-8 by measuring first and filling second, and copies strings
 * into COM task memory.
 */
#include "wide_text.h"

#include <objbase.h>

#include <cstring>

namespace standin {

std::string narrow(const wchar_t* text) {
    if (!text || !*text) return {};
    // A length of -1 counts the terminator too: "ab" measures 3, and the resize below brings it
    // back to 2.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    result.resize(static_cast<std::size_t>(size) - 1);
    return result;
}

std::wstring widen(const std::string& text) {
    if (text.empty()) return {};
    // With an explicit length no terminator is counted, so nothing needs trimming.
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size);
    return result;
}

LPWSTR task_string(const std::wstring& text) {
    // Includes the terminator: "ab" takes 6 bytes. A failed allocation returns null.
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    auto* copy = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
    if (copy) std::memcpy(copy, text.c_str(), bytes);
    return copy;
}

}  // namespace standin
