/*
 * Hooks the web view's context-menu event and cuts each requested menu down before it is shown.
 * For every request, trim copies the items into plain facts, lets context_menu_items_to_keep
 * choose positions among them, and then either marks the event handled or removes the other items
 * from the event's own collection. Positions are all that ties the two together, so the facts must
 * line up one to one with the collection.
 */
#include "shell/win32/context_menu.h"

#include <algorithm>
#include <vector>

#include "shell/win32/com_handler.h"
#include "shell/win32/com_ptr.h"
#include "shell/win32/context_menu_items.h"
#include "shell/win32/webview2_abi_later.h"
#include "win32_text/wide.h"

namespace kavri::shell::win32 {
namespace wv = webview2;
namespace {

using ContextMenuRequested = ComHandler<wv::ICoreWebView2ContextMenuRequestedEventHandler, wv::ICoreWebView2*,
                                        wv::ICoreWebView2ContextMenuRequestedEventArgs*>;

// Any failure on the way counts as not editable, which leads to no menu at all instead of an
// untrimmed one.
bool target_is_editable(wv::ICoreWebView2ContextMenuRequestedEventArgs& args) {
    ComPtr<wv::ICoreWebView2ContextMenuTarget> target;
    BOOL editable = FALSE;
    if (FAILED(args.get_ContextMenuTarget(target.put())) || !target || FAILED(target->get_IsEditable(&editable))) {
        return false;
    }
    return editable != FALSE;
}

// An item that cannot be read has no name, and so is not kept.
MenuItemFacts facts_of(wv::ICoreWebView2ContextMenuItem* item) {
    MenuItemFacts facts;
    if (item == nullptr) return facts;
    CoTaskString name;
    if (SUCCEEDED(item->get_Name(name.put())) && name.get() != nullptr) facts.name = win32_text::narrow(name.get());
    wv::ContextMenuItemKind kind = wv::context_menu_item_command;
    // When the kind cannot be read the item is treated as a command, so its name alone decides.
    facts.separator = SUCCEEDED(item->get_Kind(&kind)) && kind == wv::context_menu_item_separator;
    return facts;
}

HRESULT trim(wv::ICoreWebView2ContextMenuRequestedEventArgs* args) {
    if (args == nullptr) return S_OK;
    ComPtr<wv::ICoreWebView2ContextMenuItemCollection> items;
    UINT32 count = 0;
    std::vector<std::size_t> kept;
    if (SUCCEEDED(args->get_MenuItems(items.put())) && items && SUCCEEDED(items->get_Count(&count))) {
        std::vector<MenuItemFacts> facts;
        for (UINT32 index = 0; index < count; ++index) {
            ComPtr<wv::ICoreWebView2ContextMenuItem> item;
            items->GetValueAtIndex(index, item.put());
            // Added even when the item could not be fetched: skipping one would shift every later
            // position against the collection.
            facts.push_back(facts_of(item.get()));
        }
        kept = context_menu_items_to_keep(facts, target_is_editable(*args));
    }
    if (kept.empty()) {
        // Handled, with no command chosen: the web view shows no menu.
        args->put_Handled(TRUE);
        return S_OK;
    }
    // Runs from the end because a removal moves later items down. With four items and positions 0
    // and 2 kept, it removes 3 and then 1, and neither removal disturbs an index still to be
    // visited.
    for (UINT32 index = count; index-- > 0;) {
        if (std::find(kept.begin(), kept.end(), index) == kept.end()) items->RemoveValueAtIndex(index);
    }
    return S_OK;
}

}  // namespace

bool trim_context_menus(wv::ICoreWebView2& web_view) {
    const auto menus = query_interface<wv::ICoreWebView2_11>(&web_view);
    if (!menus) return false;
    EventRegistrationToken token{};
    const ComPtr<wv::ICoreWebView2ContextMenuRequestedEventHandler> handler =
        ContextMenuRequested::make([](wv::ICoreWebView2*, wv::ICoreWebView2ContextMenuRequestedEventArgs* args) {
            return trim(args);
        });
    return SUCCEEDED(menus->add_ContextMenuRequested(handler.get(), &token));
}

}  // namespace kavri::shell::win32
