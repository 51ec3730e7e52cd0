#pragma once
// UTF-16 <-> UTF-8 for the journal, and the CoTaskMemAlloc copies that every
// string out parameter of the runtime hands over.

#include <windows.h>

#include <string>

namespace standin {

std::string narrow(const wchar_t* text);
std::wstring widen(const std::string& text);
// A copy the caller frees with CoTaskMemFree.
LPWSTR task_string(const std::wstring& text);

}  // namespace standin
