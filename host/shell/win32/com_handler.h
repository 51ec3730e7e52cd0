#pragma once
// The completion and event handler objects that WebView2 calls back: one COM
// object per callback, answering QueryInterface for IUnknown and for its own
// interface and counting its references, with the work in a std::function.

#include <windows.h>

#include <atomic>
#include <functional>
#include <utility>

#include "shell/win32/com_ptr.h"

namespace kavri::shell::win32 {

template <typename Interface, typename... Arguments>
class ComHandler final : public Interface {
public:
    using Work = std::function<HRESULT(Arguments...)>;

    // The new object's one reference belongs to the returned pointer.
    static ComPtr<Interface> make(Work work) { return ComPtr<Interface>::adopt(new ComHandler(std::move(work))); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, Interface::iid)) {
            *object = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE Invoke(Arguments... arguments) override { return work_(arguments...); }

private:
    explicit ComHandler(Work work) : work_(std::move(work)) {}
    // Not virtual: a virtual destructor would add vtable slots (see
    // webview2_abi.h); only Release deletes, through the exact type.
    ~ComHandler() = default;

    std::atomic<ULONG> references_{1};
    Work work_;
};

}  // namespace kavri::shell::win32
