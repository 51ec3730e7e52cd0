#pragma once
// Start-up failures are final: a report on the standard error stream, then
// exit status 101. No dialog, no retry.

#include <source_location>
#include <string_view>

namespace kavri::app {

inline constexpr int startup_failure_status = 101;

// Writes "thread '<name>' failed at <file>:<line>:" and the message, then
// exits with status 101.
[[noreturn]] void fail_startup(std::string_view message, std::source_location where = std::source_location::current());

// Writes one line and ends the process at once, without unwinding.
[[noreturn]] void abort_startup(std::string_view line);

}  // namespace kavri::app
