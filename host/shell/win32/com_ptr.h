#pragma once
// Owns one reference to a COM object and releases it when it goes.

#include <windows.h>
#include <objbase.h>

#include <utility>

namespace kavri::shell::win32 {

template <typename Interface>
class ComPtr {
public:
    ComPtr() = default;
    // Takes over a reference that the caller already owns.
    static ComPtr adopt(Interface* pointer) {
        ComPtr owned;
        owned.pointer_ = pointer;
        return owned;
    }
    // Adds a reference of its own.
    static ComPtr share(Interface* pointer) {
        if (pointer) pointer->AddRef();
        return adopt(pointer);
    }
    ComPtr(const ComPtr& other) : pointer_(other.pointer_) {
        if (pointer_) pointer_->AddRef();
    }
    ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(pointer_, other.pointer_);
        return *this;
    }
    ~ComPtr() {
        if (pointer_) pointer_->Release();
    }

    Interface* get() const { return pointer_; }
    Interface* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }
    // For out-parameters: releases what is held and lends the slot.
    Interface** put() {
        *this = ComPtr();
        return &pointer_;
    }

private:
    Interface* pointer_ = nullptr;
};

// The object's `Wanted` interface, or none when the object answers
// E_NOINTERFACE (a runtime older than the interface, for one).
template <typename Wanted>
ComPtr<Wanted> query_interface(IUnknown* object) {
    ComPtr<Wanted> wanted;
    if (object == nullptr) return wanted;
    void* found = nullptr;
    if (SUCCEEDED(object->QueryInterface(Wanted::iid, &found)) && found != nullptr) {
        wanted = ComPtr<Wanted>::adopt(static_cast<Wanted*>(found));
    }
    return wanted;
}

// A string that WebView2 allocated for us with CoTaskMemAlloc.
class CoTaskString {
public:
    CoTaskString() = default;
    CoTaskString(const CoTaskString&) = delete;
    CoTaskString& operator=(const CoTaskString&) = delete;
    ~CoTaskString() { CoTaskMemFree(text_); }
    LPWSTR* put() {
        CoTaskMemFree(std::exchange(text_, nullptr));
        return &text_;
    }
    const wchar_t* get() const { return text_; }

private:
    LPWSTR text_ = nullptr;
};

}  // namespace kavri::shell::win32
