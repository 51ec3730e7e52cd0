/*
 * Carries one event's data between the runtime and a host. A constructor stores what happened, the
 * host reads it through COM getters, and its answers are kept in public fields that the runtime
 * can read from the concrete class. A resource request joins several of these objects:
 * ResourceRequestedArgs builds the ResourceRequest itself and has room for a ResourceResponse and
 * a OneDeferral. Calls answered inline with E_NOTIMPL leave their out parameters untouched, so a
 * caller must check the result before using them.
 */
#pragma once
// The argument objects of the events the stand-in raises, and the response a
// host builds for a resource request. Each records what the host did with it.

#include <string>
#include <utility>
#include <vector>

#include "com_base.h"
#include "runtime_abi.h"

namespace standin {

// Text is narrow here while the header interfaces pass wide strings, so it has to be converted
// whenever it crosses between the two.
struct HeaderLine {
    std::string name;
    std::string value;
};

class ResponseHeaderList final : public ComBase<ResponseHeaders> {
public:
    ResponseHeaderList() : ComBase({iid_response_headers}) {}
    // A vector rather than a map keeps the order of the lines and leaves room for a repeated name,
    // such as two Set-Cookie lines.
    std::vector<HeaderLine> lines;

    HRESULT STDMETHODCALLTYPE AppendHeader(LPCWSTR name, LPCWSTR value) override;
    HRESULT STDMETHODCALLTYPE Contains(LPCWSTR name, BOOL* value) override;
    HRESULT STDMETHODCALLTYPE GetHeader(LPCWSTR name, LPWSTR* value) override;
    HRESULT STDMETHODCALLTYPE GetHeaders(LPCWSTR, IUnknown**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIterator(IUnknown**) override { return E_NOTIMPL; }
};

class ResourceResponse final : public ComBase<Response> {
public:
    // Reason is a std::wstring, which must not be built from a null pointer, so a caller holding a
    // null LPCWSTR has to replace it first. Inside the body, content, status and reason mean the
    // parameters, not the fields of the same name.
    ResourceResponse(IStream* content, int status, std::wstring reason, const wchar_t* raw_headers);
    ComPtr<IStream> content;
    int status;
    std::wstring reason;
    // Created by the default member initializer, so the list already exists when the constructor
    // body runs. The concrete type gives the runtime direct access to lines, while the host gets
    // an IUnknown pointer from get_Headers.
    ComPtr<ResponseHeaderList> headers = make_object<ResponseHeaderList>();

