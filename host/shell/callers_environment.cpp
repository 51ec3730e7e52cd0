#include "shell/callers_environment.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace kavri::shell {
namespace {

// Written while the process starts, read by whatever starts a program
// later, possibly on a worker thread.
std::mutex records_mutex;
std::vector<CallersVariable> records;

}  // namespace

void remember_callers_variable(const std::string& name) {
    const std::lock_guard<std::mutex> lock(records_mutex);
    const bool known = std::any_of(records.begin(), records.end(),
                                   [&](const CallersVariable& record) { return record.name == name; });
    if (known) return;
    const char* value = std::getenv(name.c_str());
    records.push_back(CallersVariable{name, value ? std::optional<std::string>(value) : std::nullopt});
}

std::vector<CallersVariable> callers_variables() {
    const std::lock_guard<std::mutex> lock(records_mutex);
    return records;
}

}  // namespace kavri::shell
