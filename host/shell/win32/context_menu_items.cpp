/*
 * Chooses which menu positions survive in a single pass over the items: names found in the fixed
 * list are kept, and separators are kept provisionally until a kept item confirms them.
 */
#include "shell/win32/context_menu_items.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace kavri::shell::win32 {
namespace {

// WebView2 names each item by its English label in lower camel case.
constexpr std::array<std::string_view, 9> editing_items = {
    "undo", "redo", "cut", "copy", "paste", "pasteAsPlainText", "selectAll", "emoji", "spellCheck",
};

bool is_editing_item(const std::string& name) {
    return std::find(editing_items.begin(), editing_items.end(), name) != editing_items.end();
}

}  // namespace

std::vector<std::size_t> context_menu_items_to_keep(const std::vector<MenuItemFacts>& items, bool editable) {
    std::vector<std::size_t> kept;
    if (!editable) return kept;
    bool separator_waiting = false;
    for (std::size_t index = 0; index < items.size(); ++index) {
        const MenuItemFacts& item = items[index];
        if (item.separator) {
            // Placed only once a kept item follows it.
            if (!kept.empty() && !separator_waiting) {
                separator_waiting = true;
                kept.push_back(index);
            }
            continue;
        }
        if (!is_editing_item(item.name)) continue;
        separator_waiting = false;
        kept.push_back(index);
    }
    // A separator still waiting is the last entry, as a kept item after it would have cleared the
    // flag. For undo, separator, reload, copy, separator, inspect the list reaches 0, 1, 3, 4 and
    // ends as 0, 1, 3.
    if (separator_waiting) kept.pop_back();
    return kept;
}

}  // namespace kavri::shell::win32
