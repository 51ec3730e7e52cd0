/*
 * Opens windows that own a web view host and runs the message loop they share. open_window first
 * prepares COM and the window class, once; messages then reach handle_message through the Window
 * pointer kept in the handle's user data. run returns 0 after a normal quit, or the error kept by
 * stop_with.
 */
#pragma once
// The window shell on Win32 + WebView2.

#include <windows.h>

#include <memory>
#include <optional>
#include <vector>

#include "shell/backend.h"
#include "shell/win32/web_view_host.h"
#include "shell/win32/window_icon.h"
#include "shell/win32/worker_hand_off.h"

namespace kavri::shell::win32 {

class Win32Backend final : public Backend {
public:
    explicit Win32Backend(BackendOptions options);
    // Clears the windows by hand, since members are otherwise destroyed only after CoUninitialize
    // has run.
    ~Win32Backend() override;

    Result<Done> open_window(const WindowSpec& spec) override;
    Result<int> run(std::function<Result<Done>()> on_first_ready) override;
    void hand_off(HandOff job) override;

private:
    struct Window {
        Win32Backend* backend = nullptr;
        HWND handle = nullptr;
        double logical_width = 0;
        double logical_height = 0;
        std::optional<config::ThemeChoice> theme;  // none: the frame follows the system
        IconHandle icon;
        std::unique_ptr<WebViewHost> web_view;
    };

    Result<Done> prepare_process();
    Result<std::wstring> user_data_folder() const;
    void stop_with(Error error);
    static LRESULT CALLBACK window_procedure(HWND handle, UINT message, WPARAM w, LPARAM l);
    LRESULT handle_message(Window& window, UINT message, WPARAM w, LPARAM l);
    void fit_to_text_size(Window& window);

    BackendOptions options_;
    bool process_prepared_ = false;
    bool com_initialised_ = false;
    // Held by pointer so that a Window keeps its address, which the handle's user data stores,
    // when the vector grows.
    std::vector<std::unique_ptr<Window>> windows_;
    std::optional<Error> failure_;
    WorkerHandOff hand_offs_;
};

}  // namespace kavri::shell::win32
