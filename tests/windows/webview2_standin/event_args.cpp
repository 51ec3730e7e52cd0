/*
 * Holds the data of the events raised towards the host, and the web responses the host gives back.
 * Values fixed when an event is made are served by getters, while the host's decisions (a
 * response, Cancel, Handled, a deferral) are kept in fields that can be read once its handler has
 * run. A response parses its raw header block on construction; the host attaches it with
 * put_Response, which takes only this runtime's own kind. Several setters check that they are
 * called on the UI thread. Strings go out through give_string and most objects through give, so
 * null pointers are refused in one place.
 */
#include "event_args.h"

#include <cstring>

#include <nlohmann/json.hpp>

#include "journal.h"
#include "ui_thread.h"
#include "wide_text.h"

namespace standin {
namespace {

// Fails with E_OUTOFMEMORY when no copy of the text could be made, so a success always comes with
// a string.
HRESULT give_string(LPWSTR* out, const std::wstring& text) {
    if (!out) return E_POINTER;
    *out = task_string(text);
    return *out ? S_OK : E_OUTOFMEMORY;
}

// Adds a reference for the host. An empty pointer is passed on as null with S_OK, which is what
// get_Response answers before a response is set.
template <class Interface>
HRESULT give(IUnknown** out, const ComPtr<Interface>& object) {
    if (!out) return E_POINTER;
    *out = object.share();
    return S_OK;
}

// Header names are compared without regard to case, as HTTP wants, and ordinally, so the user's
// locale has no influence.
bool same_name(const std::string& a, const std::string& b) {
    return CompareStringOrdinal(widen(a).c_str(), -1, widen(b).c_str(), -1, TRUE) == CSTR_EQUAL;
}

// "Name: value" lines, separated by CR LF or LF; the value without the
// blanks after the colon.
std::vector<HeaderLine> parse_header_block(const std::string& block) {
    // For "A: 1\r\nB:2" the first line feed is at 5; the CR is dropped, the colon is at 1 and the
    // value starts at 3, giving A with 1. The next line starts at 6, finds no line feed and ends
    // at the block's size, 9, giving B with 2.
    std::vector<HeaderLine> lines;
    std::size_t start = 0;
    while (start < block.size()) {
        std::size_t end = block.find('\n', start);
        // The last line need not end in a line feed.
        if (end == std::string::npos) end = block.size();
        std::string line = block.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Only the first colon separates, so a value may contain more of them: "X: a:b" gives a:b.
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos) {
            std::size_t value = colon + 1;
            while (value < line.size() && (line[value] == ' ' || line[value] == '\t')) ++value;
            lines.push_back({line.substr(0, colon), line.substr(value)});
        } else if (!line.empty()) {
            // A line without a colon is journaled and left out; the parsing goes on with the next
            // one. Blank lines, such as the one closing a block, are skipped without a note.
            journal().write("malformed_header_line", {{"line", line}});
        }
        // Steps over the line feed. After a last line without one, this lands past the end and
        // stops the loop.
        start = end + 1;
    }
    return lines;
}

}  // namespace

HRESULT ResponseHeaderList::AppendHeader(LPCWSTR name, LPCWSTR value) {
    check_ui_thread("ICoreWebView2HttpResponseHeaders::AppendHeader");
    // Adds a line even if the name is already there, as repeated headers are legal; GetHeader then
    // returns the first of them.
    lines.push_back({narrow(name), narrow(value)});
    return S_OK;
}

HRESULT ResponseHeaderList::Contains(LPCWSTR name, BOOL* value) {
    if (!value) return E_POINTER;
    *value = FALSE;
    for (const HeaderLine& line : lines) if (same_name(line.name, narrow(name))) *value = TRUE;
    return S_OK;
}

HRESULT ResponseHeaderList::GetHeader(LPCWSTR name, LPWSTR* value) {
    for (const HeaderLine& line : lines) {
        if (same_name(line.name, narrow(name))) return give_string(value, widen(line.value));
    }
    return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
}

// Shares the stream by taking a reference, so the host may release its own. A null stream makes a
// response without a body, and null headers leave the list empty.
ResourceResponse::ResourceResponse(IStream* content_stream, int status_code, std::wstring reason_phrase,
                                   const wchar_t* raw_headers)
    : ComBase({iid_response}), content(content_stream), status(status_code), reason(std::move(reason_phrase)) {
    if (raw_headers) headers->lines = parse_header_block(narrow(raw_headers));
}

