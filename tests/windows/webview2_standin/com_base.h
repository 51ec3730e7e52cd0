#pragma once
// Reference counting and QueryInterface for the stand-in's objects, and a
// small owning pointer for the interfaces it holds.

#include <windows.h>

#include "runtime_abi.h"

#include <atomic>
#include <initializer_list>
#include <utility>

namespace standin {

template <class Interface>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(Interface* raw) : raw_(raw) { if (raw_) raw_->AddRef(); }  // NOLINT: shares, like a COM copy
    ComPtr(const ComPtr& other) : ComPtr(other.raw_) {}
    ComPtr(ComPtr&& other) noexcept : raw_(std::exchange(other.raw_, nullptr)) {}
    ComPtr& operator=(ComPtr other) noexcept { std::swap(raw_, other.raw_); return *this; }
    ~ComPtr() { if (raw_) raw_->Release(); }

    Interface* get() const { return raw_; }
    Interface* operator->() const { return raw_; }
    explicit operator bool() const { return raw_ != nullptr; }
    // Hands one reference to an out parameter.
    Interface* share() const { if (raw_) raw_->AddRef(); return raw_; }
    Interface** receive() { *this = ComPtr(); return &raw_; }

private:
    Interface* raw_ = nullptr;
};

// One object, one interface (plus the interfaces that interface extends):
// `iids` are the identifiers it answers besides IUnknown.
template <class Interface>
class ComBase : public Interface {
public:
    explicit ComBase(std::initializer_list<GUID> iids) {
        for (const GUID& iid : iids) if (count_ < max_iids) iids_[count_++] = iid;
    }
    virtual ~ComBase() = default;
    ComBase(const ComBase&) = delete;
    ComBase& operator=(const ComBase&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        bool known = IsEqualGUID(iid, iid_unknown);
        for (int i = 0; i < count_ && !known; ++i) known = IsEqualGUID(iid, iids_[i]);
        if (!known) {
            unknown_interface_asked(iid);
            return E_NOINTERFACE;
        }
        *out = static_cast<Interface*>(this);
        this->AddRef();
        interface_given(iid);
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

protected:
    // A runtime of the first release knows none of the later versions.
    void answer_first_version_only() { count_ = count_ > 0 ? 1 : 0; }
    // The journal notes what a host looked for and did not find.
    virtual void unknown_interface_asked(REFIID) {}
    // And what it was given.
    virtual void interface_given(REFIID) {}

private:
    std::atomic<ULONG> references_{1};
    static constexpr int max_iids = 12;
    GUID iids_[max_iids]{};
    int count_ = 0;
};

// Creates an object whose one reference the caller owns.
template <class Object, class... Arguments>
ComPtr<Object> make_object(Arguments&&... arguments) {
    ComPtr<Object> pointer;
    *pointer.receive() = new Object(std::forward<Arguments>(arguments)...);
    return pointer;
}

}  // namespace standin
