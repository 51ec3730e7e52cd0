#pragma once
// The thread that creates the start-up data. Building the configuration and
// the asset references needs more stack than the main thread's 1 MiB on
// Windows, so it runs on a named thread of its own with exactly 8 MiB.

#include <cstddef>
#include <functional>

#include "result.h"

namespace kavri::app {

inline constexpr std::size_t config_thread_stack_size = 8 * 1024 * 1024;
// Thread names are limited to 15 characters on Linux.
inline constexpr const char* config_thread_name = "gen-startupdata";

// Starts a thread with the given stack size and name running `work`, and
// waits for it. Fails with the system's description when the thread cannot
// be started. Tests substitute their own to inject that failure.
using ThreadRunner = Result<Done> (*)(std::size_t stack_size, const char* name, std::function<void()> work);

Result<Done> run_on_new_thread(std::size_t stack_size, const char* name, std::function<void()> work);

}  // namespace kavri::app