HRESULT ResourceResponse::get_Content(IStream** value) {
    if (!value) return E_POINTER;
    *value = content.share();
    return S_OK;
}
HRESULT ResourceResponse::put_Content(IStream* value) {
    // Releases the stream held before; null removes the body.
    content = ComPtr<IStream>(value);
    return S_OK;
}
HRESULT ResourceResponse::get_Headers(IUnknown** value) { return give(value, headers); }
HRESULT ResourceResponse::get_StatusCode(int* value) {
    if (!value) return E_POINTER;
    *value = status;
    return S_OK;
}
HRESULT ResourceResponse::put_StatusCode(int value) {
    status = value;
    return S_OK;
}
HRESULT ResourceResponse::get_ReasonPhrase(LPWSTR* value) { return give_string(value, reason); }
HRESULT ResourceResponse::put_ReasonPhrase(LPCWSTR value) {
    // A std::wstring cannot be assigned from a null pointer, so null becomes an empty phrase.
    reason = value ? value : L"";
    return S_OK;
}

HRESULT EmptyRequestHeaders::GetHeader(LPCWSTR, LPWSTR* value) {
    // The answer is "not found" whatever the name, so a null out pointer is tolerated here.
    if (value) *value = nullptr;
    return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
}
HRESULT EmptyRequestHeaders::Contains(LPCWSTR, BOOL* value) {
    if (!value) return E_POINTER;
    *value = FALSE;
    return S_OK;
}

HRESULT ResourceRequest::get_Uri(LPWSTR* value) { return give_string(value, uri_); }
HRESULT ResourceRequest::get_Method(LPWSTR* value) { return give_string(value, L"GET"); }
HRESULT ResourceRequest::get_Content(IStream** value) {
    if (!value) return E_POINTER;
    *value = nullptr;
    return S_OK;
}
// A new object for each call: the temporary's reference ends with this statement and the host's is
// the one that remains.
HRESULT ResourceRequest::get_Headers(IUnknown** value) { return give(value, make_object<EmptyRequestHeaders>()); }

HRESULT OneDeferral::Complete() {
    check_ui_thread("ICoreWebView2Deferral::Complete");
    // A deferral can be completed once; a second call is an error and leaves the flag set.
    if (completed) return HRESULT_FROM_WIN32(ERROR_INVALID_STATE);
    completed = true;
    return S_OK;
}

HRESULT ResourceRequestedArgs::get_Request(IUnknown** value) { return give(value, request_); }
HRESULT ResourceRequestedArgs::get_Response(IUnknown** value) { return give(value, response); }
HRESULT ResourceRequestedArgs::put_Response(IUnknown* value) {
    check_ui_thread("ICoreWebView2WebResourceRequestedEventArgs::put_Response");
    // Only responses made by this runtime's CreateWebResourceResponse can be
    // read back; anything else is a host bug worth seeing.
    ComPtr<Response> asked;
    // The query tests the object's kind and takes a reference in one step; `asked` gives that
    // reference back on leaving.
    if (!value || FAILED(value->QueryInterface(iid_response, reinterpret_cast<void**>(asked.receive())))) {
        journal().write("foreign_response_object");
        return E_INVALIDARG;
    }
    // The downcast relies on ResourceResponse being the only class that answers iid_response; a
    // second such class would break it. A later call replaces the response set earlier.
    response = ComPtr<ResourceResponse>(static_cast<ResourceResponse*>(asked.get()));
    return S_OK;
}
HRESULT ResourceRequestedArgs::GetDeferral(IUnknown** value) {
    // One deferral per event, so asking twice returns the same object and completing it counts for
    // both.
    if (!deferral) deferral = make_object<OneDeferral>();
    return give(value, deferral);
}
HRESULT ResourceRequestedArgs::get_ResourceContext(int* value) {
    if (!value) return E_POINTER;
    *value = context_;
    return S_OK;
}

HRESULT MessageReceivedArgs::get_Source(LPWSTR* value) { return give_string(value, source_); }
HRESULT MessageReceivedArgs::get_WebMessageAsJson(LPWSTR* value) { return give_string(value, json_); }
HRESULT MessageReceivedArgs::TryGetWebMessageAsString(LPWSTR* value) {
    if (!value) return E_POINTER;
    *value = nullptr;
    // Parses without exceptions: broken JSON gives a discarded value, which is not a string and so
    // is refused below. The message "hi" in JSON quotes comes out as hi, while 5 or {"a":1} gives
    // E_INVALIDARG and a null pointer.
    const nlohmann::json parsed = nlohmann::json::parse(narrow(json_.c_str()), nullptr, false);
    if (!parsed.is_string()) return E_INVALIDARG;
    return give_string(value, widen(parsed.get<std::string>()));
}

HRESULT NavigationStartingArgs::get_Uri(LPWSTR* value) { return give_string(value, uri_); }
HRESULT NavigationStartingArgs::get_IsUserInitiated(BOOL* value) {
    if (!value) return E_POINTER;
    *value = user_initiated_;
    return S_OK;
}
HRESULT NavigationStartingArgs::get_IsRedirected(BOOL* value) {
    if (!value) return E_POINTER;
    *value = FALSE;
    return S_OK;
}
HRESULT NavigationStartingArgs::get_RequestHeaders(IUnknown** value) {
    return give(value, make_object<EmptyRequestHeaders>());
}
HRESULT NavigationStartingArgs::get_Cancel(BOOL* value) {
    if (!value) return E_POINTER;
    *value = cancel;
    return S_OK;
}
HRESULT NavigationStartingArgs::put_Cancel(BOOL value) {
    check_ui_thread("ICoreWebView2NavigationStartingEventArgs::put_Cancel");
    // Only records the wish; the navigation itself is not touched here.
    cancel = value != FALSE;
    return S_OK;
}
HRESULT NavigationStartingArgs::get_NavigationId(UINT64* value) {
    if (!value) return E_POINTER;
    *value = id_;
    return S_OK;
}

