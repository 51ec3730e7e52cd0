/*
 * Reads the calling thread's stack size and name through pthread calls, and supplies a stack size
 * that the thread attributes refuse.
 */
#include <pthread.h>

#include "thread_facts.h"

namespace kavri::app::testing {

ThreadFacts current_thread_facts() {
    // The size stays 0 when the attributes cannot be read.
    ThreadFacts facts{0, ""};
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
        pthread_attr_getstacksize(&attributes, &facts.stack_size);
        pthread_attr_destroy(&attributes);
    }
    char buffer[16] = {};
    pthread_getname_np(pthread_self(), buffer, sizeof buffer);
    facts.name = buffer;
    return facts;
}

// Below the system minimum, so the thread attributes refuse it.
std::size_t refused_stack_size() { return 1; }
std::string refused_stack_size_description() { return "Invalid argument"; }

}  // namespace kavri::app::testing
