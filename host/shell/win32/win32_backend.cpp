#include "shell/win32/win32_backend.h"

#include <shlobj.h>

#include <algorithm>

#include "shell/win32/app_user_model_id.h"
#include "shell/win32/backend_hooks.h"
#include "shell/win32/bridge_transport.h"
#include "shell/win32/dpi.h"
#include "shell/text_scale_fit.h"
#include "shell/win32/frame_theme.h"
#include "shell/win32/text_scale.h"
#include "shell/win32/theme_mode.h"
#include "win32_text/system_error_text.h"
#include "win32_text/wide.h"

namespace kavri::shell {

Result<std::unique_ptr<Backend>> make_backend(const BackendOptions& options) {
    // Before any window or COM call of the process: Windows fixes a
    // process's DPI awareness at its first window, and an unaware window is
    // drawn at 96 DPI and stretched, blurred and of the wrong size.
    if (Result<Done> aware = win32::make_process_dpi_aware(); !aware) return aware.error();
    win32::take_app_user_model_id(options.identifier);
    return std::unique_ptr<Backend>(std::make_unique<win32::Win32Backend>(options));
}

namespace win32 {
namespace {

constexpr const wchar_t* window_class_name = L"naltoKAVRI.window";
BackendHooks no_hooks;

// The minimise and maximise boxes need the caption and system menu, so they are dropped without
// decorations. The sizing border does not: an undecorated, resizable window gets WS_POPUP |
// WS_THICKFRAME.
DWORD window_style(const config::WindowSettings& settings) {
    DWORD style = settings.decorations ? WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU : WS_POPUP;
    if (settings.decorations && settings.minimizable) style |= WS_MINIMIZEBOX;
    if (settings.decorations && settings.maximizable) style |= WS_MAXIMIZEBOX;
    if (settings.resizable) style |= WS_THICKFRAME;
    return style;
}

}  // namespace

Win32Backend::Win32Backend(BackendOptions options) : options_(std::move(options)) {
    if (options_.hooks == nullptr) options_.hooks = &no_hooks;
}

// Windows go first because their web views hold COM objects, which must be released before the
// apartment closes.
Win32Backend::~Win32Backend() {
    windows_.clear();
    if (com_initialised_) CoUninitialize();
}

Result<Done> Win32Backend::prepare_process() {
    if (process_prepared_) return Done{};
    // WebView2 lives in a single-threaded apartment on the window's thread.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // S_FALSE, meaning COM was already initialised on this thread, passes as success and still
    // needs its own CoUninitialize. The flag is set before the class registration, so the
    // destructor balances the call even if that fails.
    if (FAILED(com)) return Error{"cannot initialise COM: " + win32_text::system_error_text(static_cast<std::uint32_t>(com))};
    com_initialised_ = true;

    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = window_procedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // A class takes a system colour as its index plus one, so that zero can still mean no brush.
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    window_class.lpszClassName = window_class_name;
    if (RegisterClassExW(&window_class) == 0) {
        return Error{"cannot register the window class: " + win32_text::system_error_text(GetLastError())};
    }
    process_prepared_ = true;
    return Done{};
}

// %LOCALAPPDATA%\<identifier>, found through the shell rather than the
// environment, the same folder on every run.
Result<std::wstring> Win32Backend::user_data_folder() const {
    PWSTR local = nullptr;
    const HRESULT found = SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &local);
    if (FAILED(found)) {
        return Error{"cannot find the local application data folder: " +
                     win32_text::system_error_text(static_cast<std::uint32_t>(found))};
    }
    std::wstring folder = std::wstring(local) + L"\\" + win32_text::wide(options_.identifier);
    CoTaskMemFree(local);
    return folder;
}

Result<Done> Win32Backend::open_window(const WindowSpec& spec) {
    if (Result<Done> prepared = prepare_process(); !prepared) return prepared.error();
    const config::WindowSettings& settings = *spec.settings;
    Result<std::wstring> data_folder = user_data_folder();
    if (!data_folder) return data_folder.error();

    auto window = std::make_unique<Window>();
    window->backend = this;
    window->logical_width = settings.width;
    window->logical_height = settings.height;
    window->theme = settings.theme;
    const DWORD style = window_style(settings);
    const DWORD extended_style = settings.always_on_top ? WS_EX_TOPMOST : 0;
    HWND handle = CreateWindowExW(extended_style, window_class_name, win32_text::wide(settings.title).c_str(), style,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), window.get());
    if (handle == nullptr) return Error{"cannot create the window: " + win32_text::system_error_text(GetLastError())};
    apply_frame_theme(handle, window->theme);