HRESULT NewWindowRequestedArgs::get_Uri(LPWSTR* value) { return give_string(value, uri_); }
HRESULT NewWindowRequestedArgs::put_NewWindow(IUnknown* web_view) {
    // Keeps just the fact that a window was offered, and no reference to it, so get_NewWindow
    // answers null even afterwards.
    new_window_given = web_view != nullptr;
    return S_OK;
}
HRESULT NewWindowRequestedArgs::get_NewWindow(IUnknown** web_view) {
    if (!web_view) return E_POINTER;
    *web_view = nullptr;
    return S_OK;
}
HRESULT NewWindowRequestedArgs::put_Handled(BOOL value) {
    check_ui_thread("ICoreWebView2NewWindowRequestedEventArgs::put_Handled");
    handled = value != FALSE;
    return S_OK;
}
HRESULT NewWindowRequestedArgs::get_Handled(BOOL* value) {
    if (!value) return E_POINTER;
    *value = handled;
    return S_OK;
}
// New windows are always reported as asked for by the user.
HRESULT NewWindowRequestedArgs::get_IsUserInitiated(BOOL* value) {
    if (!value) return E_POINTER;
    *value = TRUE;
    return S_OK;
}
HRESULT NewWindowRequestedArgs::GetDeferral(IUnknown** value) {
    if (!deferral) deferral = make_object<OneDeferral>();
    return give(value, deferral);
}

HRESULT ProcessFailedEventArgs::get_ProcessFailedKind(int* value) {
    if (!value) return E_POINTER;
    *value = kind_;
    return S_OK;
}
HRESULT ProcessFailedEventArgs::get_Reason(int* value) {
    if (!value) return E_POINTER;
    *value = reason_;
    return S_OK;
}
HRESULT ProcessFailedEventArgs::get_ExitCode(int* value) {
    if (!value) return E_POINTER;
    *value = exit_code_;
    return S_OK;
}
HRESULT ProcessFailedEventArgs::get_ProcessDescription(LPWSTR* value) { return give_string(value, L""); }
// No frames are listed: the call succeeds with a null collection, which the host must expect.
HRESULT ProcessFailedEventArgs::get_FrameInfosForFailedProcess(IUnknown** value) {
    if (!value) return E_POINTER;
    *value = nullptr;
    return S_OK;
}

HRESULT AcceleratorKeyPressedArgs::get_KeyEventKind(int* value) {
    if (!value) return E_POINTER;
    *value = kind_;
    return S_OK;
}
HRESULT AcceleratorKeyPressedArgs::get_VirtualKey(UINT* value) {
    if (!value) return E_POINTER;
    *value = key_;
    return S_OK;
}
HRESULT AcceleratorKeyPressedArgs::get_KeyEventLParam(INT* value) {
    if (!value) return E_POINTER;
    *value = lparam_;
    return S_OK;
}
// COREWEBVIEW2_PHYSICAL_KEY_STATUS: the lParam's fields in the order of
// their bits, six 4-byte members.
HRESULT AcceleratorKeyPressedArgs::get_PhysicalKeyStatus(void* value) {
    if (!value) return E_POINTER;
    // Made unsigned first, so that shifting a key-up lParam, whose top bit is set, does not drag
    // the sign along.
    const auto bits = static_cast<UINT32>(lparam_);
    // For 0xC01E0001 this gives repeat count 1, scan code 30, not extended, no Alt, previously
    // down, and released: {1, 30, 0, 0, 1, 1}.
    const UINT32 status[6] = {bits & 0xffff, (bits >> 16) & 0xff, (bits >> 24) & 1, (bits >> 29) & 1,
                              (bits >> 30) & 1, (bits >> 31) & 1};
    // Writes 24 bytes, so the host's buffer must be at least that large.
    std::memcpy(value, status, sizeof status);
    return S_OK;
}
HRESULT AcceleratorKeyPressedArgs::get_Handled(BOOL* value) {
    if (!value) return E_POINTER;
    *value = handled ? TRUE : FALSE;
    return S_OK;
}
HRESULT AcceleratorKeyPressedArgs::put_Handled(BOOL value) {
    // Any non-zero BOOL counts as handled, and get_Handled then answers exactly TRUE.
    handled = value != FALSE;
    return S_OK;
}

}  // namespace standin
