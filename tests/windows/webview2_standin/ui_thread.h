#pragma once
// The thread the host created the environment on is the runtime's UI
// thread: every completion and event handler runs there, from the host's own
// message loop, as WebView2 does it. Work is posted to a message-only window
// of the stand-in's own, so it runs after the current call has returned.

#include <functional>

namespace standin {

// Remembers the calling thread as the UI thread and makes the message window
// (on the first call only).
void adopt_ui_thread();
bool on_ui_thread();

// Runs `work` later on the UI thread, from the host's message loop.
void post_to_ui_thread(std::function<void()> work);

// Calls `tick` on the UI thread every few milliseconds until it returns false.
void run_every_tick(std::function<bool()> tick);

// Journals a call made on another thread than the UI thread; true when it was.
bool check_ui_thread(const char* call);

}  // namespace standin
