/*
 * Turns a scenario's JSON menu into nested COM objects and lets the host walk and change them
 * through an event's arguments. menu_from builds the tree of lists and items, and
 * ContextMenuRequestedArgs then hands that tree and the target to the host. What the host does
 * stays in the same objects: removals shorten the list itself, while the chosen command and
 * Handled land in public fields that can be read after the event. Changes to items and insertions
 * are refused, and the journal notes them. Interface pointers go out with a reference added, which
 * the host must release.
 */
#include "context_menu.h"

#include "journal.h"
#include "ui_thread.h"
#include "wide_text.h"

namespace standin {
namespace {

HRESULT give_bool(BOOL* out, bool value) {
    if (!out) return E_POINTER;
    *out = value ? TRUE : FALSE;
    return S_OK;
}

// Stands for a text the target does not have: the call succeeds and the pointer is null, in step
// with the matching get_Has... getter answering false.
HRESULT give_null_text(LPWSTR* out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    return S_OK;
}

// Numbers the items depth first. The counter is passed by reference, so ids stay unique across
// submenus: for A with children B and C, followed by D, starting at 50000, A gets 50000, B 50001,
// C 50002 and D 50003.
ComPtr<MenuItemList> menu_with_ids(const nlohmann::json& items, int& next_id) {
    auto list = make_object<MenuItemList>();
    for (const auto& item : items) {
        // A scenario may leave out the kind, the name or the label; the item is then a plain
        // command with empty texts.
        const int kind = item.value("kind", context_menu_item_command);
        auto made = make_object<MenuItem>(widen(item.value("name", "")), widen(item.value("label", "")), next_id++, kind);
        // An empty children array still makes a list, so such an item answers get_Children with a
        // collection of count 0 instead of null.
        if (item.contains("children")) made->children = menu_with_ids(item.at("children"), next_id);
        list->items.push_back(made);
    }
    return list;
}

}  // namespace

MenuItem::MenuItem(std::wstring name, std::wstring label, int command_id, int kind)
    : ComBase({iid_context_menu_item}), name(std::move(name)), label(std::move(label)), command_id(command_id),
      kind(kind) {}

HRESULT MenuItem::get_Name(LPWSTR* value) {
    if (!value) return E_POINTER;
    *value = task_string(name);
    return S_OK;
}
HRESULT MenuItem::get_Label(LPWSTR* value) {
    if (!value) return E_POINTER;
    *value = task_string(label);
    return S_OK;
}
HRESULT MenuItem::get_CommandId(INT32* value) {
    if (!value) return E_POINTER;
    *value = command_id;
    return S_OK;
}
HRESULT MenuItem::get_ShortcutKeyDescription(LPWSTR* value) {
    // Only the item named inspect has a shortcut; the others pass an empty text.
    if (!value) return E_POINTER;
    *value = task_string(name == L"inspect" ? L"Ctrl+Shift+I" : L"");
    return S_OK;
}
HRESULT MenuItem::get_Icon(IStream** value) {
    if (!value) return E_POINTER;
    *value = nullptr;
    return S_OK;
}
HRESULT MenuItem::get_Kind(int* value) {
    if (!value) return E_POINTER;
    *value = kind;
    return S_OK;
}
// Documented for custom items only; the runtime's own refuse it here.
HRESULT MenuItem::put_IsEnabled(BOOL) {
    // The attempt is journaled under the item's name before it is refused, so a test can see that
    // the host tried.
    journal().write("menu_item_changed", {{"name", narrow(name.c_str())}, {"call", "put_IsEnabled"}});
    return E_INVALIDARG;
}
HRESULT MenuItem::get_IsEnabled(BOOL* value) { return give_bool(value, true); }
HRESULT MenuItem::put_IsChecked(BOOL) {
    journal().write("menu_item_changed", {{"name", narrow(name.c_str())}, {"call", "put_IsChecked"}});
    return E_INVALIDARG;
}
HRESULT MenuItem::get_IsChecked(BOOL* value) { return give_bool(value, false); }
// An item that is no submenu answers S_OK with null, so the host has to check the pointer as well
// as the result.
HRESULT MenuItem::get_Children(IUnknown** value) {
    if (!value) return E_POINTER;
    *value = children ? static_cast<ContextMenuItems*>(children.share()) : nullptr;
    return S_OK;
}
// The handler is not kept and the token is the same for each call; the runtime's own items never
// raise this event.
HRESULT MenuItem::add_CustomItemSelected(EventHandler*, Token* token) {
    if (token) token->value = 1;
    return S_OK;
}

HRESULT MenuItemList::get_Count(UINT32* count) {
    if (!count) return E_POINTER;
    *count = static_cast<UINT32>(items.size());
    return S_OK;
}
HRESULT MenuItemList::GetValueAtIndex(UINT32 index, IUnknown** item) {
    if (!item) return E_POINTER;
    // The index is unsigned, so the upper bound is the only one to check: with three items, 2 is
    // the last one accepted.
    if (index >= items.size()) return E_INVALIDARG;
    *item = static_cast<ContextMenuItem*>(items[index].share());
    return S_OK;
}
HRESULT MenuItemList::RemoveValueAtIndex(UINT32 index) {
    check_ui_thread("ICoreWebView2ContextMenuItemCollection::RemoveValueAtIndex");
    if (index >= items.size()) return E_INVALIDARG;
    // Later items move down by one: removing index 1 of a, b, c leaves c at index 1. A host that
    // removes several must go backwards or stay at the same index after a removal. An item the
    // host still holds a reference to outlives its place in the list.
    items.erase(items.begin() + index);
    return S_OK;
}
// Only items of this runtime's own making can go into its menus.
HRESULT MenuItemList::InsertValueAtIndex(UINT32 index, IUnknown* item) {
    // An index equal to the count passes here, as it would mean appending; the call is then
    // journaled and refused all the same.
    if (index > items.size() || !item) return E_INVALIDARG;
    journal().write("menu_item_inserted", {{"index", index}});
    return E_INVALIDARG;
}

// Calls itself for submenus. Because it reads the live list, calling it after the event shows what
// the host left in place.
nlohmann::json MenuItemList::describe() const {
    nlohmann::json described = nlohmann::json::array();
    for (const auto& item : items) {
        nlohmann::json entry{{"name", narrow(item->name.c_str())}, {"kind", item->kind}};
        if (item->children) entry["children"] = item->children->describe();
        described.push_back(entry);
    }
    return described;
}

HRESULT MenuTarget::get_Kind(int* value) {
    if (!value) return E_POINTER;
    *value = kind_;
    return S_OK;
}
HRESULT MenuTarget::get_IsEditable(BOOL* value) { return give_bool(value, editable_); }
HRESULT MenuTarget::get_IsRequestedForMainFrame(BOOL* value) { return give_bool(value, true); }
HRESULT MenuTarget::get_PageUri(LPWSTR* value) {
    if (!value) return E_POINTER;
    *value = task_string(page_);
    return S_OK;
}
// The menu is always asked for in the main frame, so the frame's address is the page's.
HRESULT MenuTarget::get_FrameUri(LPWSTR* value) { return get_PageUri(value); }
HRESULT MenuTarget::get_HasLinkUri(BOOL* value) { return give_bool(value, false); }
HRESULT MenuTarget::get_LinkUri(LPWSTR* value) { return give_null_text(value); }
HRESULT MenuTarget::get_HasLinkText(BOOL* value) { return give_bool(value, false); }
HRESULT MenuTarget::get_LinkText(LPWSTR* value) { return give_null_text(value); }
HRESULT MenuTarget::get_HasSourceUri(BOOL* value) { return give_bool(value, false); }
HRESULT MenuTarget::get_SourceUri(LPWSTR* value) { return give_null_text(value); }
HRESULT MenuTarget::get_HasSelection(BOOL* value) { return give_bool(value, false); }
HRESULT MenuTarget::get_SelectionText(LPWSTR* value) { return give_null_text(value); }

// Hands out the list itself, not a copy: what the host removes is gone from `items` too.
HRESULT ContextMenuRequestedArgs::get_MenuItems(IUnknown** value) {
    if (!value) return E_POINTER;
    *value = static_cast<ContextMenuItems*>(items.share());
    return S_OK;
}
HRESULT ContextMenuRequestedArgs::get_ContextMenuTarget(IUnknown** value) {
    if (!value) return E_POINTER;
    *value = static_cast<ContextMenuTarget*>(target.share());
    return S_OK;
}
HRESULT ContextMenuRequestedArgs::get_Location(POINT* value) {
    if (!value) return E_POINTER;
    *value = location;
    return S_OK;
}
// The id is stored without being looked up in the menu, so a reader of the field sees exactly what
// the host chose.
HRESULT ContextMenuRequestedArgs::put_SelectedCommandId(INT32 value) {
    selected_command_id = value;
    return S_OK;
}
HRESULT ContextMenuRequestedArgs::get_SelectedCommandId(INT32* value) {
    if (!value) return E_POINTER;
    *value = selected_command_id;
    return S_OK;
}
HRESULT ContextMenuRequestedArgs::put_Handled(BOOL value) {
    handled = value != FALSE;
    return S_OK;
}
HRESULT ContextMenuRequestedArgs::get_Handled(BOOL* value) { return give_bool(value, handled); }
HRESULT ContextMenuRequestedArgs::GetDeferral(IUnknown** value) {
    if (!value) return E_POINTER;
    // Made on first request and then reused, so repeated calls share one object and one
    // `completed` flag. A null `deferral` after the event means that the host never asked for one.
    if (!deferral) deferral = make_object<OneDeferral>();
    *value = static_cast<Deferral*>(deferral.share());
    return S_OK;
}

ComPtr<MenuItemList> menu_from(const nlohmann::json& items) {
    // The count starts anew for each menu, so the same scenario yields the same ids each time.
    int next_id = 50000;
    return menu_with_ids(items, next_id);
}

}  // namespace standin
