#pragma once
// The permission grant: which commands a window may invoke, from which
// content. Compiled into the executable and fixed for the run.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "shell/bridge/command_request.h"

namespace kavri::shell::bridge {

enum class ExecutionContext {
    local,  // content served from the application origin
};

struct GrantEntry {
    ExecutionContext context = ExecutionContext::local;
    std::vector<std::string> window_patterns;    // glob patterns ("*", "?")
    std::vector<std::string> web_view_patterns;  // glob patterns ("*", "?")
};

class PermissionGrant {
public:
    PermissionGrant() = default;
    explicit PermissionGrant(std::map<std::string, std::vector<GrantEntry>, std::less<>> allowed);

    // Whether one entry for `identifier` matches the caller's origin and its
    // window or web view label.
    bool allows(std::string_view identifier, const CommandCaller& caller) const;

private:
    std::map<std::string, std::vector<GrantEntry>, std::less<>> allowed_;
};

// "Command <identifier> not allowed by ACL".
std::string not_allowed_refusal(std::string_view identifier);

// Glob matching of a whole label: "*" any run of characters, "?" one byte.
bool matches_label_pattern(std::string_view pattern, std::string_view label);

}  // namespace kavri::shell::bridge
