#pragma once
// What the calling thread's platform says about it, for checking the
// configuration thread from inside.

#include <cstddef>
#include <string>

namespace kavri::app::testing {

struct ThreadFacts {
    std::size_t stack_size;  // the stack's whole reserved size
    std::string name;
};

ThreadFacts current_thread_facts();

// A stack size that the system refuses, and the refusal's description.
std::size_t refused_stack_size();
std::string refused_stack_size_description();

}  // namespace kavri::app::testing
