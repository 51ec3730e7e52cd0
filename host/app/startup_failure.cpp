/*
 * Reports a failed start on stderr and ends the process, either through exit, which runs atexit
 * handlers and static destructors, or through _Exit, which skips them.
 */
#include "app/startup_failure.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/current_thread_name.h"

namespace kavri::app {

void fail_startup(std::string_view message, std::source_location where) {
    std::fprintf(stderr, "thread '%s' failed at %s:%u:\n%.*s\n", current_thread_name().c_str(), where.file_name(),
                 static_cast<unsigned>(where.line()), static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
    std::exit(startup_failure_status);
}

void abort_startup(std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    // _Exit need not flush stdio buffers, so the line is pushed out first.
    std::fflush(stderr);
    std::_Exit(startup_failure_status);
}

}  // namespace kavri::app