    // The client area is the configured logical size at the monitor's DPI.
    const RECT outer = outer_rect_for_client(settings.width, settings.height, style, extended_style, dpi_of_window(handle));
    SetWindowPos(handle, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if ((window->icon = make_window_icon(spec.icon))) {
        SendMessageW(handle, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(window->icon.get()));
        SendMessageW(handle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(window->icon.get()));
    }

    WebViewSetup setup{
        .window = handle,
        .user_data_folder = std::move(data_folder).value(),
        .start_url = spec.start_url,
        .asset_server = spec.asset_server,
        .page_scripts = {},
        .bridge = spec.bridge,
        .backend = this,
        .label = settings.label,
        .dev_tools = config::developer_tools_enabled(settings.devtools),
        .zoom_control = settings.zoom_hotkeys_enabled,
        .scale_may_have_changed = [this, window = window.get()] { fit_to_text_size(*window); },
    };
    setup.page_scripts.push_back(win32_host_bridge_script());
    setup.page_scripts.insert(setup.page_scripts.end(), spec.page_scripts.begin(), spec.page_scripts.end());
    window->web_view = std::make_unique<WebViewHost>(std::move(setup), [this](Error error) { stop_with(std::move(error)); });
    Window& opened = *window;
    windows_.push_back(std::move(window));
    if (options_.hooks->creates_web_view()) {
        if (Result<Done> started = opened.web_view->start(); !started) {
            DestroyWindow(handle);
            return started.error();
        }
    }
    if (settings.visible) ShowWindow(handle, settings.focus ? SW_SHOWNORMAL : SW_SHOWNOACTIVATE);
    options_.hooks->window_shown(handle);
    return Done{};
}

// The page keeps its layout at every text size: the client area is the
// configured logical size times the text scale, up to what the monitor's
// work area leaves, and beyond that the page is zoomed down to fit. At the
// default text size this is the configured size, as the window was made.
void Win32Backend::fit_to_text_size(Window& window) {
    if (!window.web_view) return;
    const UINT dpi = dpi_of_window(window.handle);
    const double rasterization_scale = window.web_view->rasterization_scale();
    if (rasterization_scale <= 0) return;  // a runtime that does not say: as made
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window.handle, GWL_STYLE));
    const auto extended_style = static_cast<DWORD>(GetWindowLongPtrW(window.handle, GWL_EXSTYLE));
    const WorkArea area = work_area_of(window.handle, style, extended_style, dpi);
    const TextScaleFit fit = fit_text_scale({window.logical_width, window.logical_height},
                                            text_scale_of(rasterization_scale, dpi),
                                            {area.client_width, area.client_height});
    const RECT outer = outer_rect_for_client(fit.content.width, fit.content.height, style, extended_style, dpi);
    const LONG width = outer.right - outer.left;
    const LONG height = outer.bottom - outer.top;
    RECT now{};
    GetWindowRect(window.handle, &now);
    if (now.right - now.left != width || now.bottom - now.top != height) {
        // A window that grew past the work area's edge moves back inside.
        LONG x = now.left;
        LONG y = now.top;
        const RECT& work = area.screen_rect;
        if (work.right > work.left && x + width > work.right) x = std::max(work.left, work.right - width);
        if (work.bottom > work.top && y + height > work.bottom) y = std::max(work.top, work.bottom - height);
        SetWindowPos(window.handle, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    window.web_view->set_page_zoom(fit.page_zoom);
}

// A failure of the first readiness, or one after the window opened (the web
// view's creation runs in the loop), ends the loop; run() returns it as the
// set-up's error.
void Win32Backend::stop_with(Error error) {
    // The first error is kept, since later ones are often its consequences.
    if (!failure_) failure_ = std::move(error);
    PostQuitMessage(0);
}

LRESULT CALLBACK Win32Backend::window_procedure(HWND handle, UINT message, WPARAM w, LPARAM l) {
    // The first message that carries the pointer from CreateWindowExW. Messages before it, and
    // those after WM_DESTROY clears the pointer, find null and get the default handling.
    if (message == WM_NCCREATE) {
        auto* window = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
        window->handle = handle;
        SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    }
    auto* window = reinterpret_cast<Window*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
    if (window == nullptr) return DefWindowProcW(handle, message, w, l);
    return window->backend->handle_message(*window, message, w, l);
}

LRESULT Win32Backend::handle_message(Window& window, UINT message, WPARAM w, LPARAM l) {
    WebViewHost* web_view = window.web_view.get();
    switch (message) {
        case WM_SIZE:
            if (web_view) {
                web_view->show(w != SIZE_MINIMIZED);
                web_view->fit_to_window();
            }
            return 0;
        case WM_MOVE:
        case WM_MOVING:
            // The web view places its own pop-ups (a select's list, for one)
            // from the window's position.
            if (web_view) web_view->window_moved();
            return DefWindowProcW(window.handle, message, w, l);
        case WM_SETFOCUS:
            // Windows gives the focus to the window itself (at activation,
            // after a dialog); typing belongs to the page.
            if (web_view) web_view->take_focus();
            return 0;
        case WM_ACTIVATE: {
            const LRESULT result = DefWindowProcW(window.handle, message, w, l);
            if (web_view && LOWORD(w) != WA_INACTIVE && HIWORD(w) == 0) web_view->take_focus();
            return result;
        }
        case WM_SETTINGCHANGE:
            if (l != 0 && names_colour_mode(reinterpret_cast<const char16_t*>(l))) {
                apply_frame_theme(window.handle, window.theme);
            }
            // Windows names no area for a change of the text size, and the
            // web view need not say that its scale followed (its reference,
            // of SDK 1.0.4078.44, promises RasterizationScaleChanged only
            // for a change of the monitor's DPI): look again. This look can
            // go if a runtime at minimum_runtime_version ever promises the
            // event for the text size too.
            fit_to_text_size(window);
            return DefWindowProcW(window.handle, message, w, l);
        case WM_DPICHANGED: {
            // Windows suggests the rectangle that keeps the logical size.
            const RECT* suggested = reinterpret_cast<const RECT*>(l);
            SetWindowPos(window.handle, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                         suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
            // The suggestion scales what the window was; the text size is
            // read again at the new DPI.
            fit_to_text_size(window);
            return 0;
        }
        case WM_DESTROY: {
            SetWindowLongPtrW(window.handle, GWLP_USERDATA, 0);
            const auto owned = std::find_if(windows_.begin(), windows_.end(),
                                            [&](const std::unique_ptr<Window>& entry) { return entry.get() == &window; });
            if (owned != windows_.end()) windows_.erase(owned);
            if (windows_.empty()) PostQuitMessage(0);
            return 0;
        }
        default:
            return DefWindowProcW(window.handle, message, w, l);
    }
}

Result<int> Win32Backend::run(std::function<Result<Done>()> on_first_ready) {
    // The first readiness runs inside the loop, delivered as any hand-off is.
    hand_off({.work = {}, .deliver = [this, on_first_ready = std::move(on_first_ready)] {
                  if (Result<Done> opened = on_first_ready(); !opened) stop_with(opened.error());
              }});
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // An open handed to the desktop just before the close still reaches its
    // handler: the process exits only once it has been started, or the
    // bound has passed.
    hand_offs_.wait_for_work(pending_work_wait_limit);
    if (failure_) return *failure_;
    // Closing the last window and a quit message both end normally.
    return 0;
}

void Win32Backend::hand_off(HandOff job) { hand_offs_.hand_off(std::move(job)); }

}  // namespace win32
}  // namespace kavri::shell
