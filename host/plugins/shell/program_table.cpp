/*
 * Looks a requested name up in a fixed table and returns the table's own text, so the caller's
 * wording never becomes the program name.
 */
#include "plugins/shell/program_table.h"

#include <string>
#include <utility>

#include "text/lower_case.h"

namespace kavri::shell_plugin {
namespace {

// Names on the left must be in lower case, or the lowered request could never equal them.
constexpr std::pair<std::string_view, std::string_view> programs[] = {
    {"open", "open"},
    {"start", "start"},
    {"xdg-open", "xdg-open"},
    {"gio", "gio"},
    {"gnome-open", "gnome-open"},
    {"kde-open", "kde-open"},
    {"wslview", "wslview"},
    {"firefox", "firefox"},
    {"chrome", "google-chrome"},
    {"google chrome", "google-chrome"},
    {"chromium", "chromium"},
    {"safari", "safari"},
};

}  // namespace

// The result views a string literal, so it stays valid after `with` and the lowered copy are gone.
std::optional<std::string_view> program_for(std::string_view with) {
    const std::string lowered = text::to_lower_case(with);
    for (const auto& [name, program] : programs) {
        if (lowered == name) return program;
    }
    return std::nullopt;
}

}  // namespace kavri::shell_plugin
