#pragma once
// Which of WebView2's own context-menu items a desktop program keeps. The
// page is an application, not a document: in a box that takes typing the
// editing menu stays (undo, cut, copy, paste, select all, and Windows' own
// input items such as the emoji panel and spelling suggestions), anywhere
// else there is no menu. Items are kept by name from a fixed list, never
// removed by name, so an item a newer runtime adds (navigating, reloading,
// printing, saving, inspecting, opening a window, sharing...) is gone
// without anyone listing it. Platform-neutral.

#include <cstddef>
#include <string>
#include <vector>

namespace kavri::shell::win32 {

struct MenuItemFacts {
    std::string name;  // the item's unlocalised name, e.g. "copy"
    bool separator = false;
};

// The positions of the items to keep, in order; none for a target that is
// not editable. A separator stays only between two kept items, and never two
// in a row.
std::vector<std::size_t> context_menu_items_to_keep(const std::vector<MenuItemFacts>& items, bool editable);

}  // namespace kavri::shell::win32
