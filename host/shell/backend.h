#pragma once
// What the window shell's core needs of a platform: an event loop and native
// windows with a web view. Implemented once per platform (gtk/, win32/); this
// header stays free of every platform type.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/asset_server.h"
#include "config/window_icon.h"
#include "config/window_settings.h"
#include "result.h"
#include "shell/bridge/command_bridge.h"

namespace kavri::shell {

struct WindowSpec {
    const config::WindowSettings* settings = nullptr;
    config::WindowIcon icon;
    std::string start_url;                    // absolute, under the application origin
    const assets::AssetServer* asset_server = nullptr;  // answers every request of that origin
    std::vector<std::string> page_scripts;    // run before the page's own scripts, after HostBridge
    const bridge::CommandBridge* bridge = nullptr;    // answers the page's host commands
};

// Closing the last window ends the loop, but work already handed off may
// still be waiting on the system (an open on its way to the desktop's
// handler): run() waits for it to finish, at most this long, before it
// returns and the process exits.
inline constexpr std::chrono::milliseconds pending_work_wait_limit{2000};

// Work that must not hold up the event loop (it may wait on the system), and
// what is done with its outcome back on the loop's thread.
struct HandOff {
    std::function<void()> work;     // on a worker thread; none: only the delivery is queued
    std::function<void()> deliver;  // afterwards, on the loop's thread
};

class Backend {
public:
    virtual ~Backend() = default;

    // Runs `job.work` on a worker thread, then `job.deliver` on the loop's
    // thread, never before this call has returned; called on the loop's
    // thread. Both functions are let go on the
    // loop's thread too, so what they hold may be bound to it (the web
    // view's reply objects); only once the loop is gone is a job dropped
    // undelivered.
    virtual void hand_off(HandOff job) = 0;

    // Opens one native window with its web view; called on the loop's thread.
    virtual Result<Done> open_window(const WindowSpec& spec) = 0;

    // Runs the event loop on the calling thread. `on_first_ready` runs once
    // when the loop first becomes ready; if it fails the loop stops and its
    // error is returned. Otherwise returns the loop's exit status once the
    // last window has been closed and the work still at hand has finished
    // (or `pending_work_wait_limit` has passed).
    virtual Result<int> run(std::function<Result<Done>()> on_first_ready) = 0;
};

// Platform extensions that only test executables use (automation, fault
// injection). The shipped program passes none.
struct BackendHooks;

struct BackendOptions {
    std::string identifier;  // names the persistent profile's folder
    BackendHooks* hooks = nullptr;
    // The shipped program drops the toolkit's diagnostic lines; test
    // executables may keep them to see what went wrong.
    bool keep_diagnostics = false;
    // The shipped program removes the web engine's variables that would open
    // the page to remote control or turn the sandbox off; test executables
    // may keep them (WebDriver needs the inspector).
    bool keep_remote_control_environment = false;
};

// Defined by the backend of the platform being built.
Result<std::unique_ptr<Backend>> make_backend(const BackendOptions& options);

}  // namespace kavri::shell
