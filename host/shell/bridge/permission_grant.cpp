/*
 * Decides whether a caller may run a command, from the page's origin and its labels.
 * PermissionGrant::allows looks up the identifier's entries, then asks context_matches about the
 * address and matches_label_pattern about each label. A caller that fits no entry is refused, so
 * an empty grant refuses everything.
 */
#include "shell/bridge/permission_grant.h"

#include <algorithm>

#include "shell/app_origin.h"
#include "shell/page_origin.h"

namespace kavri::shell::bridge {
namespace {

bool context_matches(ExecutionContext context, std::string_view page_address) {
    switch (context) {
        case ExecutionContext::local: return is_same_origin(page_address, application_origin);
    }
    // A context value without a case above matches no page.
    return false;
}

bool any_pattern_matches(const std::vector<std::string>& patterns, std::string_view label) {
    return std::any_of(patterns.begin(), patterns.end(),
                       [&](const std::string& pattern) { return matches_label_pattern(pattern, label); });
}

}  // namespace

PermissionGrant::PermissionGrant(std::map<std::string, std::vector<GrantEntry>, std::less<>> allowed)
    : allowed_(std::move(allowed)) {}

// One entry must satisfy both halves: an origin from one entry and a label from another do not add
// up. An entry whose two pattern lists are empty matches nobody.
bool PermissionGrant::allows(std::string_view identifier, const CommandCaller& caller) const {
    const auto found = allowed_.find(identifier);
    if (found == allowed_.end()) return false;
    return std::any_of(found->second.begin(), found->second.end(), [&](const GrantEntry& entry) {
        return context_matches(entry.context, caller.page_address) &&
               (any_pattern_matches(entry.window_patterns, caller.window_label) ||
                any_pattern_matches(entry.web_view_patterns, caller.web_view_label));
    });
}

std::string not_allowed_refusal(std::string_view identifier) {
    return "Command " + std::string(identifier) + " not allowed by ACL";
}

bool matches_label_pattern(std::string_view pattern, std::string_view label) {
    // Iterative wildcard matching with one backtrack point: linear in practice
    // and free of recursion.
    std::size_t p = 0, l = 0;
    // star is the pattern's last '*' passed, resume the label position from which the rest was
    // last tried.
    std::size_t star = std::string_view::npos, resume = 0;
    while (l < label.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == label[l])) {
            ++p;
            ++l;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = l;
        } else if (star != std::string_view::npos) {
            // Lets the star take one more byte and tries again. For "a*c" and "abcc" the 'c' first
            // matches at index 2, which leaves a byte over, and then at 3, which ends both.
            p = star + 1;
            l = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace kavri::shell::bridge
