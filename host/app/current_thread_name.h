#pragma once
// The name that a start-up failure report gives the failing thread.

#include <string>

namespace kavri::app {

std::string current_thread_name();

}  // namespace kavri::app
