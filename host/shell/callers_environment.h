#pragma once
// The environment the program was started with, kept for the programs it
// starts. The process changes a few variables for itself (the web engine's
// choices, the variables that would weaken the engine or switch its sandbox
// off); a browser or a mail client opened from the page must not run with
// our choices, and must not lose a value its user had set. So every such
// change is recorded here first, with the caller's value, and whatever
// starts a program gives it the recorded values back.

#include <optional>
#include <string>
#include <vector>

namespace kavri::shell {

struct CallersVariable {
    std::string name;
    std::optional<std::string> value;  // none where the caller had not set it
};

// Records the value `name` has in the process environment now, as the
// caller's. Call just before changing it; once a name is recorded, later
// calls for it keep the first record, which is the caller's.
void remember_callers_variable(const std::string& name);

// Every variable the process has changed, with the caller's value, in the
// order they were first recorded.
std::vector<CallersVariable> callers_variables();

}  // namespace kavri::shell
