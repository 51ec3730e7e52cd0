#include "app/startup_failure.h"

#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace kavri::app {
namespace {

std::string current_thread_name() {
    // The main thread carries the process's name; call it what it is.
    if (gettid() == getpid()) return "main";
    char name[16] = {};
    if (pthread_getname_np(pthread_self(), name, sizeof name) != 0 || name[0] == '\0') return "<unnamed>";
    return name;
}

}  // namespace

void fail_startup(std::string_view message, std::source_location where) {
    std::fprintf(stderr, "thread '%s' failed at %s:%u:\n%.*s\n", current_thread_name().c_str(), where.file_name(),
                 static_cast<unsigned>(where.line()), static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
    std::exit(startup_failure_status);
}

void abort_startup(std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(stderr);
    std::_Exit(startup_failure_status);
}

}  // namespace kavri::app