    HRESULT STDMETHODCALLTYPE get_Content(IStream** value) override;
    HRESULT STDMETHODCALLTYPE put_Content(IStream* value) override;
    HRESULT STDMETHODCALLTYPE get_Headers(IUnknown** value) override;
    HRESULT STDMETHODCALLTYPE get_StatusCode(int* value) override;
    HRESULT STDMETHODCALLTYPE put_StatusCode(int value) override;
    HRESULT STDMETHODCALLTYPE get_ReasonPhrase(LPWSTR* value) override;
    HRESULT STDMETHODCALLTYPE put_ReasonPhrase(LPCWSTR value) override;
};

// Has no storage: SetHeader and RemoveHeader report success but change nothing, so a header that
// was set cannot be read back.
class EmptyRequestHeaders final : public ComBase<RequestHeaders> {
public:
    EmptyRequestHeaders() : ComBase({iid_request_headers}) {}
    HRESULT STDMETHODCALLTYPE GetHeader(LPCWSTR, LPWSTR* value) override;
    HRESULT STDMETHODCALLTYPE GetHeaders(LPCWSTR, IUnknown**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Contains(LPCWSTR, BOOL* value) override;
    HRESULT STDMETHODCALLTYPE SetHeader(LPCWSTR, LPCWSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RemoveHeader(LPCWSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetIterator(IUnknown**) override { return E_NOTIMPL; }
};

class ResourceRequest final : public ComBase<Request> {
public:
    // The address is fixed here for the life of the object, since put_Uri is refused.
    explicit ResourceRequest(std::wstring uri) : ComBase({iid_request}), uri_(std::move(uri)) {}
    HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* value) override;
    HRESULT STDMETHODCALLTYPE put_Uri(LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Method(LPWSTR* value) override;
    HRESULT STDMETHODCALLTYPE put_Method(LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Content(IStream** value) override;
    HRESULT STDMETHODCALLTYPE put_Content(IStream*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Headers(IUnknown** value) override;

private:
    std::wstring uri_;
};

// Completes once: the owner learns of it through `completed`.
class OneDeferral final : public ComBase<Deferral> {
public:
    OneDeferral() : ComBase({iid_deferral}) {}
    // Readable after the host has released its own pointer, provided that the owner still holds a
    // reference.
    bool completed = false;
    HRESULT STDMETHODCALLTYPE Complete() override;
};

class ResourceRequestedArgs final : public ComBase<ResourceArgs> {
public:
    ResourceRequestedArgs(std::wstring uri, int context)
        : ComBase({iid_resource_args}), request_(make_object<ResourceRequest>(std::move(uri))), context_(context) {}
    // The field takes this runtime's own class, so put_Response has to get from the host's
    // IUnknown pointer back to a ResourceResponse.
    ComPtr<ResourceResponse> response;
    ComPtr<OneDeferral> deferral;

    HRESULT STDMETHODCALLTYPE get_Request(IUnknown** value) override;
    HRESULT STDMETHODCALLTYPE get_Response(IUnknown** value) override;
    HRESULT STDMETHODCALLTYPE put_Response(IUnknown* value) override;
    HRESULT STDMETHODCALLTYPE GetDeferral(IUnknown** value) override;
    HRESULT STDMETHODCALLTYPE get_ResourceContext(int* value) override;

private:
    ComPtr<ResourceRequest> request_;
    int context_;
};

class MessageReceivedArgs final : public ComBase<MessageArgs> {
public:
    MessageReceivedArgs(std::wstring source, std::wstring json)
        : ComBase({iid_message_args}), source_(std::move(source)), json_(std::move(json)) {}
    HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_WebMessageAsJson(LPWSTR* value) override;
    HRESULT STDMETHODCALLTYPE TryGetWebMessageAsString(LPWSTR* value) override;

private:
    std::wstring source_;
    // The one stored form of the message. A plain string has to be derived from it: the JSON text
    // "ab" is four characters with its quotes, the string just two.
    std::wstring json_;
};

class NavigationStartingArgs final : public ComBase<NavigationArgs> {
public:
    NavigationStartingArgs(std::wstring uri, bool user_initiated, UINT64 id)
        : ComBase({iid_navigation_args}), uri_(std::move(uri)), user_initiated_(user_initiated), id_(id) {}
    bool cancel = false;

    HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* value) override;
    HRESULT STDMETHODCALLTYPE get_IsRedirected(BOOL* value) override;
    HRESULT STDMETHODCALLTYPE get_RequestHeaders(IUnknown** value) override;
    HRESULT STDMETHODCALLTYPE get_Cancel(BOOL* value) override;
    HRESULT STDMETHODCALLTYPE put_Cancel(BOOL value) override;
    HRESULT STDMETHODCALLTYPE get_NavigationId(UINT64* value) override;

private:
    std::wstring uri_;
    bool user_initiated_;
    UINT64 id_;
};

class NewWindowRequestedArgs final : public ComBase<NewWindowArgs> {
public:
    explicit NewWindowRequestedArgs(std::wstring uri) : ComBase({iid_new_window_args}), uri_(std::move(uri)) {}
    bool handled = false;
    // Records the fact alone. The web view passed to put_NewWindow has no field here, so it cannot
    // be handed back later.
    bool new_window_given = false;
    ComPtr<OneDeferral> deferral;

    HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* value) override;
    HRESULT STDMETHODCALLTYPE put_NewWindow(IUnknown* web_view) override;
    HRESULT STDMETHODCALLTYPE get_NewWindow(IUnknown** web_view) override;
    HRESULT STDMETHODCALLTYPE put_Handled(BOOL value) override;
    HRESULT STDMETHODCALLTYPE get_Handled(BOOL* value) override;
    HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* value) override;
    HRESULT STDMETHODCALLTYPE GetDeferral(IUnknown** value) override;
    HRESULT STDMETHODCALLTYPE get_WindowFeatures(IUnknown**) override { return E_NOTIMPL; }

private:
    std::wstring uri_;
};

class ProcessFailedEventArgs final : public ComBase<ProcessFailedArgs2> {
public:
    // Both ids are passed because one vtable serves both versions: the second keeps the first's
    // method in slot 3 and appends the rest.
    ProcessFailedEventArgs(int kind, int reason, int exit_code)
        : ComBase({iid_process_failed_args, iid_process_failed_args2}), kind_(kind), reason_(reason),
          exit_code_(exit_code) {}
    HRESULT STDMETHODCALLTYPE get_ProcessFailedKind(int* value) override;
    HRESULT STDMETHODCALLTYPE get_Reason(int* value) override;
    HRESULT STDMETHODCALLTYPE get_ExitCode(int* value) override;
    HRESULT STDMETHODCALLTYPE get_ProcessDescription(LPWSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_FrameInfosForFailedProcess(IUnknown** value) override;

private:
    int kind_;
    int reason_;
    int exit_code_;
};

// A key pressed while the web view has the focus, as the key message
// brought it: the kind (which message), the virtual key and the lParam.
class AcceleratorKeyPressedArgs final : public ComBase<AcceleratorKeyArgs> {
public:
    AcceleratorKeyPressedArgs(int kind, UINT key, INT lparam)
        : ComBase({iid_accelerator_key_args}), kind_(kind), key_(key), lparam_(lparam) {}
    bool handled = false;

    HRESULT STDMETHODCALLTYPE get_KeyEventKind(int* value) override;
    HRESULT STDMETHODCALLTYPE get_VirtualKey(UINT* value) override;
    HRESULT STDMETHODCALLTYPE get_KeyEventLParam(INT* value) override;
    HRESULT STDMETHODCALLTYPE get_PhysicalKeyStatus(void* value) override;
    HRESULT STDMETHODCALLTYPE get_Handled(BOOL* value) override;
    HRESULT STDMETHODCALLTYPE put_Handled(BOOL value) override;

private:
    int kind_;
    UINT key_;
    // A key message uses 32 bits of its lParam, so INT holds it whole. Alt+F4 going down is
    // 0x203E0001: repeat count 1, scan code 0x3E, and bit 29 for Alt. A key release sets bit 31,
    // which makes the value negative.
    INT lparam_;
};

}  // namespace standin
