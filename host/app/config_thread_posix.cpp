/*
 * Runs a callable on a new pthread with the requested stack size and blocks until it ends; when a
 * pthread call fails before that, the caller gets the system's text for the returned error number.
 */
#include "app/config_thread.h"

#include <pthread.h>

#include <cstring>
#include <memory>
#include <string>

namespace kavri::app {
namespace {

struct ThreadStart {
    const char* name;
    std::function<void()> work;
};

void* thread_main(void* argument) {
    auto* start = static_cast<ThreadStart*>(argument);
    pthread_setname_np(pthread_self(), start->name);
    start->work();
    return nullptr;
}

}  // namespace

Result<Done> run_on_new_thread(std::size_t stack_size, const char* name, std::function<void()> work) {
    pthread_attr_t attributes;
    if (const int error = pthread_attr_init(&attributes); error != 0) return Error{std::strerror(error)};
    std::unique_ptr<pthread_attr_t, int (*)(pthread_attr_t*)> owned(&attributes, pthread_attr_destroy);
    if (const int error = pthread_attr_setstacksize(&attributes, stack_size); error != 0) {
        return Error{std::strerror(error)};
    }

    // The new thread reads this object through a bare pointer, so it must outlive the thread; the
    // join below keeps this stack frame alive until the work has finished.
    ThreadStart start{name, std::move(work)};
    pthread_t thread;
    if (const int error = pthread_create(&thread, &attributes, thread_main, &start); error != 0) {
        return Error{std::strerror(error)};
    }
    pthread_join(thread, nullptr);
    return Done{};
}

}  // namespace kavri::app
